#pragma once
// The IDE's help as the application's help command gives it: contents (HELP_CONTENTS) and a
// keyword lookup (HELP_KEY) in one collection of our own, ide-help.qhc in the configuration
// folder's help/, made of the host's manual (TarnwickIDE.qch) and the .qch files listed under
// HKEY_CURRENT_USER "\SOFTWARE\Borland\C++Builder\5.0\Help" "Collections" (a string list;
// none listed: the default collection, the C++ reference).
#include <string>
#include <vector>

#include "Application.h"
#include "HelpWindows.h"

inline constexpr const char* IdeHelpKey = "\\SOFTWARE\\Borland\\C++Builder\\5.0\\Help";

class TIdeHelp {
public:
  // Runs a help command: HELP_CONTENTS the contents' start, HELP_KEY the word's topics (an
  // empty word: the whole index). False when it shows nothing (no collection, an unknown
  // command).
  bool HelpCommand(int command, const std::string& data);
  // The manual, then the listed collections.
  static std::vector<std::string> Collections();
  // What "Customize..." lists: the stored list, or the default collection.
  static std::vector<std::string> ListedCollections();
  // Stores the list "Customize..." closed with; false when the store cannot be written.
  static bool WriteListedCollections(const std::vector<std::string>& files);
  THelpWindow* LastWindow() const { return FWindows.LastWindow(); }

private:
  THelpWindows FWindows;
};
