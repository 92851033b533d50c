#include "AppBuilderForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

TAppBuilderForm::TAppBuilderForm() {
  setObjectName("AppBuilder");
  setWindowTitle("Tarnwick IDE");
  resize(900, 90);
  menuBar()->setObjectName("MainMenu1");
  // A menu bar that stays in the window on every desktop: the package's items live in it.
  menuBar()->setNativeMenuBar(false);
  auto* hint = new QLabel("Open a file with File > Open, or pick a command of the menus.", this);
  hint->setObjectName("AppBuilderHint");
  hint->setMargin(8);
  setCentralWidget(hint);
}

void TAppBuilderForm::closeEvent(QCloseEvent* event) {
  if (OnCloseQuery && !OnCloseQuery()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  if (OnClosed) OnClosed();
}
