// TIdeHost's projects: the Project menu's commands, File > Save All and Close All, the
// Project Manager, and what the services ask of the open group (open, reload, add, options).
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

#include "AppBuilderForm.h"
#include "DialogRunner.h"
#include "EditWindow.h"
#include "IdeHost.h"
#include "ProjectManagerForm.h"
#include "ProjectOptionsForm.h"
#include "SysUtils.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Any result other than mrYes and mrNo becomes anCancel, so an unexpected one never counts as
// consent.
TAnswer AnswerOf(int result) {
  if (result == mrYes) return TAnswer::anYes;
  return result == mrNo ? TAnswer::anNo : TAnswer::anCancel;
}

}  // namespace

// Wires the project commands to actions that already exist: bind looks each one up by name and
// uses it unchecked, so the IDE's action list must hold all these names before this runs.
void TIdeHost::CreateProjectCommands() {
  // FProjects asks its questions through this callback; the Cancel button appears only when the
  // caller passes cancel as true.
  FProjects.Ask = [this](const std::string& question, bool cancel) {
    return AnswerOf(MessageDlg(Text(question), TMsgDlgType::mtConfirmation,
                               mbYes | mbNo | (cancel ? mbCancel : 0), FMainWindow.get()));
  };
  // Lets a change in the group reach the title, the Project Manager and the command states without
  // FProjects knowing about any window.
  FProjects.OnChanged = [this] { ProjectsChanged(); };
  auto bind = [this](const char* name, std::function<bool()> enabled, std::function<void()> run) {
    TAction* action = Command(name);
    action->OnUpdate = std::move(enabled);
    action->OnExecute = std::move(run);
  };
  auto hasActive = [this] { return FProjects.ActiveProject() != nullptr; };
  bind("ProjectAddCommand", hasActive, [this] { ProjectAddExecute(); });
  bind("ProjectOptionsCommand", hasActive,
       [this] { RunProjectOptions(FProjects, FProjects.ActiveIndex(), FMainWindow.get()); });
  bind("ProjectSaveCommand", hasActive, [this] {
    std::string message;
    Report(FProjects.Save(FProjects.ActiveIndex(), message), message);
  });
  bind(
      "FileSaveAllCommand",
      [this] {
        // Enabled by unsaved changes in the group or in at least one open editor, the two things
        // SaveAllExecute writes.
        const std::vector<TEditBuffer*> buffers = Buffers();
        return FProjects.AnyModified() ||
               std::any_of(buffers.begin(), buffers.end(), [](TEditBuffer* buffer) { return buffer->isModified(); });
      },
      [this] { SaveAllExecute(); });
  bind(
      "FileCloseAllCommand", [this] { return FProjects.HasGroup() || !Buffers().empty(); }, [this] { CloseAll(); });
  bind("ViewProjectManagerCommand", [] { return true; }, [this] { ShowProjectManager(true); });
}

// FProjectManager is a QPointer, so it reads null again once the form is destroyed, and the next
// call builds and wires a new one. The closing Refresh fills the new window with a group that was
// opened before it existed.
TProjectManagerForm* TIdeHost::ProjectManager() {
  if (FProjectManager) return FProjectManager;
  FProjectManager = new TProjectManagerForm(FMainWindow.get());
  FProjectManager->OnActivateProject = [this](int index) { FProjects.SetActive(index); };
  FProjectManager->OnOpenFile = [this](const std::string& fileName) {
    std::string error;
    if (!OpenSource(fileName, error)) Report(false, error);
  };
  ShareCommands(FProjectManager);
  FProjectManager->Refresh(FProjects);
  return FProjectManager;
}

// The attribute is set on every call because one window serves both the menu command, which
// activates it, and an open, which does not.
void TIdeHost::ShowProjectManager(bool activate) {
  TProjectManagerForm* manager = ProjectManager();
  // Shown by an open, it leaves the focus where it is (the Tarnwick window that opened it).
  manager->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  manager->show();
  if (!activate) return;
  manager->raise();
  manager->activateWindow();
}

// The title shows the active project's file name without folder or extension, else the group's
// caption, else the bare program name: with /work/Demo.bpr active it reads "Tarnwick IDE - Demo".
// A Project Manager that was never asked for is not created here, since it refreshes itself when
// made.
void TIdeHost::ProjectsChanged() {
  const THostProjects::TProject* active = FProjects.ActiveProject();
  const std::string shown = active ? ChangeFileExt(ExtractFileName(active->File.FileName()), "")
                                   : (FProjects.HasGroup() ? FProjects.GroupCaption() : "");
  FMainWindow->setWindowTitle(shown.empty() ? "Tarnwick IDE" : Text("Tarnwick IDE - " + shown));
  if (FProjectManager) FProjectManager->Refresh(FProjects);
  FActionList->UpdateWhenIdle();
}

void TIdeHost::Report(bool done, const std::string& message) {
  if (message.empty()) return;
  MessageDlg(Text(message), done ? TMsgDlgType::mtWarning : TMsgDlgType::mtError, mbOK, FMainWindow.get());
}

bool TIdeHost::OpenAnyFile(const std::string& fileName) {
  std::string message;
  bool opened = false;
  if (IsProjectGroupFile(fileName))
    opened = FProjects.OpenGroup(fileName, message);
  else if (IsProjectFile(fileName))
    opened = FProjects.OpenProject(fileName, true, message);
  else
    opened = OpenSource(fileName, message);
  // Runs before Report, so the window is already up when a warning about the opened project
  // appears.
  if (opened && FProjects.Holds(fileName)) ShowProjectManager(false);
  Report(opened, message);
  return opened;
}

bool TIdeHost::OpenProject(const std::string& fileName, bool newGroup) {
  std::string message;
  const bool opened = FProjects.OpenProject(fileName, newGroup, message);
  if (opened) ShowProjectManager(false);
  Report(opened, message);
  return opened;
}

bool TIdeHost::ReloadFile(const std::string& fileName) {
  // The group is asked first; the editors are searched only for a name it does not hold.
  if (FProjects.Holds(fileName)) {
    std::string message;
    const bool reloaded = FProjects.Reload(fileName, message);
    Report(reloaded, message);
    return reloaded;
  }
  // Buffers are matched by exact text against the absolute path, so a relative name is resolved
  // against the current directory first: Unit1.cpp in /work is looked up as /work/Unit1.cpp.
  const std::string fullName = QFileInfo(Text(fileName)).absoluteFilePath().toStdString();
  for (TEditBuffer* buffer : Buffers())
    if (buffer->FileName() == fullName) return ReloadBuffer(buffer);
  return false;
}

bool TIdeHost::ReloadBuffer(TEditBuffer* buffer) {
  if (buffer->isModified() &&
      AnswerOf(MessageDlg(Text("The file " + Quoted(buffer->FileName()) +
                               " has unsaved changes. Reload it from disk and lose them?"),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo, FMainWindow.get())) != TAnswer::anYes)
    return false;
  // The cursor is read before LoadFile replaces the text, and put back afterwards, so the user
  // stays at the same line and column.
  int line = 0;
  int index = 0;
  buffer->getCursorPosition(&line, &index);
  std::string error;
  if (!buffer->LoadFile(buffer->FileName(), error)) {
    Report(false, error);
    return false;
  }
  buffer->setCursorPosition(line, index);
  ApplyEditorOptions();
  return true;
}

bool TIdeHost::AddToProject(int index, const std::string& fileName) {
  std::string message;
  if (FProjects.AddFile(index, fileName, message)) return true;
  // AddFile refuses in two ways. With a message, that is the reason to show; with an empty one,
  // the file is taken to be in the project already, which is told as information, not as an error.
  // An index without a project gives a silent false.
  if (!message.empty()) {
    Report(false, message);
  } else if (const THostProjects::TProject* project = FProjects.Project(index)) {
    MessageDlg(Text(Quoted(fileName) + " is in the project " + Quoted(project->File.FileName()) + " already."),
               TMsgDlgType::mtInformation, mbOK, FMainWindow.get());
  }
  return false;
}

bool TIdeHost::SetProjectOption(int index, const std::string& name, const std::string& value) {
  std::string message;
  const bool set = FProjects.SetOptionValue(index, name, value, message);
  if (!set) Report(false, message);
  return set;
}

void TIdeHost::ProjectAddExecute() {
  const THostProjects::TProject* project = FProjects.ActiveProject();
  if (!project) return;
  // Taken once before the dialog, so all the chosen files go to the same project.
  const int index = FProjects.ActiveIndex();
  QFileDialog dialog(FMainWindow.get(), "Add to Project");
  dialog.setObjectName("AddToProjectDialog");
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setDirectory(Text(ExtractFilePath(project->File.FileName())));
  dialog.setNameFilters({"C++Builder units (*.cpp *.c *.pas)", "All files (*)"});
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (RunModalDialog(dialog) != QDialog::Accepted) return;
  // Stops at the first refusal: if the second of three files is in the project already, the first
  // stays added and the third is not tried.
  for (const QString& file : dialog.selectedFiles())
    if (!AddToProject(index, file.toStdString())) return;
}

bool TIdeHost::SaveAllExecute() {
  // Every file is tried; the reasons of those that failed are shown together.
  std::string failures;
  for (TEditBuffer* buffer : Buffers()) {
    std::string error;
    if (buffer->isModified() && !buffer->SaveFile(error)) failures += (failures.empty() ? "" : "\n") + error;
  }
  std::string message;
  // SaveAll stands left of the && so that it runs even when an editor failed to save; with the
  // operands swapped, one bad file would leave the projects unsaved.
  const bool saved = FProjects.SaveAll(message) && failures.empty();
  // The line break goes in only when both parts have text. A message left after full success is
  // shown as a warning.
  Report(saved, failures + (failures.empty() || message.empty() ? "" : "\n") + message);
  return saved;
}

// Returns a snapshot of pointers that the windows still own; an entry must not be used after its
// buffer is closed. The cast relies on every tab page being a TEditBuffer.
std::vector<TEditBuffer*> TIdeHost::Buffers() const {
  std::vector<TEditBuffer*> buffers;
  for (const auto& window : FEditWindows)
    for (int i = 0; i < window->BufferCount(); ++i)
      buffers.push_back(static_cast<TEditBuffer*>(window->Tabs->widget(i)));
  return buffers;
}

// The group goes first, so a refusal there leaves all editors open. Once it is closed it stays
// closed, even if the user then cancels at an editor. A refusal with an empty message shows
// nothing.
bool TIdeHost::CloseAll() {
  std::string message;
  if (!FProjects.CloseGroup(message)) {
    Report(false, message);
    return false;
  }
  return CloseBuffers();
}

bool TIdeHost::CloseBuffers() {
  for (const auto& window : FEditWindows) {
    // The loop ends because CloseBuffer takes the current buffer away, until CurrentBuffer returns
    // null. On a refusal, the buffers closed before it stay closed.
    while (TEditBuffer* buffer = window->CurrentBuffer()) {
      if (!MayCloseBuffer(buffer)) return false;
      window->CloseBuffer(buffer);
    }
  }
  FTopBuffer = nullptr;
  FActionList->UpdateWhenIdle();
  return true;
}

bool TIdeHost::MayCloseBuffer(TEditBuffer* buffer) {
  if (!buffer->isModified()) return true;
  const int answer = MessageDlg(Text("Save changes to " + Quoted(buffer->FileName()) + "?"),
                                TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, FMainWindow.get());
  // No allows closing and drops the changes, any other answer but Yes keeps the buffer open. After
  // Yes, only a successful save allows closing, so a failed write does not lose the text.
  if (answer != mrYes) return answer == mrNo;
  std::string error;
  if (buffer->SaveFile(error)) return true;
  Report(false, error);
  return false;
}
