#pragma once
#include <string>

// The whole name must match the mask, ignoring ASCII case: '*' any run (dots included, empty
// too), '?' exactly one character, "[set]" one character of the set with ranges "a-z",
// "[!set]" one character outside it. A malformed set (no closing bracket) matches nothing.
bool MatchesMask(const std::string& name, const std::string& mask);
