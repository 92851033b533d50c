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

protected:
  void closeEvent(QCloseEvent* event) override;
};
