/*
 * Sends message boxes and modal dialogs to an installed runner, or to Qt when none is installed.
 * MessageDlg settles the caption and passes on to ShowMessageBox, which, like RunModalDialog,
 * looks up its runner on each call. The runners are process-wide, so one stays in force until the
 * next Set call replaces it.
 */
#include "DialogRunner.h"

#include <QDialog>
#include <QMessageBox>

namespace {

// Returned by reference so that SetMessageBoxRunner can assign to the stored function.
TMessageBoxRunner& MessageBoxRunner() {
  static TMessageBoxRunner runner;
  return runner;
}

TDialogRunnerFunction& DialogRunner() {
  static TDialogRunnerFunction runner;
  return runner;
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
  }
  return QMessageBox::NoIcon;
}

QString DefaultCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    case TMsgDlgType::mtCustom: break;
  }
  return "BCB Tarnwick";
}

int ShowRealMessageBox(const TMessageBox& box, QWidget* parent) {
  QMessageBox message(IconOf(box.Type), box.Caption, box.Text, QMessageBox::NoButton, parent);
  const std::pair<int, QMessageBox::StandardButton> buttons[] = {
      {mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No},
      {mbOK, QMessageBox::Ok},   {mbCancel, QMessageBox::Cancel}};
  // Buttons is tested bit by bit: mbYes | mbNo is 3, which adds Yes and No.
  for (const auto& [bit, button] : buttons)
    if (box.Buttons & bit) message.addButton(button);
  switch (message.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Ok: return mrOk;
    // Cancel and every other result give mrCancel, even when the box has no Cancel button.
    default: return mrCancel;
  }
}

}  // namespace

int MessageDlg(const QString& text, TMsgDlgType type, int buttons, QWidget* parent,
               const QString& caption) {
  return ShowMessageBox({caption.isEmpty() ? DefaultCaption(type) : caption, text, type, buttons},
                        parent);
}

int ShowMessageBox(const TMessageBox& box, QWidget* parent) {
  // The test is needed because calling an empty std::function throws.
  if (MessageBoxRunner()) return MessageBoxRunner()(box);
  return ShowRealMessageBox(box, parent);
}

int RunModalDialog(QDialog& dialog) {
  if (DialogRunner()) return DialogRunner()(dialog);
  return dialog.exec();
}

void SetMessageBoxRunner(TMessageBoxRunner runner) { MessageBoxRunner() = std::move(runner); }
void SetDialogRunner(TDialogRunnerFunction runner) { DialogRunner() = std::move(runner); }
