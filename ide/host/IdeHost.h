#pragma once
// The IDE host: a small IDE of our own that loads packages. It owns the main window
// "AppBuilder" with its menus (each item named, as the package looks them up), the IDE's
// action list and image list, the editor windows, and the service root the package reaches
// it through; and it loads the known packages, or the one it is given.
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ActionList.h"
#include "HostProjects.h"
#include "IdleUpdates.h"
#include "MenuItem.h"
#include "PackageLoader.h"

class QIcon;
class QImage;
class TAppBuilderForm;
#include "EditBuffer.h"
class TEditWindow;
class THostHelp;
class TIdeServicesRoot;
class TProjectManagerForm;

class TIdeHost : public QObject {
  Q_OBJECT
public:
  TIdeHost();
  ~TIdeHost() override;

  TAppBuilderForm* MainWindow() const { return FMainWindow.get(); }
  TMainMenu* MainMenu() const { return FMainMenu.get(); }
  TActionList* ActionList() const { return FActionList; }
  TPackageLoader& Packages() { return FPackages; }

  // Loads one package; null with the reason when it cannot be loaded.
  TLoadedPackage* LoadPackage(const std::string& path, std::string& error);
  void UnloadPackages();

  // The image list.
  int AddImage(const QImage& bitmap, const QColor& transparent);
  QIcon Image(int index) const;

  // Opens a source where the user wants it: in the external editor when one is set (started
  // once, after the command that asked, at the line and column a move and show of its buffer
  // in that command gave, else at 1:1), else in a host editor. False with the reason.
  bool OpenSource(const std::string& fileName, std::string& error);
  // Opens a file in a host editor (or finds it open); null with the reason when the file
  // cannot be read.
  TEditBuffer* OpenFile(const std::string& fileName, std::string& error);
  // The open that waits for the external editor's start, while a command runs.
  struct TPendingExternalOpen {
    std::string FileName;
    int Line = 1;
    int Column = 1;
    bool Moved = false;
    bool Shown = false;
  };
  TPendingExternalOpen* PendingExternalOpen() { return FPendingExternal ? &*FPendingExternal : nullptr; }
  // Starts the external editor for the pending open now.
  void StartPendingExternalOpen();
  // The editors' font and tab width, from the IDE's settings.
  void ApplyEditorOptions();
  TEditBuffer* TopBuffer() const { return FTopBuffer; }
  void ShowBuffer(TEditBuffer* buffer);
  TEditWindow* EditWindow(int index) const;
  int EditWindowCount() const { return static_cast<int>(FEditWindows.size()); }
  std::vector<std::string> ClosedFiles() const { return FClosedFiles; }

  // The IDE's help, the application's help command while the host lives.
  THostHelp& Help() const { return *FHelp; }

  // The open project group and its projects.
  THostProjects& Projects() { return FProjects; }
  // What open-file does: a .bpg opens as the project group, a .bpr or .bpk as a project in a
  // new group, any other file as a source. False when it did not open (the user was told).
  bool OpenAnyFile(const std::string& fileName);
  // Opens a project or package in the open group, or in a new one with newGroup.
  bool OpenProject(const std::string& fileName, bool newGroup);
  // Re-reads from disk a project of the group, the group or a file open in an editor, asking
  // first when the host holds unsaved changes of it. False when it holds no such file.
  bool ReloadFile(const std::string& fileName);
  // Adds a unit to a project, sets a project's option: false when refused (the user was told).
  bool AddToProject(int index, const std::string& fileName);
  bool SetProjectOption(int index, const std::string& name, const std::string& value);
  // Closes the project group and the editors, asking to save what is modified; false when the
  // user cancelled or a save failed (what was not closed yet stays open).
  bool CloseAll();
  // The buffers of every editor window, in window and tab order.
  std::vector<TEditBuffer*> Buffers() const;
  // The Project Manager window, made when first asked for; shown when a group or project
  // opens.
  TProjectManagerForm* ProjectManager();
  void ShowProjectManager(bool activate);

  // The host's commands (an action of the IDE's list) by name.
  TAction* Command(const QString& name) const { return FActionList->Find(name); }

private:
  void CreateCommands();
  void CreateMenus();
  TEditWindow* NewEditWindow();
  void BufferActivated(TEditBuffer* buffer);
  void FileOpenExecute();
  void FileSaveExecute();
  void SearchFindExecute();
  void FileCloseExecute();
  void FillClosedFilesMenu();
  // The project commands (IdeHostProjects.cpp).
  void CreateProjectCommands();
  void ProjectsChanged();
  void ProjectAddExecute();
  bool SaveAllExecute();
  bool CloseBuffers();
  // Asks Yes/No/Cancel for a modified buffer (Yes saves it); false when it is to stay open.
  bool MayCloseBuffer(TEditBuffer* buffer);
  bool ReloadBuffer(TEditBuffer* buffer);
  // Shows a message of an operation: an error when it failed, a warning when it opened with
  // problems; nothing when there is none.
  void Report(bool done, const std::string& message);
  // Host commands work in every host window: each gets the list's actions.
  void ShareCommands(QWidget* window);

  TIdleUpdates FIdleUpdates;
  std::unique_ptr<TAppBuilderForm> FMainWindow;
  std::unique_ptr<TMainMenu> FMainMenu;
  TActionList* FActionList = nullptr;
  std::vector<QIcon> FImages;
  std::vector<std::unique_ptr<TEditWindow>> FEditWindows;
  QPointer<TEditBuffer> FTopBuffer;
  std::vector<std::string> FClosedFiles;
  std::optional<TPendingExternalOpen> FPendingExternal;
  THostProjects FProjects;
  QPointer<TProjectManagerForm> FProjectManager;
  TIdeServicesRoot* FRoot = nullptr;
  std::unique_ptr<THostHelp> FHelp;
  TPackageLoader FPackages;
};
