/*
 * Wraps TRegistry's throwing reads and writes in functions that return a bool, and builds string
 * lists from them. The list functions go through the single-value functions, so both sides share
 * the same value names and error handling. The caller must have opened a key first, since without
 * one reads give the default and writes give false.
 */
#include "RegistryHelpers.h"

#include "Registry.h"
#include "StringList.h"

std::string RegValueName(const std::string& name, const std::string& suffix) {
  return name + "_" + suffix;
}

std::string RegItemName(const std::string& name, int index) {
  return name + "_Value_" + std::to_string(index);
}

// True means the registry accepted the value as a pending change; saving it to the file happens
// later and can still fail.
bool RegWriteInteger(TRegistry& registry, const std::string& name, int value) {
  try {
    registry.WriteInteger(name, value);
    return true;
  } catch (const ERegistryException&) {
    return false;
  }
}

bool RegReadInteger(TRegistry& registry, const std::string& name, int& value, int defaultValue) {
  value = defaultValue;
  try {
    if (!registry.ValueExists(name)) return false;
    value = registry.ReadInteger(name);
    return true;
  } catch (const ERegistryException&) {
    value = defaultValue;
    return false;
  }
}

bool RegWriteString(TRegistry& registry, const std::string& name, const std::string& value) {
  try {
    registry.WriteString(name, value);
    return true;
  } catch (const ERegistryException&) {
    return false;
  }
}

bool RegReadString(TRegistry& registry, const std::string& name, std::string& value,
                   const std::string& defaultValue) {
  value = defaultValue;
  try {
    // ReadString returns an empty string for a missing value, so without this check the default
    // would be lost and the result would be true.
    if (!registry.ValueExists(name)) return false;
    value = registry.ReadString(name);
    return true;
  } catch (const ERegistryException&) {
    value = defaultValue;
    return false;
  }
}

bool RegReadStrings(TRegistry& registry, const std::string& name, TStringList& list) {
  list.Clear();
  int count = 0;
  if (!RegReadInteger(registry, RegValueName(name, "Count"), count, 0)) return false;
  // A count of zero or less skips the loop and gives an empty list with a true result.
  for (int i = 0; i < count; ++i) {
    std::string text;
    if (!RegReadString(registry, RegItemName(name, i), text, "")) return false;
    list.Append(text);
  }
  return true;
}

// Stops at the first refused write, leaving earlier ones pending.
bool RegWriteStrings(TRegistry& registry, const std::string& name, const TStringList& list) {
  bool written = RegWriteInteger(registry, RegValueName(name, "Count"), list.Count());
  for (int i = 0; written && i < list.Count(); ++i)
    written = RegWriteString(registry, RegItemName(name, i), list[i]);
  return written;
}
