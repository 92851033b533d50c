#pragma once
// The 80-bit x87 extended format of vaExtended values, independent of the host's long double.
#include <array>
#include <cstdint>

using TExtendedBytes = std::array<std::uint8_t, 10>;  // 8-byte mantissa, then sign and exponent

// The value of ten stored bytes. Every encoding has one: denormals, pseudo-denormals and
// unnormals by their mathematical value, infinities and NaNs as such.
long double ExtendedFromBytes(const TExtendedBytes& bytes);
// The canonical encoding of value (a value read from ten bytes comes back exactly).
TExtendedBytes ExtendedToBytes(long double value);
