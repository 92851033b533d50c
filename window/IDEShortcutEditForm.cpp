/*
 * Builds the dialog from children placed at fixed positions. Its outcome is accept or reject from
 * the two buttons, while the chosen shortcut stays in HotKey1.
 */
#include "IDEShortcutEditForm.h"

#include <QPushButton>

#include "HotKey.h"

TIDEShortcutEditForm::TIDEShortcutEditForm(QWidget* owner) : QDialog(owner) {
  setObjectName("IDEShortcutEditForm");
  setWindowTitle("IDE ShortCut");
  setFixedSize(222, 67);
  HotKey1 = new THotKey(this);
  HotKey1->setObjectName("HotKey1");
  HotKey1->setGeometry(6, 6, 127, 21);
  // 32768 for Alt plus 112, the virtual key code of F1.
  HotKey1->SetHotKey(32880);  // Alt+F1
  Button1 = new QPushButton("&OK", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(140, 4, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  Button2 = new QPushButton("Cancel", this);
  Button2->setObjectName("Button2");
  Button2->setGeometry(140, 34, 75, 25);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs at each show, so a dialog shown again returns to its owner's centre.
void TIDEShortcutEditForm::showEvent(QShowEvent* event) {
  // Centred on its owner.
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  QDialog::showEvent(event);
}
