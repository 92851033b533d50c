#pragma once
// Searches one file's bytes for a literal text, line by line.
//
// Rules: bytes are compared exactly, or with bit 0 of the flags only ASCII letters fold. With
// bit 1 an occurrence counts only when neither the byte before nor the byte after it is a word
// character (A-Z, a-z, 0-9, "_"); a rejected occurrence resumes the scan one byte after its
// start, an accepted match at its end. The pattern ends at its first CR, LF or zero byte, so no
// match spans a line feed.
#include <atomic>
#include <cstdint>
#include <string>

#include "FileMapping.h"
#include "FindFlags.h"
#include "LiteralFinder.h"

bool IsWordChar(unsigned char c);

class TCFileSearch : public TCFileMapping {
public:
  // Bytes scanned between two looks at the cancel flag.
  static constexpr std::uint64_t CancelCheckBytes = 64 * 1024;

  ~TCFileSearch() override;

  // Opens fileName and returns the offset of the first match, or -1 (also when the file cannot
  // be opened).
  std::int64_t StartSearch(const std::string& fileName, const std::string& pattern, int flags);
  // The same for the file name in the folder open as folderHandle (see OpenMappingAt).
  std::int64_t StartSearchAt(int folderHandle, const std::string& name, const std::string& pattern,
                             int flags);
  // The offset of the next match, or -1.
  std::int64_t SearchNext();
  // Copies the line of the last match into buffer: at most size - 1 bytes, ending before a CR
  // or LF, then a zero byte. Returns buffer.
  char* CopyLine(char* buffer, std::size_t size);
  // Moves on to the start of the line after the last match's, so the next match found is the
  // first one of a later line.
  void SkipRestOfLine();

  // Zero-based line, and offset of that line's first byte, of the last match.
  std::int64_t LineNo() const { return FLineNo; }
  std::uint64_t LineStart() const { return FLineStart; }

  // A flag the scan checks every CancelCheckBytes; once set, the searches return -1.
  void SetCancelFlag(const std::atomic<bool>* cancel) { FCancel = cancel; }
  bool Cancelled() const { return FCancel && FCancel->load(std::memory_order_relaxed); }

private:
  void SetPattern(const std::string& pattern, bool ignoreCase);
  std::int64_t ScanForMatch();
  const unsigned char* FindFromCursor();
  bool IsWholeWordAt(std::uint64_t start) const;
  void CountLinesTo(std::uint64_t offset);
  void SkipToNextLine();
  void CopyLineText(char* buffer, std::size_t size) const;
  // True, and the file closed, when the mapped file shrank during the last read.
  bool LostView();

  int FSearchFlags = 0;
  std::int64_t FLineNo = 0;
  std::uint64_t FLineStart = 0;
  // Line feeds are counted lazily, only up to a match: FLineNo counts those before this offset.
  std::uint64_t FLinesCountedTo = 0;
  std::string FPattern;  // the searcher's own copy, cut at the first line end
  std::size_t FPatternLen = 0;
  bool FPatternFolded = false;
  TLiteralFinder FFinder;
  const std::atomic<bool>* FCancel = nullptr;
};
