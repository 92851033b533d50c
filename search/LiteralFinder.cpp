/*
 * Turns a literal pattern into per-byte values and masks once, then uses them to search byte
 * ranges; a separate function counts line feeds. Prepare also picks the two pattern positions with
 * the lowest frequency ranks. Find tests only those two at each start and hands the survivors to
 * MatchesAt. Find and MatchesAt only read what Prepare stored, so a new pattern or case rule needs
 * a new Prepare first. With SSE2, blocks of 16 are handled at once and plain loops finish the
 * tail; without it, those loops do all the work with the same result.
 */
#include "LiteralFinder.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How common each byte is in C, C++ and Pascal sources (0 rarest, 255 most common), measured
// on a large tree of headers. Used only to pick the bytes the scan tests first.
constexpr unsigned char ByteFrequencyRank[256] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   200, 245, 9,   155, 10,  11,  12,
    13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,
    255, 165, 184, 210, 159, 163, 180, 174, 232, 233, 237, 166, 222, 214, 203, 221,
    216, 204, 195, 190, 183, 194, 185, 175, 182, 193, 198, 211, 189, 192, 188, 162,
    172, 227, 202, 228, 217, 240, 208, 207, 196, 230, 171, 199, 229, 215, 234, 225,
    231, 179, 224, 243, 235, 206, 201, 178, 205, 191, 168, 170, 177, 169, 160, 253,
    164, 246, 213, 244, 242, 254, 238, 219, 226, 249, 173, 220, 241, 223, 251, 247,
    239, 176, 248, 250, 252, 236, 212, 197, 209, 218, 181, 187, 167, 186, 161, 29,
    154, 143, 125, 107, 108, 109, 151, 137, 123, 110, 30,  31,  32,  33,  97,  34,
    111, 124, 150, 138, 153, 35,  36,  126, 132, 145, 37,  38,  144, 146, 112, 134,
    113, 39,  40,  41,  148, 98,  42,  139, 135, 156, 43,  120, 99,  121, 100, 101,
    127, 129, 141, 102, 114, 44,  149, 115, 130, 103, 104, 116, 142, 105, 122, 106,
    45,  46,  158, 152, 117, 47,  48,  49,  118, 50,  51,  52,  53,  54,  136, 147,
    133, 131, 55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,
    69,  140, 157, 70,  119, 71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,
    128, 82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,
};

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void TLiteralFinder::Prepare(const std::string& pattern, bool ignoreCase) {
  FLength = pattern.size();
  FValue.assign(FLength, '\0');
  FOrMask.assign(FLength, '\0');
  FFolds = false;
  // 256 lies above every rank, so the first byte always takes FRare1 and a second one always gets
  // a place.
  int rank[2] = {256, 256};  // of FRare1, FRare2
  FRare1 = FRare2 = 0;
  for (std::size_t k = 0; k < FLength; ++k) {
    const auto c = static_cast<unsigned char>(pattern[k]);
    const bool folds = ignoreCase && IsAsciiLetter(c);
    // Only letters may fold: setting bit 0x20 would also make "@" (0x40) equal to "`" (0x60).
    FValue[k] = static_cast<char>(folds ? (c | 0x20) : c);
    FOrMask[k] = static_cast<char>(folds ? 0x20 : 0);
    FFolds = FFolds || folds;
    // A folded letter is as common as its two cases together: take the commoner one's rank.
    int r = ByteFrequencyRank[c];
    if (folds) r = std::max<int>(ByteFrequencyRank[c & ~0x20], ByteFrequencyRank[c | 0x20]);
    // The former rarest moves down to second place. Ranks 223, 246, 209 in turn end with FRare1 =
    // 2 and FRare2 = 0. On equal ranks the earlier position stays, and the two positions differ in
    // any pattern of two or more bytes.
    if (r < rank[0]) {
      rank[1] = rank[0];
      FRare2 = FRare1;
      rank[0] = r;
      FRare1 = k;
    } else if (r < rank[1]) {
      rank[1] = r;
      FRare2 = k;
    }
  }
  if (FLength < 2) FRare2 = FRare1;
}

// Reads FLength bytes from at, so the caller must have checked that they lie within the data.
bool TLiteralFinder::MatchesAt(const unsigned char* at) const {
  if (!FFolds) return std::memcmp(at, FValue.data(), FLength) == 0;
  const auto* value = reinterpret_cast<const unsigned char*>(FValue.data());
  const auto* orMask = reinterpret_cast<const unsigned char*>(FOrMask.data());
  for (std::size_t k = 0; k < FLength; ++k)
    if ((at[k] | orMask[k]) != value[k]) return false;
  return true;
}

const unsigned char* TLiteralFinder::Find(const unsigned char* from, const unsigned char* startEnd,
                                          const unsigned char* dataEnd) const {
  // The order matters: from >= dataEnd is ruled out before the cast, which would turn a negative
  // distance into a huge one.
  if (FLength == 0 || from >= dataEnd || static_cast<std::size_t>(dataEnd - from) < FLength)
    return nullptr;
  const unsigned char* lastStart = dataEnd - FLength;
  // With 100 bytes of data and a pattern of 4, lastStart is offset 96: a startEnd of 100 is cut to
  // 97, one of 96 stays.
  const unsigned char* end = startEnd <= lastStart ? startEnd : lastStart + 1;  // bound of starts
  if (from >= end) return nullptr;

  const auto value1 = static_cast<unsigned char>(FValue[FRare1]);
  const auto mask1 = static_cast<unsigned char>(FOrMask[FRare1]);
  const auto value2 = static_cast<unsigned char>(FValue[FRare2]);
  const auto mask2 = static_cast<unsigned char>(FOrMask[FRare2]);
  const unsigned char* s = from;
  // A single folded letter has two byte values to look for, so it takes the scan below instead of
  // memchr.
  if (FLength == 1 && mask1 == 0)
    return static_cast<const unsigned char*>(std::memchr(s, value1, static_cast<std::size_t>(end - s)));

#if defined(__SSE2__)
  // Every load stays inside the data: a start below end leaves FLength bytes after it, and the
  // vector loop runs only while 16 starts remain.
  const __m128i v1 = _mm_set1_epi8(static_cast<char>(value1));
  const __m128i m1 = _mm_set1_epi8(static_cast<char>(mask1));
  const __m128i v2 = _mm_set1_epi8(static_cast<char>(value2));
  const __m128i m2 = _mm_set1_epi8(static_cast<char>(mask2));
  while (end - s >= 16) {
    // Each load is shifted by its own pattern position, so lane i of both belongs to the start s +
    // i.
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + FRare1));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + FRare2));
    const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, m1), v1),
                                       _mm_cmpeq_epi8(_mm_or_si128(b, m2), v2));
    unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hits));
    while (bits != 0) {
      // The lowest set bit is the earliest start, so candidates are tried in file order and the
      // first match is the one returned.
      const unsigned char* candidate = s + __builtin_ctz(bits);
      if (MatchesAt(candidate)) return candidate;
      bits &= bits - 1;
    }
    s += 16;
  }
#endif
  // At most 15 starts are left here after the vector loop.
  for (; s < end; ++s) {
    if ((s[FRare1] | mask1) == value1 && (s[FRare2] | mask2) == value2 && MatchesAt(s)) return s;
  }
  return nullptr;
}

std::size_t CountLineFeeds(const unsigned char* begin, const unsigned char* end) {
  std::size_t count = 0;
  const unsigned char* p = begin;
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    // Up to 255 blocks add their matches into byte counters, which are then summed at once.
    __m128i counters = _mm_setzero_si128();
    int blocks = 0;
    // A byte counter gains at most 1 per block, so 255 blocks cannot wrap it.
    for (; blocks < 255 && end - p >= 16; ++blocks, p += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // An equal byte compares to 0xFF, which is -1, so subtracting it adds one.
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, lineFeed));
    }
    // Gives one sum for each half of 8 counters, at most 8 * 255 = 2040, so the low 16 bits of the
    // upper half, word 4, hold its whole sum.
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; p < end; ++p) count += *p == '\n';
  return count;
}
