#pragma once
// Every modal dialog and message box runs through one replaceable runner, so tests drive the
// real dialog code: a test installs its own runner, fills the dialog's controls and accepts or
// cancels it, and reads the text, icon and buttons of every message box.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box, as a bit set.
enum TMsgDlgButton : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };

// What the user answered (the VCL's modal results).
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct TMessageBox {
  QString Caption;
  QString Text;
  TMsgDlgType Type = TMsgDlgType::mtError;
  int Buttons = mbOK;
};

// Shows a message box; the answer is one of the buttons' results.
int MessageDlg(const QString& text, TMsgDlgType type, int buttons, QWidget* parent = nullptr,
               const QString& caption = QString());
// Shows a message box exactly as given (an empty caption stays empty).
int ShowMessageBox(const TMessageBox& box, QWidget* parent = nullptr);
// Runs a dialog modally; gives QDialog::Accepted or QDialog::Rejected.
int RunModalDialog(QDialog& dialog);

// Test seams: replace the runners (an empty function restores the real ones).
using TMessageBoxRunner = std::function<int(const TMessageBox&)>;
using TDialogRunnerFunction = std::function<int(QDialog&)>;
void SetMessageBoxRunner(TMessageBoxRunner runner);
void SetDialogRunner(TDialogRunnerFunction runner);
