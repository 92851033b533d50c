// The project commands: the selected file handed to the IDE (Open Project, Open File, Add
// module, Show IDE Editor), the include directive of a header, and a folder added to a search
// path of the IDE's active project. Without a host, Open File and Show IDE Editor open the
// file in the external editor instead.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTreeWidget>

#include "BCBPathList.h"
#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "DisplayText.h"
#include "ExternalEditor.h"
#include "FileSystem.h"
#include "IdeServiceLookup.h"
#include "IncludeDirective.h"
#include "KeyState.h"
#include "ToolsApi.h"

namespace {

// The clipboard gets the very bytes: text when they are UTF-8, else as they are.
void CopyBytesToClipboard(const std::string& bytes) {
  if (IsValidUtf8(bytes.data(), bytes.size())) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(bytes));
    return;
  }
  auto* data = new QMimeData;
  data->setData("text/plain", QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace

bool TBCBTarnwickForm::SelectedKindIn(std::initializer_list<TFileKind> kinds) const {
  QTreeWidgetItem* item = SelectedItem();
  return item && std::find(kinds.begin(), kinds.end(), KindOf(item)) != kinds.end();
}

bool TBCBTarnwickForm::SourceSelected() const { return SelectedKindIn({fkCppSource, fkHeader, fkPascalSource}); }

IIdeProjectCommands& TBCBTarnwickForm::IdeProjectCommands() {
  if (FIdeProjectCommands) return *FIdeProjectCommands;
  if (IdeServicesAvailable()) return FIdeServicesProjectCommands;
  return FNoIdeProjectCommands;
}

void TBCBTarnwickForm::OpenActionExecute() {
  QTreeWidgetItem* item = SelectedItem();
  if (!item || !item->parent()) return;
  const TIntfPtr<IOTAActionServices> actions = FindActionServices();
  if (!actions) return;
  // The IDE resolves a project's relative names from the current folder: the project's own.
  const std::string folder = FullPathOf(item->parent());
  if (!SetCurrentDir(folder))
    MessageDlg("Directory " + DisplayText(folder) + "set failed!", TMsgDlgType::mtError, mbOK, this);
  const std::string path = FullPathOf(item);
  switch (KindOf(item)) {
    case fkProjectGroup:
    case fkProject:
      actions->OpenFile(path);
      break;
    case fkPackage:
      actions->OpenProject(path, !Action(TCommandId::AdInCurrentAction)->isChecked());
      break;
    default:
      break;
  }
}

void TBCBTarnwickForm::OpenFileActionExecute() {
  QTreeWidgetItem* item = SelectedItem();
  if (!item) return;
  if (!IdeServicesAvailable()) {
    OpenInExternalEditor(FullPathOf(item));
    return;
  }
  if (const TIntfPtr<IOTAActionServices> actions = FindActionServices()) actions->OpenFile(FullPathOf(item));
}

void TBCBTarnwickForm::AddModuleActionExecute() {
  QTreeWidgetItem* item = SelectedItem();
  if (!item || !SelectedKindIn({fkCppSource, fkPascalSource})) return;
  const TIntfPtr<IOTAProject> project = FindActiveProject();
  if (!project) return;
  const QString question = QString("Add unit \"%1\" into project \"%2\"?")
                               .arg(DisplayText(NodeOf(item)->Name), DisplayText(project->GetFileName()));
  if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo, this) != mrYes) return;
  project->AddFile(FullPathOf(item), true);
}

void TBCBTarnwickForm::HideActionExecute() {
  if (!IdeServicesAvailable()) {
    OpenInExternalEditor(Viewer->ShownFileName);
    return;
  }
  const TIntfPtr<IOTAEditorServices> editors = IdeService<IOTAEditorServices>();
  if (!editors) {
    ReportEditorServicesNotFound(this);
    return;
  }
  const TIntfPtr<IOTAEditBuffer> buffer = editors->GetTopBuffer();
  if (!buffer) return;
  // The IDE's editor cannot come in front of a window that stays on top.
  if (TAction* onTop = Action(TCommandId::StayOnTopAction); onTop->isChecked()) {
    onTop->setChecked(false);
    ApplyStayOnTop();
  }
  buffer->Show();
}

void TBCBTarnwickForm::CopyIncludeHFileActionExecute() {
  QTreeWidgetItem* item = SelectedItem();
  if (!item || KindOf(item) != fkHeader) return;
  const TIntfPtr<IOTAProject> project = FindActiveProject();
  CopyBytesToClipboard(
      IncludeDirective(FullPathOf(item), NodeOf(item)->Name, project ? project->GetFileName() : std::string()));
}

void TBCBTarnwickForm::AddPathActionExecute(const std::string& optionName) {
  QTreeWidgetItem* item = SelectedItem();
  if (!item) return;
  if (KindOf(item) != fkFolder) item = item->parent();
  if (!item) return;
  const std::string folder = FullPathOf(item);
  if (!folder.empty()) AddPathToOption(folder, optionName);
}

void TBCBTarnwickForm::AddPathToOption(const std::string& folder, const std::string& optionName) {
  const TIntfPtr<IOTAProject> project = FindActiveProject();
  if (!project) return;
  const TIntfPtr<IOTAProjectOptions> options = project->GetProjectOptions();
  if (!options) return;
  const bool front = CtrlKeyDown();  // now: the dialog below takes the keys
  if (!FolderFitsOption(folder)) {
    MessageDlg(DisplayText(FolderDoesNotFitMessage(folder)), TMsgDlgType::mtError, mbOK, this);
    return;
  }
  const std::string projectName = project->GetFileName();
  const QString question = QString("Add path \"%1\" to \"%2\" Option of the project \"%3\"?")
                               .arg(DisplayText(folder), QString::fromStdString(optionName), DisplayText(projectName));
  if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo, this) != mrYes) return;
  std::string value = options->GetOptionValue(optionName);
  if (!AddPathToOptionText(value, folder, projectName, IdeRootDir, front)) return;
  options->SetOptionValue(optionName, value);
  options->SetModifiedState(true);
}
