/*
 * Reads and writes the IDE's settings in the registry, the install folder under the machine key
 * and the editor options under the user key. Reading starts from the defaults in TIdeSettings and
 * replaces only the values that are present and usable. Registry exceptions stop here: the reader
 * returns what it has so far, the writers return false.
 */
#include "IdeSettings.h"

#include <cstdlib>

#include "ExternalEditor.h"
#include "Registry.h"

namespace {
const char* const MachineKey = "\\SOFTWARE\\Borland\\C++Builder\\5.0";
}  // namespace

TIdeSettings ReadHostIdeSettings() {
  TIdeSettings settings;
  try {
    TRegistry machine(HKEY_LOCAL_MACHINE);
    // The type is checked before reading, so a value stored as something other than a string
    // leaves the default in place.
    if (machine.OpenKeyReadOnly(MachineKey) && machine.GetDataType("RootDir") == TRegDataType::rdString)
      settings.RootDir = machine.ReadString("RootDir");
    TRegistry user(HKEY_CURRENT_USER);
    if (user.OpenKeyReadOnly(ExternalEditorKey)) {
      if (user.GetDataType("Editor Font") == TRegDataType::rdString)
        settings.EditorFont = user.ReadString("Editor Font");
      if (user.GetDataType("Tab Stops") == TRegDataType::rdString) {
        // atoi gives 0 for text that is no number, which the range check rejects: "4" gives 4,
        // while "abc" and "100" both leave 8.
        const int tabs = std::atoi(user.ReadString("Tab Stops").c_str());
        if (tabs > 0 && tabs <= 64) settings.TabStops = tabs;
      }
    }
  } catch (const ERegistryException&) {
    // Unreadable: the defaults.
  }
  return settings;
}

void EnsureIdeSettings() {
  try {
    TRegistry machine(HKEY_LOCAL_MACHINE);
    if (!machine.KeyExists(MachineKey) && machine.OpenKey(MachineKey, true)) machine.CloseKey();
    TRegistry user(HKEY_CURRENT_USER);
    const bool tabsSet = user.OpenKeyReadOnly(ExternalEditorKey) && user.ValueExists("Tab Stops");
    user.CloseKey();
    if (tabsSet) return;
  } catch (const ERegistryException&) {
    return;
  }
  // Reading first keeps a font that is already stored: with a font but no "Tab Stops", that same
  // font is written back along with 8.
  const TIdeSettings defaults = ReadHostIdeSettings();
  WriteEditorOptions(defaults.EditorFont, defaults.TabStops);
}

bool WriteRootDir(const std::string& rootDir) {
  try {
    TRegistry machine(HKEY_LOCAL_MACHINE);
    if (!machine.OpenKey(MachineKey, true)) return false;
    // The key always exists; the value only while a folder is set.
    if (rootDir.empty())
      machine.DeleteValue("RootDir");
    else
      machine.WriteString("RootDir", rootDir);
    machine.CloseKey();
    return true;
  } catch (const ERegistryException&) {
    return false;
  }
}

bool WriteEditorOptions(const std::string& font, int tabStops) {
  try {
    TRegistry user(HKEY_CURRENT_USER);
    if (!user.OpenKey(ExternalEditorKey, true)) return false;
    user.WriteString("Editor Font", font);
    user.WriteString("Tab Stops", std::to_string(tabStops));
    user.CloseKey();
    return true;
  } catch (const ERegistryException&) {
    return false;
  }
}
