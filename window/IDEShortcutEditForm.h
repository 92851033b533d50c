#pragma once
// The shortcut dialog: a hot-key field preset to Alt+F1, OK and Cancel.
#include <QDialog>

#include "ShortCut.h"

class QPushButton;
class THotKey;

class TIDEShortcutEditForm : public QDialog {
  Q_OBJECT
public:
  explicit TIDEShortcutEditForm(QWidget* owner = nullptr);

  THotKey* HotKey1 = nullptr;
  QPushButton* Button1 = nullptr;  // "&OK"
  QPushButton* Button2 = nullptr;  // "Cancel"

protected:
  void showEvent(QShowEvent* event) override;
};
