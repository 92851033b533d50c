// The main window's part in the IDE expert: the expert options dialog; and, without a host,
// the external editor in the IDE editor's place.
#include <QLineEdit>
#include <QTreeWidget>

#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "ExternalEditor.h"
#include "HotKey.h"
#include "TarnwickOptionsForm.h"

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
  Action(TCommandId::RunFileManager)->setVisible(FileManagerAvailable());
}

void TBCBTarnwickForm::OpenInExternalEditor(const std::string& fileName) {
  int line = 1;
  int column = 1;
  if (Viewer && Viewer->ShownFileName == fileName) {
    line = Viewer->CaretLine() + 1;
    column = Viewer->CaretColumn() + 1;
  }
  std::string error;
  if (!::OpenInExternalEditor(ReadExternalEditor(), fileName, line, column, error))
    MessageDlg(QString::fromStdString(error), TMsgDlgType::mtError, mbOK, this);
}
