/*
 * Converts floating-point and currency values to form text and back. Floating-point numbers use
 * to_chars for output and the strto functions with an explicit C locale for input. Currency never
 * passes through binary floating point: SplitDecimal turns the text into digits and a power of
 * ten, and ParseCurrencyText scales and rounds those digits as integers.
 */
#include "FloatText.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

static locale_t CLocale() {
  // Created on the first call and kept for the rest of the process, so callers must not free it.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return locale;
}

template <class T>
static std::string ShortestText(T value) {
  char buffer[64];
  // Without a format argument to_chars gives the shortest text that reads back exactly for type T.
  // A float 0.1 therefore gives 0.1, not the longer digits of its widened value.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  bool hasPointOrExponent = false;
  for (char& c : text) {
    if (c == 'e') c = 'E';
    if (c == '.' || c == 'E') hasPointOrExponent = true;
  }
  if (!hasPointOrExponent) text += ".0";  // plain digits would read back as an integer
  return text;
}

std::optional<std::string> FormatFloatText(long double value, TValueType type) {
  if (!std::isfinite(value)) return std::nullopt;
  switch (type) {
    case vaSingle:
      return ShortestText(static_cast<float>(value));
    case vaDate:
      return ShortestText(static_cast<double>(value));
    default:  // a vaDouble too: it reads back as vaExtended, so it needs the digits of that
      return ShortestText(value);
  }
}

std::optional<long double> ParseFloatText(std::string_view text, TValueType type) {
  const std::string terminated(text);
  char* end = nullptr;
  long double value;
  errno = 0;
  // Parsing straight to the target type rounds once; reading a wider type and narrowing it could
  // round twice and miss the nearest value.
  if (type == vaSingle)
    value = strtof_l(terminated.c_str(), &end, CLocale());
  else if (type == vaDouble || type == vaDate)
    value = strtod_l(terminated.c_str(), &end, CLocale());
  else
    value = strtold_l(terminated.c_str(), &end, CLocale());
  // The whole text must be consumed, so trailing characters or an embedded zero byte are refused.
  // Empty text needs its own test because end then equals the start.
  if (end != terminated.c_str() + terminated.size() || terminated.empty()) return std::nullopt;
  // Overflow comes back as infinity, and the strto functions also accept inf and nan as words.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatCurrencyText(std::int64_t scaled) {
  const bool negative = scaled < 0;
  // Negating as unsigned also works for the smallest int64, whose magnitude does not fit the
  // signed type.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : scaled;
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
  unsigned fraction = static_cast<unsigned>(magnitude % 10000);
  if (fraction != 0) {
    // Adding 10000 preserves leading zeros: a fraction of 5 becomes 10005, then 0005. For 125000
    // the fraction 5000 is trimmed to 5, giving 12.5.
    std::string digits = std::to_string(fraction + 10000).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

// The decimal number split as digits (no point) and the power of ten they are scaled by.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  long long Exponent = 0;
};

static std::optional<TDecimal> SplitDecimal(std::string_view text) {
  TDecimal number;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.Negative = text[i++] == '-';
  bool sawDigit = false, sawPoint = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      sawDigit = true;
      // Leading zeros are dropped but still counted in the exponent after the point: 0.05 gives
      // the digits 5 and exponent -2. Zero itself leaves Digits empty.
      if (!(number.Digits.empty() && c == '0')) number.Digits += c;
      if (sawPoint) --number.Exponent;
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
  }
  if (!sawDigit) return std::nullopt;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
    long long exponent = 0;
    // from_chars does not accept a plus sign, so one is stepped over here.
    auto result = std::from_chars(text.data() + i + 1 + (i + 1 < text.size() && text[i + 1] == '+'),
                                  text.data() + text.size(), exponent);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    // The clamp keeps the addition below from overflowing.
    if (exponent > 100000 || exponent < -100000) exponent = exponent > 0 ? 100000 : -100000;
    number.Exponent += exponent;
  }
  return number;
}

std::optional<std::int64_t> ParseCurrencyText(std::string_view text) {
  std::optional<TDecimal> number = SplitDecimal(text);
  if (!number) return std::nullopt;
  // For 12.5 the digits are 125 and the exponent -1, so the shift is 3 and the result 125000.
  const long long shift = number->Exponent + 4;  // to units of 1/10000
  std::string& digits = number->Digits;
  std::string dropped;
  if (shift >= 0) {
    if (!digits.empty()) {
      // Tested before appending, so a huge exponent cannot make a huge string. Zero has no digits
      // and skips this, whatever its exponent.
      if (static_cast<long long>(digits.size()) + shift > 20) return std::nullopt;
      digits.append(static_cast<size_t>(shift), '0');
    }
  } else {
    // Below a tenth of a unit (keep < 0) the amount rounds to zero whatever the digits.
    const long long keep = static_cast<long long>(digits.size()) + shift;
    // For 1.23456 the shift is -1 and keep is 5: 12345 stays, 6 is dropped, and the result rounds
    // up to 12346.
    if (keep >= 0) dropped = digits.substr(static_cast<size_t>(keep));
    digits.resize(keep > 0 ? static_cast<size_t>(keep) : 0);
  }
  // The largest int64 has 19 digits, and with leading zeros gone a longer string is out of range.
  if (digits.size() > 19) return std::nullopt;
  unsigned __int128 magnitude = 0;
  for (char c : digits) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  if (!dropped.empty() && dropped[0] >= '5') {
    // An exact half goes to the even neighbour: 1.00005 stays at 10000, while 1.00015 goes from
    // 10001 to 10002.
    const bool exactHalf = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
    if (!exactHalf || (magnitude & 1)) ++magnitude;
  }
  // The negative side of int64 reaches one further than the positive side.
  const unsigned __int128 limit =
      static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + (number->Negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  return number->Negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude))
                          : static_cast<std::int64_t>(magnitude);
}
