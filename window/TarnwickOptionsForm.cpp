/*
 * Extends the shortcut dialog with a file manager field, which can be typed into or filled from a
 * file dialog. Either way the change of text refreshes the field's tool tip.
 */
#include "TarnwickOptionsForm.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogRunner.h"
#include "HotKey.h"

// The base constructor must already have created HotKey1, Button1 and Button2, because they are
// positioned here. All geometry is in fixed pixels and the window cannot be resized.
TTarnwickOptionsForm::TTarnwickOptionsForm(QWidget* owner) : TIDEShortcutEditForm(owner) {
  setObjectName("TarnwickOptionsForm");
  setWindowTitle("Options");
  setFixedSize(365, 67);
  Label1 = new QLabel("IDE shortcut", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(6, 8, 72, 13);
  Label1->setBuddy(HotKey1);
  HotKey1->setGeometry(82, 4, 191, 21);
  Label2 = new QLabel("File manager", this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(6, 38, 72, 13);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(82, 34, 171, 21);
  Label2->setBuddy(Edit1);
  Button3 = new QPushButton("...", this);
  Button3->setObjectName("Button3");
  Button3->setGeometry(254, 34, 19, 20);
  Button1->move(285, 2);
  Button2->move(285, 32);
  connect(Button3, &QPushButton::clicked, this, &TTarnwickOptionsForm::Button3Click);
  connect(Edit1, &QLineEdit::textChanged, this, &TTarnwickOptionsForm::Edit1Change);
}

void TTarnwickOptionsForm::Button3Click() {
  // Programs on Linux carry no ".exe": the dialog lists executables and folders.
  QFileDialog dialog(this, "Open");
  dialog.setObjectName("OpenDialog1");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QString current = Edit1->text().trimmed();
  // Starts the dialog at the program already entered, if there is one.
  if (!current.isEmpty()) dialog.selectFile(current);
  // Cancelling leaves Edit1 as it was.
  if (RunModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  Edit1->setText(dialog.selectedFiles().first().trimmed());
}

// The tip shows the trimmed entry, useful when the text is longer than the field.
void TTarnwickOptionsForm::Edit1Change() { Edit1->setToolTip(Edit1->text().trimmed()); }
