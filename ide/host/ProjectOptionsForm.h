#pragma once
// Project > Options ("ProjectOptionsForm"): the active project's search paths, IncludePath and
// LibPath, in '/' form as the project gives them. A project in the make-file form shows them
// read-only with the reason.
#include <QDialog>

class QLabel;
class QLineEdit;
class THostProjects;

class TProjectOptionsForm : public QDialog {
  Q_OBJECT
public:
  TProjectOptionsForm(const THostProjects& projects, int index, QWidget* owner);
  QLineEdit* IncludePath = nullptr;
  QLineEdit* LibPath = nullptr;
  QLabel* ReadOnlyNote = nullptr;
};

// Runs the dialog for a project through the dialog runner; with OK sets the options that
// changed. A refusal is shown; false then, or when nothing was set.
bool RunProjectOptions(THostProjects& projects, int index, QWidget* owner);
