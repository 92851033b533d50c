#pragma once
// The packages the host loads at start: the values of HKEY_CURRENT_USER
// "\SOFTWARE\Borland\C++Builder\5.0\Known Packages" (value name: the shared object's path;
// data: its description). The first start, finding no such key, adds the package given.
#include <string>
#include <vector>

inline constexpr const char* KnownPackagesKey = "\\SOFTWARE\\Borland\\C++Builder\\5.0\\Known Packages";

// The paths in the key's value order; adds defaultPackage (with its description) first when
// the key is missing. Empty when the registry cannot be read.
std::vector<std::string> KnownPackages(const std::string& defaultPackage,
                                       const std::string& defaultDescription);
