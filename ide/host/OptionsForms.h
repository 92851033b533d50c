#pragma once
// The host's option dialogs: Tools > Editor Options (font, tab width) and Tools >
// Environment Options (the C++Builder install folder, the external editor and its arguments).
#include <QDialog>

class QFontComboBox;
class QLineEdit;
class QSpinBox;

class TEditorOptionsForm : public QDialog {
  Q_OBJECT
public:
  explicit TEditorOptionsForm(QWidget* owner = nullptr);
  QFontComboBox* FontBox = nullptr;
  QSpinBox* TabStops = nullptr;
};

class TEnvironmentOptionsForm : public QDialog {
  Q_OBJECT
public:
  explicit TEnvironmentOptionsForm(QWidget* owner = nullptr);
  QLineEdit* RootDir = nullptr;
  QLineEdit* EditorProgram = nullptr;
  QLineEdit* EditorArguments = nullptr;
};

// Runs a dialog through the dialog runner; with OK stores what it shows. False when the
// store could not be written (the user was told).
bool RunEditorOptions(QWidget* owner);
bool RunEnvironmentOptions(QWidget* owner);
