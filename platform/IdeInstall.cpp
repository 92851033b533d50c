/*
 * Finds the place of the shared INI file. The folder ReadIdeRootDir takes from the machine-wide
 * registry can be passed on to DefaultExpertsIniPath, where empty text selects the configuration
 * folder. A caller has to handle nullopt first, as it stands for a missing key and not for an
 * empty folder.
 */
#include "IdeInstall.h"

#include "ConfigFolder.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "SettingsKeys.h"
#include "SysUtils.h"

std::string DefaultExpertsIniPath(const std::string& ideRootDir) {
  if (!ideRootDir.empty())
    return IncludeTrailingPathDelimiter(ideRootDir) + "Bin/" + SettingsKeys::ExpertsIniName;
  // No IDE install folder (the normal case here): the INI file lives with our settings.
  return IncludeTrailingPathDelimiter(ConfigFolder()) + SettingsKeys::ExpertsIniName;
}

std::optional<std::string> ReadIdeRootDir(const std::string& version) {
  TRegistry machine(HKEY_LOCAL_MACHINE);
  if (!machine.OpenKeyReadOnly(std::string(SettingsKeys::IdeKeyBase) + "\\" + version + "\\"))
    return std::nullopt;
  std::string rootDir;
  RegReadString(machine, SettingsKeys::IdeRootDirValue, rootDir, "");
  machine.CloseKey();
  return rootDir;
}
