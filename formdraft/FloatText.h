#pragma once
// Floating-point and currency numbers as form text, independent of the process's locale
// (a Qt program sets LC_NUMERIC from the environment, and a decimal comma must never appear).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Value.h"

// The shortest text that reads back as the same value: as a float for vaSingle, a double for
// vaDate, an extended for vaExtended and vaDouble (the text has no suffix for a double, so it
// reads back as an extended of the same value). Digits with a point or an exponent ("0.1",
// "1.0", "1E+20"), no suffix. Only finite values have a text form.
std::optional<std::string> FormatFloatText(long double value, TValueType type);
// Reads a number as the nearest value of the type; nothing when it is out of the type's range
// or not a number. An underflow gives the nearest denormal or zero.
std::optional<long double> ParseFloatText(std::string_view text, TValueType type);

// The amount (times 10000) as decimal text with no trailing zeros: "12.5", "-0.0001", "3".
std::string FormatCurrencyText(std::int64_t scaled);
// Reads a decimal number (digits, optional point and exponent) exactly, rounding a fifth
// decimal half to even; nothing when the amount is out of range.
std::optional<std::int64_t> ParseCurrencyText(std::string_view text);
