#pragma once
// The host's main window "AppBuilder": its menu bar carries the IDE's main menu.
#include <QMainWindow>

class TAppBuilderForm : public QMainWindow {
  Q_OBJECT
public:
  TAppBuilderForm();
};
