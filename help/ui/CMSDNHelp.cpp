#include "CMSDNHelp.h"

#include "HelpRegistration.h"

TCMSDNHelp::TCMSDNHelp() { ReadCollection(); }

bool TCMSDNHelp::ReadCollection() {
  return ReadHelpRegistration(FFileName, FTitle);
}

bool TCMSDNHelp::LoadHtmlHelp() {
  // Opened anew each time: a changed .qch is registered again, a vanished one is noticed.
  if (!FHHCtrl) FHHCtrl = std::make_unique<THelpCollection>();
  return !FFileName.empty() && FHHCtrl->Open(FFileName);
}

bool TCMSDNHelp::ShowKeyword(const std::string& word) {
  if (!Available()) ReadCollection();
  if (!Available()) return false;  // an empty path is never opened
  if (!LoadHtmlHelp()) return false;
  return FLastWindow.ShowLookup(*FHHCtrl, word);
}

bool TCMSDNHelp::ShowHelpFile(const std::string& path) {
  THelpCollection collection;
  if (!collection.Open(path)) {
    FLastWindow.Forget();
    return false;
  }
  return FLastWindow.ShowLookup(collection, std::string());
}

