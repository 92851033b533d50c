#include "Extended.h"

#include <cmath>
#include <limits>

namespace {
constexpr int ExponentBias = 16383;
constexpr int MantissaBits = 64;
constexpr std::uint16_t MaxExponent = 0x7FFF;
}  // namespace

long double ExtendedFromBytes(const TExtendedBytes& bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  const std::uint16_t signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  const bool negative = signAndExponent & 0x8000;
  const int exponent = signAndExponent & MaxExponent;
  long double value;
  if (exponent == MaxExponent) {
    // The integer bit is ignored here; a zero fraction is an infinity, anything else a NaN.
    value = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                 : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // Exponent 0 has the weight of exponent 1 (denormals).
    const int weight = (exponent == 0 ? 1 : exponent) - ExponentBias - (MantissaBits - 1);
    value = std::ldexp(static_cast<long double>(mantissa), weight);
  }
  return negative ? -value : value;
}

static void StoreBytes(TExtendedBytes& bytes, std::uint64_t mantissa, std::uint16_t signAndExponent) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  bytes[8] = static_cast<std::uint8_t>(signAndExponent);
  bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
}

TExtendedBytes ExtendedToBytes(long double value) {
  TExtendedBytes bytes{};
  const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
  if (std::isnan(value)) {
    StoreBytes(bytes, 0xC000000000000000ull, sign | MaxExponent);
    return bytes;
  }
  const long double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) {
    StoreBytes(bytes, 0x8000000000000000ull, sign | MaxExponent);
    return bytes;
  }
  if (magnitude == 0) {
    StoreBytes(bytes, 0, sign);
    return bytes;
  }
  int binaryExponent = 0;  // magnitude = fraction * 2^binaryExponent, fraction in [0.5, 1)
  const long double fraction = std::frexp(magnitude, &binaryExponent);
  int exponent = binaryExponent - 1 + ExponentBias;
  int shift = MantissaBits;
  if (exponent <= 0) {  // below the normal range: a denormal with exponent field 0
    shift += exponent - 1;
    exponent = 0;
  }
  if (shift < 0) {  // too small for even the smallest denormal (possible with a wider long double)
    StoreBytes(bytes, 0, sign);
    return bytes;
  }
  // Exact for a host long double of 64 mantissa bits; rounds for a wider one.
  long double scaled = std::nearbyint(std::ldexp(fraction, shift));
  if (scaled >= std::ldexp(1.0L, MantissaBits)) {  // rounding carried into a new bit
    scaled = std::ldexp(scaled, -1);
    ++exponent;
  } else if (exponent == 0 && scaled >= std::ldexp(1.0L, MantissaBits - 1)) {
    exponent = 1;  // a denormal rounded up to the smallest normal
  }
  if (exponent >= MaxExponent) {
    StoreBytes(bytes, 0x8000000000000000ull, sign | MaxExponent);
    return bytes;
  }
  StoreBytes(bytes, static_cast<std::uint64_t>(scaled), static_cast<std::uint16_t>(sign | exponent));
  return bytes;
}
