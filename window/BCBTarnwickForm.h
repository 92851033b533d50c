#pragma once
// The main window: the source tree, the viewer, the results list, the tool bars, the menus and
// the one action list through which every command runs.
//
// The class's code is spread by subject: BCBTarnwickForm.cpp (layout and life),
// BCBTarnwickFormCommands.cpp (the command table's rules and window commands),
// BCBTarnwickFormTree.cpp (scans, filters and the tree's events), BCBTarnwickFormSettings.cpp
// (stored settings), BCBTarnwickFormFolders.cpp (the start folder commands).
#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>

#include "ActionList.h"
#include "CMSDNHelp.h"
#include "ShortCut.h"
#include "CommandTable.h"
#include "FileTreeNode.h"
#include "FindFlags.h"
#include "HistStringList.h"
#include "IdeHelp.h"
#include "IdeProjectCommands.h"
#include "IdeServicesProjectCommands.h"
#include "SourceHeaderPairs.h"
#include "SourceViewer.h"
#include "TreePopulation.h"

class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class TQtTreeItems;
struct TCFFound;
class TFoundModel;
class TMappedViewRegistry;
class TRegistry;
class TWindowMessageSink;
class TWorkerMessageEvent;
class TCDFMView;
class TCBookMarkList;
class TBookmarkCombo;
class TViewerBookmarks;
struct TBookMarkListEntry;
struct TWorkerMessage;

class TBCBTarnwickForm : public QMainWindow, public IViewerHost {
  Q_OBJECT
public:
  TBCBTarnwickForm();
  ~TBCBTarnwickForm() override;

  // Reads the IDE settings, creates the viewer, shows the window and scans the first folder.
  bool InitializeAndShow(const std::string& version);

  // Whether an IDE host owns the window. Under a host a close only hides it (the host's
  // command shows it again); without one (`tarnwick`) a close ends the program, also a close
  // during the start-up scan, before the event loop runs (see WindowCommand.cpp).
  void SetHostOwned(bool hostOwned);
  bool HostOwned() const { return FHostOwned; }

  // --- layout (object names as designed) ---
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanels[2] = {nullptr, nullptr};
  QWidget* Panel4 = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QSplitter* Splitter1 = nullptr;  // between Panel1 and Panel2
  QWidget* Panel2 = nullptr;
  QLabel* Label2 = nullptr;
  QTreeView* ListView1 = nullptr;  // the find-in-files results, over FoundModel
  TFoundModel* FoundModel = nullptr;
  // The results list's rows; the text it shows in a cell (the File column as painted, shortened).
  int FoundRowCount() const;
  QString FoundCellText(int row, int column) const;
  int CurrentFoundRow() const;  // -1: none
  void SelectFoundRow(int row);
  QSplitter* Splitter2 = nullptr;  // above ListView1
  QComboBox* ComboBox1 = nullptr;  // start folder
  QComboBox* ComboBox2 = nullptr;  // filename mask
  QComboBox* ComboBox3 = nullptr;  // current bookmarks
  QMenu* PopupMenu1 = nullptr;     // the tree's
  QMenu* PopupMenu2 = nullptr;     // the viewer's
  QMenu* PopupMenu3 = nullptr;     // the results list's
  TActionList* ActionList1 = nullptr;
  std::unique_ptr<TSourceViewer> Viewer;

  // --- state ---
  bool Busy = false;
  bool FindRunning = false;
  int KindFilter = AllKindsFilter;
  std::string FileMask;
  bool MaskListDropped = false;
  std::string StartFolder;
  std::unique_ptr<TFileTreeNode> RootNode;
  QTreeWidgetItem* RootTreeNode() const;
  QTreeWidgetItem* CurrentTreeNode = nullptr;
  std::string ReselectPath;
  TCHistStringList DirHistory{30};
  TCHistStringList MaskHistory{20};
  int FindFlags = DefaultFindFlags;
  int SavedTreeWidth = 249;
  int FoundLvHeight = 110;  // the results list's height, stored as "FoundLvHeight"
  std::string FileManagerPath;
  std::string IdeRootDir;
  std::string IdeVersionKey;
  std::string EditorFontName;
  int EditorTabWidth = 4;
  int LegacyCodePage = 1252;  // "LegacyCodePage": the viewer's fallback for texts not in UTF-8
  std::string ExpertsIniPath;  // set with the IDE settings (DefaultExpertsIniPath)

  // The action of a command row; every row has one.
  TAction* Action(TCommandId id) const { return FActions[static_cast<std::size_t>(id)]; }
  // A command's enabling rule and handler, joined with its row in one place; none for a
  // command that a later subsystem builds.
  TCommandBinding CommandBinding(TCommandId id);

  // --- tree (BCBTarnwickFormTree.cpp) ---
  void LoadTree();
  void RefreshBranch(TFileTreeNode* node);
  void RebuildTree();
  void ApplyKindFilter();
  void ApplyFileMask();
  // exactPath, when given, picks among names that differ only in letter case.
  QTreeWidgetItem* FindNodeByPath(const std::string& lowerPath,
                                  const std::string& exactPath = std::string()) const;
  bool SelectPath(const std::string& fullPath);
  static TFileTreeNode* NodeOf(QTreeWidgetItem* item);
  static TFileKind KindOf(QTreeWidgetItem* item) { return NodeOf(item)->Kind; }
  static std::string FullPathOf(QTreeWidgetItem* item) { return NodeOf(item)->GetFullPath(); }
  QTreeWidgetItem* SelectedItem() const;
  void SetIdle(bool idle);

  // --- settings (BCBTarnwickFormSettings.cpp) ---
  bool LoadSettings();
  bool SaveSettings();
  bool LoadOldDirHistory(TRegistry& registry);
  std::string ReadIdeSettings(const std::string& version);

  // --- start folder (BCBTarnwickFormFolders.cpp) ---
  void ChangeStartFolder(const std::string& newFolder);
  std::string SelectedFolderPath() const;
  void FillStartFolderBox();

  // --- find (BCBTarnwickFormFind.cpp) ---
  std::string SearchText;
  bool FindNextInTree = false;
  std::string FolderFindText;
  bool FindInFiles(const std::string& pattern, int flags);
  bool FindInViewer();
  // The draft window's request for a handler's definition: class::handler in a C++ module,
  // class.handler (any case) in a Delphi unit, decided by the draft's own source file.
  bool FindEventHandler(const std::string& draftSourceFile, const std::string& className,
                        const std::string& handlerName);

  // --- folder tools (BCBTarnwickFormTools.cpp) ---
  void ShowFolderStatistic();
  void FindFolderActionExecute();
  // Selects the next item (after the selected one, or from the first below the root) whose
  // name holds FolderFindText; a miss says so and keeps the selection.
  bool FindFolderOrFile(bool fromStart);
  // "Mark as read only " (mark) and "Clear read only" on the selected file.
  void SetSelectedReadOnly(bool mark);
  // The folder "Run file manager" opens: the selected folder (a file's own), else the start
  // folder, made absolute.
  std::string FileManagerFolder() const;
  void RunFileManagerExecute();
  // A file manager is set, or xdg-open is on PATH.
  bool FileManagerAvailable() const;
  // The selected file's ReadOnly flag; none for a folder or no selection.
  std::optional<bool> SelectedFileReadOnly() const;

  // --- editing (BCBTarnwickFormEdit.cpp) ---
  // The project file being edited in the viewer; none while viewing.
  TFileTreeNode* EditedNode = nullptr;
  // Enters edit mode on node, or leaves it (none), asking first to save modified text. False
  // when the save asked for failed or was declined: text and edit mode then stay.
  bool SetEditedNode(TFileTreeNode* node);
  // Leaves edit mode (with the prompt) before the viewer's text or the tree's items are
  // replaced; false when the caller must not go on.
  bool EndEditing() { return SetEditedNode(nullptr); }
  void EditProjectActionExecute();
  // Writes the viewer's text to the edited file; false when nothing was written.
  bool SaveChangesActionExecute();
  // The IDE's side of editing: the one over the IDE's services while a host has set the
  // service root, else the one without an IDE. SetIdeProjectCommands puts another in their
  // place; null gives them back.
  void SetIdeProjectCommands(IIdeProjectCommands* commands);
  IIdeProjectCommands& IdeProjectCommands();

  // --- form draft (BCBTarnwickFormDraft.cpp) ---
  void ViewModuleForm(QTreeWidgetItem* item);
  // Closes the open draft window and frees the view.
  void CloseDraftView();
  bool DraftViewOpen() const;
  TCDFMView* DfmView() const { return FDfmView.get(); }

  // --- source/header pairing (BCBTarnwickFormPairing.cpp) ---
  TSourceHeaderPairs SourceHeaderPairs;
  std::string PartnerFileName;  // a partner the viewer shows without a tree node
  void ToggleSourceHeader(const std::string& path);
  // The remembered partner, else the one the user picks (then remembered); empty if none.
  std::string FindPartner(const std::string& fullPath, TPartnerWanted wanted);
  void ShowPartner(const std::string& path);
  bool LoadPairs();
  bool SavePairs();

  // --- bookmarks (BCBTarnwickFormBookmarks.cpp) ---
  std::unique_ptr<TCBookMarkList> BookMarks;
  TViewerBookmarks* ViewerMarks() const { return FViewerMarks.get(); }
  bool OpenBookmarkFile(TCBookMarkList& list, TBookMarkListEntry& entry);
  // --- help (BCBTarnwickFormHelp.cpp) ---
  TCMSDNHelp MSDNHelp;  // the developer help collection, looked up when the window is made
  // The application's help command (HELP_CONTENTS, HELP_KEY): the host's when one set it,
  // else the IDE help of the window's own.
  bool HelpCommand(int command, const std::string& data);
  // The viewer's selected text, else the word at its caret.
  std::string CurrentWord() const;
  const TIdeHelp& IdeHelp() const { return FIdeHelp; }

  // --- the IDE expert's part (BCBTarnwickFormIde.cpp) ---
  // A copy of the expert's shortcut, which presets the options dialog.
  TShortCut IdeShortCut = 0;
  // How the window reports a shortcut chosen in the options dialog; empty without an expert.
  std::function<void(TBCBTarnwickForm* window, TShortCut shortCut)> OnIdeShortCutChanged;
  // "Expert Options...": the shortcut and the file manager program.
  void IDEShortCutActionExecute();
  // Without a host: opens a file in the external editor, at the viewer's caret when the viewer
  // shows that file, else at its start; a failure is shown.
  void OpenInExternalEditor(const std::string& fileName);

  // --- project commands (BCBTarnwickFormProject.cpp) ---
  // The selected item is one of kinds; SourceSelected: a C/C++ source, header or Delphi unit.
  bool SelectedKindIn(std::initializer_list<TFileKind> kinds) const;
  bool SourceSelected() const;
  // "Open Project": a group or project through the IDE's open-file, a package through its
  // open-project (in the current group while "Add in current group" is checked), each with
  // the current folder made the item's own.
  void OpenActionExecute();
  // "Open File": in the IDE, or without one in the external editor.
  void OpenFileActionExecute();
  // "Add module": a C/C++ source or Delphi unit added to the active project after a Yes.
  void AddModuleActionExecute();
  // "Show IDE Editor": the IDE's top editor to the front ("Stay On Top" goes off for it);
  // without an IDE the viewed file in the external editor.
  void HideActionExecute();
  // "Copy #inclde<...> to clipboard" for the selected header.
  void CopyIncludeHFileActionExecute();
  // "Add path to ...": the selected folder (a file's own) to the option "IncludePath" or
  // "LibPath" of the active project.
  void AddPathActionExecute(const std::string& optionName);
  // Adds folder to the active project's option after a Yes, first while Ctrl is held down
  // (read before the question shows), paths under IdeRootDir as "$(BCB)" paths; nothing when
  // the option holds the folder already.
  void AddPathToOption(const std::string& folder, const std::string& optionName);

  // --- window commands (BCBTarnwickFormCommands.cpp) ---
  void ApplyStayOnTop();
  void ShowFileView(bool show);
  bool FileViewShown() const;
  void ShowAppHint(const QString& hint);

  // IViewerHost
  void SetStatusPanelText(int panel, const QString& text) override;
  void ShownFileChanged(const std::string& name) override;
  void ShownTextReloaded() override;

  // Runs a handler from the event loop; an exception becomes an error box, never an exit.
  void Guarded(const std::function<void()>& handler);

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // layout
  void CreateLayout();
  void CreateToolBars();
  void CreateMenus();
  void CreateTreeView();
  void CreateResultsList();
  // commands
  void CreateCommands();
  void BindCommands();
  void ConnectControls();
  void UpdateSharedShortcut();
  void ToggleAddInCurrent();
  void ToggleHideTree();
  void ContextPopupSuppressed(QObject* source, bool& suppress);
  void EscapePressed();
  void PopupForActiveControl();
  // tree events
  void HandleAddTreeNode(const TWorkerMessageEvent& message);
  void TreeView1Change(QTreeWidgetItem* item);
  void TreeView1DblClick();
  // A folder's image shows whether it is open; every other item keeps its own ("*" expands
  // files too).
  static void ShowFolderImage(QTreeWidgetItem* item, bool expanded);
  void DeleteAllTreeItems();
  // The population places nodes with the window's current filters.
  void SyncPopulationFilters();
  void RunScan(TFileTreeNode* node, const std::string& path);
  void WaitWhileBusy();
  void ComboBox2KeyPress();
  void ComboBox2EnterPressed();
  void ComboBox2DropDown();
  void ComboBox2Change();
  // find
  TFileTreeNode* FindBranch(int flags, bool& recursive) const;
  void FindInFilesActionExecute();
  void HandleFoundItems(const TWorkerMessage& message);
  void ReshortenFoundPaths();
  void ClearFoundRows();
  void ListView2SelectItem(int row);
  void SelectSearchTextInLine(int line);
  void StepFoundRow(int step);
  bool FoundRowCanStep(int step) const;
  void ClearFoundActionExecute();
  void FindActionExecute();
  void FindNextActionExecute();
  // folders
  void ComboBox1Change(int index);
  void SelDirActionExecute();
  void GoUpperDirActionExecute();
  void AddNewRootActionExecute();
  void RefresActionExecute();
  // pairing
  bool TogleCppHActionUpdate();
  void TogleCppHActionExecute();
  std::string AskForPartner(const TPartnerDialogSettings& settings);
  // bookmarks
  void CreateBookmarkList();
  void AttachBookmarksToViewer();
  void ChangeBookmarkFolder(const std::string& folder);
  void SaveBookmarks();
  void UpdateBookmarkBox();
  void AddBookmarkActionExecute();
  void BookMarksActionExecute();
  void ComboBox3Change(int index);
  // help
  void BCBHelpActionExecute();
  void KeywordHelp1Click();
  bool CurrWordHelpActionUpdate();
  void MSDNHelpActionExecute();
  bool MSDNHelpActionUpdate();
  void ExpertsHelp1Click();
  void ExpertWEBpage1Click();
  void AboutBCBTarnwick1Click();
  // life
  void RunCloseSteps();

  // editing
  bool EnterEditMode(TFileTreeNode* node);
  void LeaveEditMode();
  bool SaveChangesPrompt();

  TNoIdeProjectCommands FNoIdeProjectCommands;
  TIdeServicesProjectCommands FIdeServicesProjectCommands{*this};
  IIdeProjectCommands* FIdeProjectCommands = nullptr;  // set in the place of both
  std::string FEditedFileBytes;  // the edited file as it was loaded or last saved
  TIdeHelp FIdeHelp;
  std::unique_ptr<TCDFMView> FDfmView;
  std::unique_ptr<TBookmarkCombo> FBookmarkCombo;
  std::unique_ptr<TViewerBookmarks> FViewerMarks;
  std::unique_ptr<TQtTreeItems> FTreeItems;
  std::unique_ptr<TTreePopulation> FPopulation;
  std::shared_ptr<TWindowMessageSink> FSink;
  // Watches the files a find maps (the SIGBUS guard) for the window's life.
  std::unique_ptr<TMappedViewRegistry> FMappedViews;
  unsigned FScanRun = 0;           // the scan run whose messages the window takes
  unsigned FFindRun = 0;           // the find run whose hits the results list takes
  bool FDeletingItems = false;     // items are going: the selection change only forgets
  bool FClosedSinceShown = true;   // the close steps ran since the window was last shown
  bool FHostOwned = false;
  bool FMaskListJustClosed = false;  // the list closed a moment ago, before its pick arrives
  QMetaObject::Connection FHintConnection;
  std::vector<TAction*> FActions;  // indexed by TCommandId
};
