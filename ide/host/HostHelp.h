#pragma once
// The host's help: the IDE help (TIdeHelp) as the application's help command for the
// host's run, so the package's "BCB Help" and "Current word Help" reach it; and what the
// Help menu's Contents and Keyword Search show.
#include <string>

#include "IdeHelp.h"

class TEditBuffer;

class THostHelp {
public:
  THostHelp();   // sets the application's help handler
  ~THostHelp();  // clears it; the help windows close
  THostHelp(const THostHelp&) = delete;
  THostHelp& operator=(const THostHelp&) = delete;

  bool HelpCommand(int command, const std::string& data) { return FHelp.HelpCommand(command, data); }
  // Help > Contents: the start of the contents.
  bool ShowContents() { return HelpCommand(HELP_CONTENTS, std::string()); }
  // Help > Keyword Search: the word at the editor's cursor (the caret stays where it is);
  // without a buffer or a word there, the index.
  bool KeywordSearch(TEditBuffer* buffer);
  THelpWindow* LastWindow() const { return FHelp.LastWindow(); }

private:
  TIdeHelp FHelp;
};
