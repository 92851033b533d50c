#pragma once
// One bookmark: a line of a file, with the line's text as last seen.
#include <cstdint>
#include <string>

struct TBookMarkListEntry {
  // The file's name is kept as given: a name with blanks at its ends is another file than the
  // one without them, never trimmed into it.
  TBookMarkListEntry(std::string file, std::int32_t line);

  std::string MarkFile;
  std::string MarkText;  // bytes in the file's own encoding
  std::int32_t MarkLine;  // one-based
};

// The list's order: by file ignoring letter case, then by line. Equal means the same bookmark.
int CompareMarks(const std::string& fileA, std::int32_t lineA, const std::string& fileB,
                 std::int32_t lineB);
inline int CompareMarks(const TBookMarkListEntry& a, const TBookMarkListEntry& b) {
  return CompareMarks(a.MarkFile, a.MarkLine, b.MarkFile, b.MarkLine);
}
