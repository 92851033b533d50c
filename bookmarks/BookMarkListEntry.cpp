/*
 * Builds a bookmark and gives the three-way order by which two of them count as the same one.
 */
#include "BookMarkListEntry.h"

#include <utility>

#include "SysUtils.h"

TBookMarkListEntry::TBookMarkListEntry(std::string file, std::int32_t line)
    : MarkFile(std::move(file)), MarkLine(line) {}

int CompareMarks(const std::string& fileA, std::int32_t lineA, const std::string& fileB,
                 std::int32_t lineB) {
  if (const int byFile = AnsiCompareText(fileA, fileB); byFile != 0) return byFile;
  // Comparing instead of subtracting cannot overflow, however far apart the lines are.
  return lineA < lineB ? -1 : lineA > lineB ? 1 : 0;
}
