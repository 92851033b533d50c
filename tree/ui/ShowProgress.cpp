#include "ShowProgress.h"

#include <QCoreApplication>
#include <QPointer>

#include "ApplicationHint.h"
#include "SimpleProgressForm.h"

namespace {
QPointer<TSimpleProgressForm> TheProgressForm;
bool ProgressCancel = false;
bool ProgressClosed = false;
}  // namespace

TShowProgress::TShowProgress(const QString& text, QWidget* owner,
                             TProgressAnimationKind animation, bool closable) {
  ProgressCancel = false;
  if (TheProgressForm) {
    TheProgressForm->SetAnimation(animation);
  } else {
    ProgressClosed = false;
    TheProgressForm = new TSimpleProgressForm(owner, animation, closable);
    QObject::connect(TheProgressForm, &TSimpleProgressForm::CancelClicked,
                     [this] { CancelClick(); });
  }
  TheProgressForm->SetProgressText(text);
}

TShowProgress::~TShowProgress() {
  HideProgress();
  // The status bar showed the progress text; the work is over, so it goes with the window.
  if (TheProgressForm && TApplicationHint::Get() == TheProgressForm->ProgressText())
    TApplicationHint::Set(QString());
  delete TheProgressForm.data();
  TheProgressForm = nullptr;
}

void TShowProgress::CancelClick() {
  ProgressCancel = true;
  HideProgress();
}

TSimpleProgressForm* ProgressForm() { return TheProgressForm; }

void HideProgress() {
  if (TheProgressForm) TheProgressForm->hide();
}

bool ProgressCancelled() {
  QCoreApplication::processEvents();
  return ProgressCancel;
}

bool ProgressClosedByUser() { return ProgressClosed; }

void RequestProgressClose() {
  // At once rather than through a posted close: a row the user picked during a search must
  // stay picked, and the search must know before it ends that the window was closed.
  if (!TheProgressForm) return;
  TheProgressForm->hide();
  ProgressClosed = true;
}

void MarkProgressClosedByUser() { ProgressClosed = true; }
