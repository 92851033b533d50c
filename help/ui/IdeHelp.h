#pragma once
// The IDE's help as the application's help command gives it: contents (HELP_CONTENTS) and a
// keyword lookup (HELP_KEY) in one collection of our own, ide-help.qhc in the configuration
// folder's help/, made of the host's manual (TarnwickIDE.qch) and the .qch files listed under
// HKEY_CURRENT_USER "\SOFTWARE\Borland\C++Builder\5.0\Help" "Collections" (a string list;
// none listed: the default collection, the C++ reference).
#include <functional>
#include <string>
#include <vector>

#include "HelpWindows.h"

inline constexpr int HELP_CONTENTS = 3;
inline constexpr int HELP_KEY = 257;
inline constexpr const char* IdeHelpKey = "\\SOFTWARE\\Borland\\C++Builder\\5.0\\Help";

class TIdeHelp {
public:
  // Runs a help command; false when it shows nothing (no collection, an unknown command).
  bool HelpCommand(int command, const std::string& data);
  // The manual, then the listed collections.
  static std::vector<std::string> Collections();
  // What "Customize..." lists: the stored list, or the default collection.
  static std::vector<std::string> ListedCollections();
  THelpWindow* LastWindow() const { return FWindows.LastWindow(); }

private:
  THelpWindows FWindows;
};

// The host application's help command, set by an IDE host; empty in tarnwick alone, where the
// main window's own TIdeHelp answers.
using THostHelpCommand = std::function<bool(int command, const std::string& data)>;
THostHelpCommand& HostHelpCommand();
