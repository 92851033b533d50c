/*
 * Sends the application's help commands to FHelp while a THostHelp exists, and looks up the word
 * at a buffer's caret.
 */
#include "HostHelp.h"

#include "Application.h"
#include "EditBuffer.h"
#include "HostServices.h"
#include "IdeHost.h"  // the services hold the host weakly: its type must be complete
#include "WordAtPosition.h"

THostHelp::THostHelp() {
  Application().SetHelpHandler(
      [this](int command, const std::string& data) { return FHelp.HelpCommand(command, data); });
}

// The handler captures this, so it must not outlive the object.
THostHelp::~THostHelp() { Application().SetHelpHandler(nullptr); }

bool THostHelp::KeywordSearch(TEditBuffer* buffer) {
  std::string word;
  if (buffer) {
    TIntfPtr<IOTAEditPosition> position(new TEditPositionImpl(buffer));
    word = WordAtPosition(*position);
  }
  return HelpCommand(HELP_KEY, word);
}
