#pragma once
// The small "Wait..." window shown while a worker runs: an animation, a line of text and a
// Cancel button (Esc presses it). A tool window owned by the main window, centred over it.
#include <QWidget>

#include "ProgressAnimation.h"

class QLabel;
class QPushButton;

class TSimpleProgressForm : public QWidget {
  Q_OBJECT
public:
  TSimpleProgressForm(QWidget* owner, TProgressAnimationKind animation, bool closable);

  void SetProgressText(const QString& text);
  QString ProgressText() const { return FProgressText; }
  void SetAnimation(TProgressAnimationKind animation);

  TProgressAnimation* Animate1 = nullptr;
  QLabel* CAnimText = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* Button1 = nullptr;

signals:
  void CancelClicked();

protected:
  // The close box (or a close request) hides the window and records that the user closed it.
  void closeEvent(QCloseEvent* event) override;

private:
  void CentreOverOwner();
  QString FProgressText;
};
