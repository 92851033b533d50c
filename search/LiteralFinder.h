#pragma once
// Finds a literal byte pattern in a byte range, exactly or with ASCII case folding (A to Z equal
// a to z, every other byte only itself). The scan tests two of the pattern's rarest bytes on 16
// positions at once and compares the whole pattern only where both fit.
#include <cstddef>
#include <string>

class TLiteralFinder {
public:
  void Prepare(const std::string& pattern, bool ignoreCase);
  std::size_t Length() const { return FLength; }

  // The first start in [from, startEnd) at which the whole pattern lies within dataEnd and
  // matches; nullptr when there is none (always for an empty pattern).
  const unsigned char* Find(const unsigned char* from, const unsigned char* startEnd,
                            const unsigned char* dataEnd) const;

private:
  bool MatchesAt(const unsigned char* at) const;

  // Pattern byte k matches file byte c when (c | FOrMask[k]) == FValue[k]: the mask is 0x20 for a
  // folded letter (FValue holds its lower case), 0 otherwise.
  std::string FValue;
  std::string FOrMask;
  std::size_t FLength = 0;
  bool FFolds = false;  // some byte is a folded letter
  std::size_t FRare1 = 0;
  std::size_t FRare2 = 0;
};

// The number of line feeds (byte 10) in [begin, end).
std::size_t CountLineFeeds(const unsigned char* begin, const unsigned char* end);
