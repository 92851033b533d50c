#pragma once
// Single values and whole string lists in an open registry key. A registry error becomes a
// false result (and the default, for reads); other errors pass through.
//
// A string list stored under N is the integer N_Count and the strings N_Value_0, N_Value_1...
// Writing a shorter list leaves older entries beyond the new count in place; reading ignores
// them.
#include <string>

class TRegistry;
class TStringList;

std::string RegValueName(const std::string& name, const std::string& suffix);
std::string RegItemName(const std::string& name, int index);

bool RegWriteInteger(TRegistry& registry, const std::string& name, int value);
bool RegReadInteger(TRegistry& registry, const std::string& name, int& value, int defaultValue);
bool RegWriteString(TRegistry& registry, const std::string& name, const std::string& value);
bool RegReadString(TRegistry& registry, const std::string& name, std::string& value,
                   const std::string& defaultValue);

// Empties list, then appends the stored entries with the list's plain append (not a history
// list's add rule). False when the count cannot be read, or at the first entry that cannot;
// the entries read so far stay.
bool RegReadStrings(TRegistry& registry, const std::string& name, TStringList& list);
bool RegWriteStrings(TRegistry& registry, const std::string& name, const TStringList& list);
