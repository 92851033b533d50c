/*
 * Scans a text held in memory with one forward cursor and lists the matches with their line,
 * position and line text. AllMatches does the scan, with flag bit 1 ignoring case and bit 2 asking
 * for whole words; LineHits thins its result to one hit a line.
 */
#pragma once
// The search rules written out byte by byte, as plainly as possible, to check the fast engine.
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

struct TRefHit {
  std::int64_t Line = 0;
  std::int64_t Offset = 0;
  std::string Text;
  bool operator==(const TRefHit& other) const {
    return std::tie(Line, Offset, Text) == std::tie(other.Line, other.Offset, other.Text);
  }
};

inline void PrintTo(const TRefHit& hit, std::ostream* out) {
  *out << "{line " << hit.Line << ", offset " << hit.Offset << ", \"" << hit.Text << "\"}";
}

namespace reference {

inline unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

inline bool IsWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The line from lineStart up to CR, LF, the end or 127 bytes, read as a zero-terminated text.
inline std::string LineText(const std::string& data, std::size_t lineStart) {
  std::string text;
  for (std::size_t at = lineStart; at < data.size() && text.size() < 127; ++at) {
    if (data[at] == '\r' || data[at] == '\n') break;
    text.push_back(data[at]);
  }
  // The cut at a zero byte comes after the 127-byte limit, so bytes behind the zero still use up
  // that limit.
  return text.substr(0, text.find('\0'));
}

// Every match SearchNext gives, in order.
inline std::vector<TRefHit> AllMatches(const std::string& data, std::string pattern, int flags) {
  pattern = pattern.substr(0, pattern.find_first_of(std::string("\r\n\0", 3)));
  std::vector<TRefHit> hits;
  // An empty pattern would match without moving the cursor, and the scan would never end.
  if (pattern.empty()) return hits;
  const bool ignoreCase = flags & 1, wholeWords = flags & 2;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(data[at]); };
  const auto same = [&](unsigned char a, unsigned char b) {
    return ignoreCase ? Fold(a) == Fold(b) : a == b;
  };
  const auto first = static_cast<unsigned char>(pattern[0]);
  std::size_t cursor = 0, lineStart = 0;
  std::int64_t line = 0;
  while (cursor < data.size()) {
    const unsigned char c = byte(cursor);
    if (c == '\n') {
      ++line;
      lineStart = ++cursor;
      continue;
    }
    // Looser than same(): '@' and '`' also pass as equal here, and the full comparison below sorts
    // them out.
    const bool candidate = ignoreCase ? (c & ~32) == (first & ~32) : c == first;
    if (candidate) {
      std::size_t k = 0;
      while (k < pattern.size() && cursor + k < data.size() &&
             same(byte(cursor + k), static_cast<unsigned char>(pattern[k])))
        ++k;
      if (k == pattern.size()) {
        const std::size_t start = cursor, end = start + k;
        const bool rejected = wholeWords && ((start > 0 && IsWordByte(byte(start - 1))) ||
                                             (end < data.size() && IsWordByte(byte(end))));
        if (rejected) {
          // Moves one byte only, as an overlapping match may still qualify: "a.a" in "xa.a.a" is
          // rejected at 1 and accepted at 3.
          cursor = start + 1;
          continue;
        }
        hits.push_back({line, static_cast<std::int64_t>(start), LineText(data, lineStart)});
        // Accepted matches don't overlap: "aa" in "aaaa" gives offsets 0 and 2. The jump can't
        // skip a line end, since the pattern was cut before any.
        cursor = end;
        continue;
      }
    }
    ++cursor;
  }
  return hits;
}

// The hits the walk reports: the first match of every line.
inline std::vector<TRefHit> LineHits(const std::string& data, const std::string& pattern, int flags) {
  std::vector<TRefHit> hits;
  for (const TRefHit& hit : AllMatches(data, pattern, flags))
    if (hits.empty() || hits.back().Line != hit.Line) hits.push_back(hit);
  return hits;
}

}  // namespace reference
