#pragma once
// The VCL's application object, as far as the package asks it: the active form, the
// application's components by name (its top-level windows), and the help command that the
// host answers.
#include <QString>
#include <functional>
#include <string>

class QObject;
class QWidget;

// The Windows help commands the application's help command takes.
inline constexpr int HELP_CONTENTS = 3;
inline constexpr int HELP_KEY = 257;

class TApplication {
public:
  // The window that has the focus (QApplication's active window), or null.
  QWidget* ActiveForm() const;
  // The top-level window with that component name (exact case), or null.
  QWidget* FindComponent(const QString& name) const;

  // The host's help system, set by an IDE host for its run: the command as the VCL's
  // Application->HelpCommand takes it, its data as text (HELP_KEY's keyword; empty for
  // HELP_CONTENTS). Without a handler the command shows nothing.
  using THelpHandler = std::function<bool(int command, const std::string& data)>;
  void SetHelpHandler(THelpHandler handler) { FHelpHandler = std::move(handler); }
  bool HasHelpHandler() const { return static_cast<bool>(FHelpHandler); }
  bool HelpCommand(int command, const std::string& data) const {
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
