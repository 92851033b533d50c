/*
 * Turns a bookmark into an ini section name, key and value, and reads such a pair back. Reading
 * takes the line from the value first, then uses its digits to tell where the path starts in the
 * key.
 */
#include "BookmarkStore.h"

#include <cctype>
#include <limits>

#include "SysUtils.h"

std::string BookmarkSection(const std::string& folder) { return folder + ".BookMarks"; }

std::string BookmarkKey(const std::string& file, std::int32_t line) {
  return std::to_string(line) + file;
}

std::string BookmarkValue(std::int32_t line, const std::string& text) {
  return std::to_string(line) + "|" + text;
}

std::int32_t StoredLineNumber(const std::string& value) {
  const std::string number = value.substr(0, value.find('|'));
  std::size_t i = 0;
  while (i < number.size() && number[i] == ' ') ++i;
  bool negative = false;
  if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
  std::int64_t result = 0;
  for (; i < number.size() && std::isdigit(static_cast<unsigned char>(number[i])); ++i) {
    result = result * 10 + (number[i] - '0');
    // Tested after every digit, so the 64-bit result cannot overflow on a long run of digits.
    if (result > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  return static_cast<std::int32_t>(negative ? -result : result);
}

std::optional<TStoredMark> ParseStoredMark(const std::string& key, const std::string& value) {
  TStoredMark mark;
  mark.Line = StoredLineNumber(value);
  if (mark.Line < 1) return std::nullopt;
  const std::string digits = std::to_string(mark.Line);
  if (key.compare(0, digits.size(), digits) != 0) return std::nullopt;
  mark.File = key.substr(digits.size());
  if (mark.File.empty() || mark.File.size() > MaxStoredPath || Trim(mark.File) != mark.File)
    return std::nullopt;
  const std::size_t bar = value.find('|');
  mark.Text = (bar == std::string::npos ? value : value.substr(bar + 1)).substr(0, MaxStoredText);
  return mark;
}
