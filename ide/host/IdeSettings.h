#pragma once
// The IDE's settings that the host's option dialogs set and the package reads: under
// HKEY_LOCAL_MACHINE "\SOFTWARE\Borland\C++Builder\5.0" the install folder "RootDir" (only
// when set), under HKEY_CURRENT_USER "...\5.0\Editor\Options" "Editor Font" and "Tab Stops"
// (a whole number as text). The external editor lives beside them (ExternalEditor.h).
#include <string>

struct TIdeSettings {
  std::string RootDir;
  std::string EditorFont = "Courier";
  int TabStops = 8;
};

TIdeSettings ReadHostIdeSettings();
// Writes what changed; false when the store cannot be written.
bool WriteRootDir(const std::string& rootDir);
bool WriteEditorOptions(const std::string& font, int tabStops);
