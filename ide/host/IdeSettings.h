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
// At the host's start, as an IDE install leaves them: the machine key (where the package finds
// the IDE's settings), and the editor options when "Tab Stops" is not set, so the package's
// viewer and the host's editors expand tabs alike (the package reads 4 when it is missing,
// the host's editors use 8). A store that cannot be written leaves things as they are.
void EnsureIdeSettings();
// Writes what changed; false when the store cannot be written.
bool WriteRootDir(const std::string& rootDir);
bool WriteEditorOptions(const std::string& font, int tabStops);
