#pragma once
// What counts as a name in the text form. The parser and the writer share these rules, so
// that every name the writer lets through reads back.
#include <string_view>

// Letters, digits and _, not starting with a digit; bytes above 127 count as letters, so
// UTF-8 names pass through unchanged.
inline bool IsIdentStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
inline bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// keyword in lower case; name in any case.
inline bool SameKeyword(std::string_view name, std::string_view keyword) {
  if (name.size() != keyword.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if ((name[i] >= 'A' && name[i] <= 'Z' ? name[i] | 0x20 : name[i]) != keyword[i]) return false;
  return true;
}
