/*
 * Lists the package paths stored as value names under one user key, seeding a missing key with the
 * default package first.
 */
#include "KnownPackages.h"

#include "Registry.h"
#include "StringList.h"

std::vector<std::string> KnownPackages(const std::string& defaultPackage,
                                       const std::string& defaultDescription) {
  std::vector<std::string> packages;
  try {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.KeyExists(KnownPackagesKey) && !defaultPackage.empty()) {
      if (registry.OpenKey(KnownPackagesKey, true)) {
        registry.WriteString(defaultPackage, defaultDescription);
        registry.CloseKey();
      }
    }
    if (!registry.OpenKeyReadOnly(KnownPackagesKey)) return packages;
    TStringList names;
    registry.GetValueNames(names);
    for (int i = 0; i < names.Count(); ++i) packages.push_back(names[i]);
  } catch (const ERegistryException&) {
    // A store that cannot be written: the packages found so far.
  }
  // Also reached after an exception. A key that exists but has no values still yields the default
  // package, for this call only, as nothing is written.
  if (packages.empty() && !defaultPackage.empty()) packages.push_back(defaultPackage);
  return packages;
}
