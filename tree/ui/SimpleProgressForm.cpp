/*
 * Builds the small wait window and shows it before the constructor returns; after that its creator
 * changes the text and the animation. Cancel and Esc both end in the CancelClicked signal, and
 * hiding the window is left to the slot connected to it. Closing the window instead hides it here
 * and records that in the shared progress state. Setting the text processes pending events, so
 * other handlers can run before that call returns.
 */
#include "SimpleProgressForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ApplicationHint.h"
#include "ShowProgress.h"

TSimpleProgressForm::TSimpleProgressForm(QWidget* owner, TProgressAnimationKind animation,
                                         bool closable)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         (closable ? Qt::WindowCloseButtonHint : Qt::WindowType(0))) {
  setObjectName("SimpleProgressForm");
  setWindowTitle("Wait...");
  setCursor(Qt::WaitCursor);

  Animate1 = new TProgressAnimation(this);
  Animate1->setObjectName("Animate1");
  CAnimText = new QLabel(this);
  CAnimText->setObjectName("CAnimText");
  CAnimText->setAlignment(Qt::AlignCenter);
  CAnimText->setWordWrap(true);
  CAnimText->setMinimumHeight(50);
  CAnimText->setCursor(Qt::WaitCursor);
  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  Panel2->setFixedWidth(82);
  Panel2->setCursor(Qt::WaitCursor);
  Button1 = new QPushButton("Cancel", Panel2);
  Button1->setObjectName("Button1");
  Button1->setCursor(Qt::PointingHandCursor);

  auto* panelLayout = new QVBoxLayout(Panel2);
  panelLayout->setContentsMargins(0, 0, 4, 4);
  panelLayout->addStretch();
  panelLayout->addWidget(Button1, 0, Qt::AlignRight | Qt::AlignBottom);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Animate1);
  layout->addWidget(CAnimText, 1);
  layout->addWidget(Panel2);

  connect(Button1, &QPushButton::clicked, this, &TSimpleProgressForm::CancelClicked);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  // Esc goes through the button's click, so it takes the same path as the mouse.
  connect(escape, &QShortcut::activated, Button1, &QPushButton::click);

  resize(500, 50);
  adjustSize();
  // adjustSize may have narrowed the window to its size hint; the width goes back to at least 500,
  // while the height stays fitted to the content.
  resize(std::max(width(), 500), height());
  Animate1->SetAnimation(animation);
  // Centring uses the window's size, so it follows the last resize.
  CentreOverOwner();
  show();
}

void TSimpleProgressForm::SetAnimation(TProgressAnimationKind animation) {
  Animate1->SetAnimation(animation);
}

void TSimpleProgressForm::SetProgressText(const QString& text) {
  setCursor(Qt::WaitCursor);
  // Kept without the label's padding, because TShowProgress compares it with the current hint
  // before clearing that.
  FProgressText = text;
  TApplicationHint::Set(text);
  QCoreApplication::processEvents();
  CAnimText->setText("\n " + text + "\n ");
  // Paints at once, since a busy caller may not return to the event loop soon.
  CAnimText->repaint();
}

void TSimpleProgressForm::closeEvent(QCloseEvent* event) {
  hide();
  MarkProgressClosedByUser();
  event->accept();
}

void TSimpleProgressForm::CentreOverOwner() {
  QWidget* owner = parentWidget();
  if (!owner) return;
  const QRect frame = owner->frameGeometry();
  move(frame.center() - QPoint(width() / 2, height() / 2));
}
