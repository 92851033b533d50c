#include "IdeServicesProjectCommands.h"

#include <QAction>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ActionList.h"
#include "Application.h"
#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "IdeServiceLookup.h"
#include "SysUtils.h"
#include "ToolsApi.h"

namespace {

// A command of the IDE's main window: one of its own actions, or one of the actions the host
// shares with it.
QAction* FindNamedAction(QWidget* form, const QString& name) {
  if (auto* action = form->findChild<QAction*>(name)) return action;
  for (QAction* action : form->actions())
    if (action->objectName() == name) return action;
  return nullptr;
}

bool MoveAndShow(const TIntfPtr<IOTAEditBuffer>& buffer, const TEditorPosition& at) {
  if (!buffer) return false;
  const TIntfPtr<IOTAEditPosition> position = buffer->GetEditPosition();
  if (!position) return false;
  position->Move(at.Line, at.Column);
  buffer->Show();
  return true;
}

}  // namespace

int ScreenColumn(const QString& line, int column, int tabWidth) {
  const int width = std::max(tabWidth, 1);
  const int characters = std::max(column - 1, 0);
  int cells = 0;
  for (int i = 0; i < characters; ++i) {
    if (i < line.size() && line[i] == '\t')
      cells = (cells / width + 1) * width;
    else if (i + 1 < line.size() && line[i].isHighSurrogate() && line[i + 1].isLowSurrogate())
      continue;  // its low half takes the cell
    else
      ++cells;
  }
  return cells + 1;
}

void ReportEditorServicesNotFound(QWidget* parent) {
  MessageDlg("Editor services not found", TMsgDlgType::mtError, mbOK, parent);
}

bool ToggleFormToUnit() {
  QWidget* appBuilder = Application().FindComponent("AppBuilder");
  if (!appBuilder) return false;
  QAction* toggle = FindNamedAction(appBuilder, "ViewToggleFormCommand");
  if (!toggle) return false;
  if (auto* action = qobject_cast<TAction*>(toggle)) return action->Execute();  // asks its rule first
  if (!toggle->isEnabled()) return false;
  toggle->trigger();
  return true;
}

void TIdeServicesProjectCommands::ShowInIdeEditor(const std::string& path,
                                                  std::optional<TEditorPosition> caret) {
  std::optional<TEditorPosition> target;
  if (caret && FWindow.Viewer) {
    const QString line = QString::fromStdString(FWindow.Viewer->LineText(caret->Line - 1));
    target = TEditorPosition{caret->Line, ScreenColumn(line, caret->Column, FWindow.EditorTabWidth)};
  }
  const TIntfPtr<IOTAEditorServices> editors = IdeService<IOTAEditorServices>();
  if (!editors) {
    ReportEditorServicesNotFound(&FWindow);
    return;
  }
  const TIntfPtr<IOTAActionServices> actions = FindActionServices();
  if (!actions) return;
  actions->OpenFile(path);
  // Another file than the viewed one opens unpositioned.
  if (!target) return;
  const TIntfPtr<IOTAEditBuffer> top = editors->GetTopBuffer();
  if (!top || MoveAndShow(top, *target)) return;
  // No edit position: the IDE shows the unit's form; its text comes to the front first.
  if (ToggleFormToUnit()) MoveAndShow(editors->GetTopBuffer(), *target);
}

void TIdeServicesProjectCommands::ReloadProjectInIde(const std::string& path) {
  const TIntfPtr<IOTAProjectGroup> group = FindProjectGroup();
  const TIntfPtr<IOTAActionServices> actions = FindActionServices();
  if (!group || !actions) return;
  std::vector<std::string> projects;
  for (int i = 0; i < group->GetProjectCount(); ++i)
    if (const TIntfPtr<IOTAProject> project = group->GetProject(i)) projects.push_back(project->GetFileName());
  // The saved file itself first: on Linux a folder may hold names that differ only in case.
  auto match = std::find(projects.begin(), projects.end(), path);
  if (match == projects.end()) {
    const std::string wanted = LowerCase(path);
    match = std::find_if(projects.begin(), projects.end(),
                         [&](const std::string& fileName) { return LowerCase(fileName) == wanted; });
  }
  if (match != projects.end()) actions->ReloadFile(*match);
}
