/*
 * Matches a whole name against a wildcard mask in two stages: ParseMask turns the mask into a
 * vector of tokens, then MatchTokens walks the name and the tokens together. Literals are folded
 * once while parsing and the name's characters while matching, so no lowered copy of the name is
 * made. Matching goes byte by byte, so a character of several bytes needs as many '?'. The tokens
 * live for one call.
 */
#include "Masks.h"

#include <vector>

namespace {

// Plain ASCII arithmetic, so the result does not depend on the locale and bytes above 127 pass
// unchanged.
unsigned char Fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

unsigned char Unfold(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// One element of a parsed mask.
struct TMaskToken {
  enum class TKind { Literal, AnyOne, AnyRun, Set } Kind = TKind::Literal;
  unsigned char Literal = 0;                                   // folded
  // Inclusive bounds with low <= high; a single character c is held as the pair (c, c).
  std::vector<std::pair<unsigned char, unsigned char>> Ranges;  // for a set, as written
  bool Negated = false;
};

bool RangesHold(const TMaskToken& set, unsigned char c) {
  for (const auto& [low, high] : set.Ranges)
    if (c >= low && c <= high)
      return true;
  return false;
}

// An AnyRun takes a varying number of characters, so MatchTokens handles it before calling here.
bool TokenMatches(const TMaskToken& token, unsigned char c) {
  switch (token.Kind) {
    case TMaskToken::TKind::Literal: return Fold(c) == token.Literal;
    case TMaskToken::TKind::AnyOne: return true;
    case TMaskToken::TKind::Set: {
      // Letter case is ignored: a set written in either case holds both cases.
      const bool held = RangesHold(token, Fold(c)) || RangesHold(token, Unfold(c));
      // Negation comes after both cases are tried, so "[!a]" refuses 'A' as well as 'a'.
      return held != token.Negated;
    }
    case TMaskToken::TKind::AnyRun: break;
  }
  return false;
}

// Parses "[...]" starting after the '['; returns false when the set never closes.
bool ParseSet(const std::string& mask, std::string::size_type& pos, TMaskToken& token) {
  token.Kind = TMaskToken::TKind::Set;
  if (pos < mask.size() && mask[pos] == '!') {
    token.Negated = true;
    ++pos;
  }
  // A ']' directly after "[" or "[!" closes the set at once: "[]" matches no character and "[!]"
  // any one.
  while (pos < mask.size() && mask[pos] != ']') {
    unsigned char low = static_cast<unsigned char>(mask[pos]);
    unsigned char high = low;
    // A '-' makes a range only between two characters: in "[a-]" it is a plain member. Reversed
    // bounds are swapped, so "[z-a]" equals "[a-z]".
    if (pos + 2 < mask.size() && mask[pos + 1] == '-' && mask[pos + 2] != ']') {
      high = static_cast<unsigned char>(mask[pos + 2]);
      if (high < low)
        std::swap(low, high);
      pos += 2;
    }
    token.Ranges.emplace_back(low, high);
    ++pos;
  }
  if (pos >= mask.size())
    return false;
  ++pos;  // the closing bracket
  return true;
}

bool ParseMask(const std::string& mask, std::vector<TMaskToken>& tokens) {
  std::string::size_type pos = 0;
  while (pos < mask.size()) {
    TMaskToken token;
    const char c = mask[pos++];
    if (c == '*') {
      token.Kind = TMaskToken::TKind::AnyRun;
      if (!tokens.empty() && tokens.back().Kind == TMaskToken::TKind::AnyRun)
        continue;  // "**" is "*"
    } else if (c == '?') {
      token.Kind = TMaskToken::TKind::AnyOne;
    } else if (c == '[') {
      if (!ParseSet(mask, pos, token))
        return false;
    } else {
      token.Literal = Fold(static_cast<unsigned char>(c));
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

// Greedy matching that backtracks only to the latest '*': O(name * mask), no recursion.
bool MatchTokens(const std::string& name, const std::vector<TMaskToken>& tokens) {
  std::size_t n = 0, t = 0;
  // The latest run token and the name position where the tokens after it were last tried; npos
  // means no run was met yet.
  std::size_t starToken = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (t < tokens.size() && tokens[t].Kind == TMaskToken::TKind::AnyRun) {
      starToken = t++;
      starName = n;
    } else if (t < tokens.size() && TokenMatches(tokens[t], static_cast<unsigned char>(name[n]))) {
      ++t;
      ++n;
    } else if (starToken != std::string::npos) {
      // Let the run take one more character and retry what follows it. With "*ab" on "aab", 'b'
      // fails at position 1, starName becomes 1 and "ab" then matches from there.
      t = starToken + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  // The name is used up, so only runs, which may be empty, can remain: "a*" matches "a".
  while (t < tokens.size() && tokens[t].Kind == TMaskToken::TKind::AnyRun)
    ++t;
  return t == tokens.size();
}

}  // namespace

// An empty mask gives no tokens and matches only an empty name.
bool MatchesMask(const std::string& name, const std::string& mask) {
  std::vector<TMaskToken> tokens;
  return ParseMask(mask, tokens) && MatchTokens(name, tokens);
}
