#pragma once
// The developer help collection lookup: finds the registered collection (HelpRegistration.h)
// and shows it in our help window: at a keyword, at its first contents entry, or any other
// collection file. It shows no messages; every operation answers with a Boolean.
//
// It owns the help windows it opens and closes them when it is destroyed, so none outlives
// the code that shows it (a package is unloaded after its experts are gone).
#include <memory>
#include <string>

#include "HelpCollection.h"
#include "HelpWindows.h"

class TCMSDNHelp {
public:
  TCMSDNHelp();  // reads the registration
  TCMSDNHelp(const TCMSDNHelp&) = delete;
  TCMSDNHelp& operator=(const TCMSDNHelp&) = delete;

  bool Available() const { return !FFileName.empty(); }
  // Fills FFileName and FTitle from the registration (or the default collection).
  bool ReadCollection();
  // Opens FFileName's collection for lookups; false for a file that is no readable collection.
  bool LoadHtmlHelp();
  // The word's topics (one shown, several through "Topics Found", else the index filtered by
  // the word); an empty word shows the first contents entry.
  bool ShowKeyword(const std::string& word);
  // Opens a collection file at its first contents entry.
  bool ShowHelpFile(const std::string& path);

  THelpWindow* LastWindow() const { return FLastWindow.LastWindow(); }

  std::string FFileName;  // the collection file; empty while no collection is known
  std::string FTitle;     // the collection's title, for the menu caption

private:
  std::unique_ptr<THelpCollection> FHHCtrl;  // the opened collection of FFileName, or none
  THelpWindows FLastWindow;                  // the windows it opened and the last one shown
};
