// The main window's part in the IDE expert: the expert options dialog.
#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "HotKey.h"
#include "TarnwickOptionsForm.h"

#include <QLineEdit>

void TBCBTarnwickForm::IDEShortCutActionExecute() {
  TTarnwickOptionsForm dialog(this);
  dialog.HotKey1->SetHotKey(IdeShortCut);
  dialog.Edit1->setText(QString::fromStdString(FileManagerPath));
  if (RunModalDialog(dialog) != QDialog::Accepted) return;
  const TShortCut chosen = dialog.HotKey1->HotKey();
  if (OnIdeShortCutChanged) {
    OnIdeShortCutChanged(this, chosen);
    IdeShortCut = chosen;
  }
  FileManagerPath = dialog.Edit1->text().toStdString();
  Action(TCommandId::RunFileManager)->setVisible(!FileManagerPath.empty());
}
