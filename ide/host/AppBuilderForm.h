#pragma once
// The host's main window "AppBuilder": its menu bar carries the IDE's main menu.
#include <QMainWindow>
#include <functional>

class TAppBuilderForm : public QMainWindow {
  Q_OBJECT
public:
  TAppBuilderForm();
  // Asked before the window closes (the host's exit); false keeps it open.
  std::function<bool()> OnCloseQuery;
  // Called once the window has closed: the IDE's run ends with its main window, whatever
  // other windows (editors, the package's) are still open.
  std::function<void()> OnClosed;

protected:
  void closeEvent(QCloseEvent* event) override;
};
