/*
 * Answers the IDE's help commands from a merged collection of the IDE manual and the listed files.
 * Each command gathers the list anew, so a changed registry list takes effect at the next call.
 */
#include "IdeHelp.h"

#include "ExpertsHelpFile.h"
#include "HelpRegistration.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "StringList.h"

std::vector<std::string> TIdeHelp::Collections() {
  std::vector<std::string> files{HelpFileOfModule(OwnModuleFileName(), IdeManualName)};
  for (const std::string& file : ListedCollections()) files.push_back(file);
  return files;
}

std::vector<std::string> TIdeHelp::ListedCollections() {
  TStringList listed;
  try {
    TRegistry registry;
    if (registry.OpenKeyReadOnly(IdeHelpKey)) RegReadStrings(registry, "Collections", listed);
  } catch (const ERegistryException&) {
    // Drops whatever was read before the failure, so an unreadable list counts as empty and the
    // default collection is tried.
    listed.Clear();
  }
  if (listed.Count() > 0) return listed.Items();
  std::string file, title;
  if (DefaultHelpCollection(file, title)) return {file};
  return {};
}

// Storing an empty list does not turn the extra help off: ListedCollections then falls back to the
// default collection.
bool TIdeHelp::WriteListedCollections(const std::vector<std::string>& files) {
  TStringList listed;
  for (const std::string& file : files) listed.Add(file);
  try {
    TRegistry registry;
    if (!registry.OpenKey(IdeHelpKey, true) || !RegWriteStrings(registry, "Collections", listed)) return false;
    registry.CloseKey();
    return true;
  } catch (const ERegistryException&) {
    return false;
  }
}

bool TIdeHelp::HelpCommand(int command, const std::string& data) {
  FWindows.Forget();
  if (command != HELP_CONTENTS && command != HELP_KEY) return false;
  THelpCollection collection;
  if (!collection.OpenMerged(HelpCacheFolder() + "/ide-help.qhc", Collections())) return false;
  // An empty keyword must branch off here, because ShowLookup would take it as a request for the
  // first contents entry, which is what HELP_CONTENTS uses it for.
  if (command == HELP_KEY && data.empty()) return FWindows.ShowIndex(collection);
  return FWindows.ShowLookup(collection, command == HELP_CONTENTS ? std::string() : data);
}
