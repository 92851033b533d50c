/*
 * Finds a text in one file, match by match, and keeps a byte cursor and a line count in step.
 * StartSearchAt resets both, opens the file read-only and returns the first match; SearchNext goes
 * on from FCursor. SkipRestOfLine moves to the next line, and CopyLine copies the line at
 * FLineStart, so it must come before the skip to get the match's line. All three check LostView
 * after reading, so that nothing read from a file that shrank is passed on.
 */
#include "FileSearch.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>

// Bytes from 0x80 up do not count, so a UTF-8 letter outside ASCII next to a match acts as a word
// boundary.
bool IsWordChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

TCFileSearch::~TCFileSearch() { CloseMapping(); }

std::int64_t TCFileSearch::StartSearch(const std::string& fileName, const std::string& pattern,
                                       int flags) {
  return StartSearchAt(AT_FDCWD, fileName, pattern, flags);
}

std::int64_t TCFileSearch::StartSearchAt(int folderHandle, const std::string& name,
                                         const std::string& pattern, int flags) {
  FCursor = 0;
  FLineNo = 0;
  FLineStart = 0;
  FLinesCountedTo = 0;
  FSearchFlags = flags;
  // A failed open gives the same -1 as no match, and FBytes is then null, so later SearchNext
  // calls return -1 too.
  if (!OpenMappingAt(folderHandle, name, true)) return -1;
  SetPattern(pattern, (flags & ffIgnoreCase) != 0);
  return SearchNext();
}

void TCFileSearch::SetPattern(const std::string& pattern, bool ignoreCase) {
  // The pattern ends at its first CR, LF or zero byte: "ab\ncd" searches for "ab". The length 3 is
  // needed to get the zero byte into the set.
  const std::size_t end = pattern.find_first_of(std::string("\r\n\0", 3));
  const std::size_t length = end == std::string::npos ? pattern.size() : end;
  // The walk searches every file for the same text: prepare the scan only when it changes.
  if (length == FPattern.size() && ignoreCase == FPatternFolded &&
      pattern.compare(0, length, FPattern) == 0)
    return;
  FPattern.assign(pattern, 0, length);
  FPatternLen = length;
  FPatternFolded = ignoreCase;
  FFinder.Prepare(FPattern, ignoreCase);
}

bool TCFileSearch::LostView() {
  if (!ViewFaulted()) return false;
  // Closing clears FBytes, which ends this search for good.
  CloseMapping();
  return true;
}

std::int64_t TCFileSearch::SearchNext() {
  if (FPatternLen == 0 || !FBytes) return -1;
  const std::int64_t result = ScanForMatch();
  return LostView() ? -1 : result;
}

std::int64_t TCFileSearch::ScanForMatch() {
  for (;;) {
    const unsigned char* at = FindFromCursor();
    if (!at) return -1;
    const auto start = static_cast<std::uint64_t>(at - FBytes);
    if ((FSearchFlags & ffWholeWords) && !IsWholeWordAt(start)) {
      // Moves on by one byte because the next match may overlap the rejected one: in "xa a a" the
      // whole-word "a a" at 3 begins inside the rejected one at 1.
      FCursor = start + 1;
      continue;
    }
    FCursor = start + FPatternLen;
    CountLinesTo(start);
    return static_cast<std::int64_t>(start);
  }
}

// Scans from FCursor in slices, so a cancel request is seen within CancelCheckBytes.
const unsigned char* TCFileSearch::FindFromCursor() {
  const unsigned char* dataEnd = FBytes + FFileSize;
  while (FCursor < FFileSize) {
    // A cancelled scan looks like one that found nothing: SearchNext returns -1.
    if (Cancelled()) return nullptr;
    const std::uint64_t sliceEnd = FFileSize - FCursor > CancelCheckBytes ? FCursor + CancelCheckBytes
                                                                          : FFileSize;
    // The finder also gets the end of the data, as a match may start in this slice and run past
    // it.
    if (const unsigned char* at = FFinder.Find(FBytes + FCursor, FBytes + sliceEnd, dataEnd)) return at;
    FCursor = sliceEnd;
  }
  return nullptr;
}

bool TCFileSearch::IsWholeWordAt(std::uint64_t start) const {
  if (start > 0 && IsWordChar(FBytes[start - 1])) return false;
  const std::uint64_t end = start + FPatternLen;
  return end >= FFileSize || !IsWordChar(FBytes[end]);
}

void TCFileSearch::CountLinesTo(std::uint64_t offset) {
  if (offset <= FLinesCountedTo) return;
  const unsigned char* from = FBytes + FLinesCountedTo;
  const unsigned char* to = FBytes + offset;
  // Only bytes not counted before are scanned. The + 1 adds the last line feed itself: in
  // "a\nb\nc" with offset 4 it is at 3, one more lies before it, so FLineNo grows by 2 and
  // FLineStart is 4.
  if (const void* last = memrchr(from, '\n', static_cast<std::size_t>(to - from))) {
    const auto* lastLineFeed = static_cast<const unsigned char*>(last);
    FLineNo += static_cast<std::int64_t>(CountLineFeeds(from, lastLineFeed) + 1);
    FLineStart = static_cast<std::uint64_t>(lastLineFeed + 1 - FBytes);
  }
  FLinesCountedTo = offset;
}

void TCFileSearch::SkipRestOfLine() {
  if (!FBytes) return;
  SkipToNextLine();
  LostView();
}

// The bytes between the last match and FCursor hold no line feed (a match holds none), so the
// lines stay counted when the cursor moves just past the next one.
void TCFileSearch::SkipToNextLine() {
  CountLinesTo(FCursor);
  while (FCursor < FFileSize) {
    if (Cancelled()) return;
    const std::uint64_t sliceEnd = FFileSize - FCursor > CancelCheckBytes ? FCursor + CancelCheckBytes
                                                                          : FFileSize;
    const void* lineFeed = std::memchr(FBytes + FCursor, '\n', sliceEnd - FCursor);
    if (lineFeed) {
      FCursor = static_cast<std::uint64_t>(static_cast<const unsigned char*>(lineFeed) + 1 - FBytes);
      FLineNo += 1;
      FLineStart = FCursor;
      FLinesCountedTo = FCursor;
      return;
    }
    // With no line feed left, the cursor ends at the file's end and the next SearchNext returns
    // -1.
    FCursor = sliceEnd;
    FLinesCountedTo = FCursor;
  }
}

char* TCFileSearch::CopyLine(char* buffer, std::size_t size) {
  if (size == 0) return buffer;
  buffer[0] = '\0';
  if (!FBytes) return buffer;
  CopyLineText(buffer, size);
  if (LostView()) buffer[0] = '\0';
  return buffer;
}

void TCFileSearch::CopyLineText(char* buffer, std::size_t size) const {
  const unsigned char* line = FBytes + FLineStart;
  // One byte is kept for the closing zero.
  std::size_t length = std::min<std::uint64_t>(size - 1, FFileSize - FLineStart);
  if (const void* lineFeed = std::memchr(line, '\n', length))
    length = static_cast<std::size_t>(static_cast<const unsigned char*>(lineFeed) - line);
  if (const void* carriageReturn = std::memchr(line, '\r', length))
    length = static_cast<std::size_t>(static_cast<const unsigned char*>(carriageReturn) - line);
  std::memcpy(buffer, line, length);
  buffer[length] = '\0';
}
