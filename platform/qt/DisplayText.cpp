/*
 * Turns bytes of unknown encoding into text and back. DisplayText checks the whole input with
 * IsValidUtf8, and a single bad sequence sends all of it to DecodeWindows1252. That function and
 * EncodeWindows1252 share one table for bytes 0x80 to 0x9F, so any byte string decoded as
 * Windows-1252 encodes back to the same bytes.
 */
#include "DisplayText.h"

#include <algorithm>
#include <iterator>

namespace {

// Bytes 0x80-0x9F differ from Latin-1; the five unassigned ones map to themselves.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool IsValidUtf8(const char* data, std::size_t size) {
  // Tested in place: no copy of a text that may be hundreds of MiB. The rules are the decoder's:
  // no overlong forms, no surrogates, nothing above U+10FFFF.
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 with a second byte below A0 would encode a value under U+0800, which fits in two bytes.
      if (lead == 0xE0) low = 0xA0;
      // ED A0 would begin the surrogates at U+D800.
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      // F4 90 would begin at U+110000, past the last code point.
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length test must come first: it keeps the reads inside the buffer and rejects a text cut
    // off within a character.
    if (size - i < length || bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

QString DecodeWindows1252(const char* data, std::size_t size) {
  const char16_t* high = Windows1252High;
  // Each byte gives exactly one UTF-16 unit, so the size is known ahead and the loop fills every
  // uninitialized place.
  QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
  QChar* out = text.data();
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    out[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(high[byte - 0x80]) : QChar(byte);
  }
  return text;
}

std::optional<std::string> EncodeWindows1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      bytes.push_back(static_cast<char>(code));
      continue;
    }
    const char16_t* found = std::find(std::begin(Windows1252High), std::end(Windows1252High), code);
    // Surrogate halves are not in the table either, so a character beyond U+FFFF fails the whole
    // text.
    if (found == std::end(Windows1252High)) return std::nullopt;
    // The table index is the offset from 0x80: U+20AC is at index 0 and becomes byte 0x80.
    bytes.push_back(static_cast<char>(0x80 + (found - Windows1252High)));
  }
  return bytes;
}

QString DisplayText(const char* data, std::size_t size) {
  if (IsValidUtf8(data, size)) return QString::fromUtf8(data, static_cast<qsizetype>(size));
  return DecodeWindows1252(data, size);
}

QString DisplayText(const std::string& bytes) { return DisplayText(bytes.data(), bytes.size()); }
