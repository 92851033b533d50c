#pragma once
// The IDE's side of editing over the host's services, while a host has set the service root:
// a source opens in the IDE's editor, at the viewer's caret when the viewer shows it; a saved
// project file is reloaded by the IDE when its current project group holds that project.
#include <QString>

#include "IdeProjectCommands.h"

class QWidget;
class TBCBTarnwickForm;

class TIdeServicesProjectCommands : public IIdeProjectCommands {
public:
  explicit TIdeServicesProjectCommands(TBCBTarnwickForm& window) : FWindow(window) {}

  // The caret's column counts the viewer's characters; the IDE's editor counts on-screen
  // cells, tabs expanded by the window's EditorTabWidth: the column is converted for it.
  void ShowInIdeEditor(const std::string& path, std::optional<TEditorPosition> caret) override;
  // The project of exactly that file name, else the first whose name differs from it only in
  // letter case; the reload names the project's own file.
  void ReloadProjectInIde(const std::string& path) override;

private:
  TBCBTarnwickForm& FWindow;
};

// The on-screen column (from 1) of a character column (from 1, counted in QString code units
// as the viewer counts) in line: a tab reaches the next multiple of tabWidth, every other
// character, also one beyond U+FFFF, takes one cell.
int ScreenColumn(const QString& line, int column, int tabWidth);

// The message box of a host that refuses the editor services.
void ReportEditorServicesNotFound(QWidget* parent);

// When the IDE shows a unit's form rather than its text: the IDE main window's
// "ViewToggleFormCommand", run only when enabled; false when there is none to run.
bool ToggleFormToUnit();
