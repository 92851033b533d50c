#pragma once
// The help expert: "&MSDN Help" (or the collection's title) with Alt+F1 after the Help menu's
// customize item, between two separators; its command looks the word at the IDE code editor's
// cursor up in the developer help collection. Registered only while a collection is installed.
#include <QString>
#include <string>

#include "CMSDNHelp.h"
#include "IDEMenuExpert.h"

// The command's caption: "&MSDN Help" from the unit's start to its stop, or "&" and the
// collection's title once an expert has read one.
extern QString MSDNHelpCaption;
void CMSDNHelpExpertUnitStart();
void CMSDNHelpExpertUnitStop();

class TCMSDNHelpExpert : public TKLD_IDEMenuExpert {
public:
  TCMSDNHelpExpert();

  std::string GetName() override { return "KLD BCB MSDN Help"; }
  int GetState() override { return FHelpLookup.Available() ? esEnabled : 0; }
  std::string GetIDString() override { return "KLD.BCB_MSDN_HELP_EXPERT"; }
  // Help on the word at the IDE editor's cursor; any error becomes the expert's error box.
  void Execute() override;

  TCMSDNHelp& HelpLookup() { return FHelpLookup; }

private:
  // Declared first: the lookup is read before the base's command is installed with its
  // title, and it is destroyed after the expert's own body.
  TCMSDNHelp FHelpLookup;
};

// The word at the cursor of the IDE's code editor when one is the active form; empty
// otherwise. The user's caret is where it was afterwards.
std::string WordAtIdeEditorCursor();

// The unit's Register: hands the expert to the host while a collection is installed, else
// destroys it at once.
void RegisterCMSDNHelpExpert();
