#pragma once
// The VCL's application object, as far as the package asks it: the active form, the
// application's components by name (its top-level windows), and the help command that the
// host answers.
#include <QString>
#include <functional>

class QObject;
class QWidget;

class TApplication {
public:
  // The window that has the focus (QApplication's active window), or null.
  QWidget* ActiveForm() const;
  // The top-level window with that component name (exact case), or null.
  QWidget* FindComponent(const QString& name) const;

  // The host's help system: command and data as the VCL's Application->HelpCommand passes them.
  using THelpHandler = std::function<bool(int command, long data)>;
  void SetHelpHandler(THelpHandler handler) { FHelpHandler = std::move(handler); }
  bool HelpCommand(int command, long data) const {
    return FHelpHandler ? FHelpHandler(command, data) : false;
  }

private:
  THelpHandler FHelpHandler;
};

// The one application object of the process.
TApplication& Application();

// A named child of a component (VCL FindComponent on a form), searched among all its
// descendants; null when none.
QObject* FindChildComponent(QObject* owner, const QString& name);
