#pragma once
// The progress window's scope object and the process-wide progress state.
//
// A long operation makes a TShowProgress for its duration: it shows the one progress window
// (or, when one is up, only changes its animation and text); the first such object to be
// destroyed removes the window. Cancel hides the window and sets ProgressCancelled until the
// next TShowProgress; closing the window with its close box only hides it.
#include <QString>

#include "ProgressAnimation.h"

class QWidget;
class TSimpleProgressForm;

class TShowProgress {
public:
  TShowProgress(const QString& text, QWidget* owner, TProgressAnimationKind animation,
                bool closable);
  ~TShowProgress();
  TShowProgress(const TShowProgress&) = delete;
  TShowProgress& operator=(const TShowProgress&) = delete;

  void CancelClick();
};

// The progress window, or none.
TSimpleProgressForm* ProgressForm();
void HideProgress();
// Handles pending window messages, then tells whether the user pressed Cancel.
bool ProgressCancelled();
bool ProgressClosedByUser();
// Closes the progress window as its close box does: hidden, and closed by the user.
void RequestProgressClose();
// Called by the window when the user closes it.
void MarkProgressClosedByUser();
