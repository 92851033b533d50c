#pragma once
// The stored form of a start folder's bookmarks in KLDExperts.ini:
//
//   [<start folder>.BookMarks]
//   12/src/unit1.cpp=12|  Label1->Caption = "x";
//
// The key is the line number followed at once by the file's path, the value the line number,
// "|" and the line's text. Reading takes the number from the value and the path from the key.
#include <cstdint>
#include <optional>
#include <string>

std::string BookmarkSection(const std::string& folder);
std::string BookmarkKey(const std::string& file, std::int32_t line);
std::string BookmarkValue(std::int32_t line, const std::string& text);

// Longest file part and text taken from a stored line.
inline constexpr std::size_t MaxStoredPath = 1000;
inline constexpr std::size_t MaxStoredText = 1000;

struct TStoredMark {
  std::string File;
  std::string Text;
  std::int32_t Line = 0;
};

// The line number of a value: the text before the first "|" (all of it without one), read as
// a decimal integer: leading blanks and a sign accepted, reading stops at the first character
// that is no digit, no digits give 0, and so does a number beyond 32 bits.
std::int32_t StoredLineNumber(const std::string& value);

// One stored key and value as a bookmark; nothing for a line below 1, and for a key that does
// not name a file as written (its digits are not the line's, an empty or over-long path, blanks
// around it), so that no path is cut or trimmed into another file's name.
std::optional<TStoredMark> ParseStoredMark(const std::string& key, const std::string& value);
