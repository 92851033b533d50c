#pragma once
// The expert options dialog: the IDE shortcut and the file manager program.
#include "IDEShortcutEditForm.h"

class QLabel;
class QLineEdit;

class TTarnwickOptionsForm : public TIDEShortcutEditForm {
  Q_OBJECT
public:
  explicit TTarnwickOptionsForm(QWidget* owner = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button3 = nullptr;  // "..."

  // Picks a program for Edit1 in a file dialog of executables (run through the dialog runner).
  void Button3Click();
  void Edit1Change();
};
