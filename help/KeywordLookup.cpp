/*
 * Decides what a help window should show for a word, without showing anything itself. The word is
 * checked first, then looked up as typed, then with "std::" in front, and the filtered index is
 * the last resort.
 */
#include "KeywordLookup.h"

#include <algorithm>

namespace {

bool CanBeKeyword(const std::string& word) {
  if (word.size() > MaxKeywordBytes) return false;
  // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and accented
  // words would be refused as control characters.
  return std::none_of(word.begin(), word.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

TKeywordLookup LookupKeyword(const THelpCollection& collection, const std::string& word) {
  TKeywordLookup lookup;
  if (!collection.IsOpen() || !CanBeKeyword(word)) return lookup;
  if (word.empty()) {
    if (std::optional<THelpTopic> first = collection.FirstContentsEntry()) {
      lookup.Show = TKeywordLookup::TShow::Topics;
      lookup.Topics.push_back(*first);
    }
    return lookup;
  }
  lookup.Keyword = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
  lookup.Topics = collection.Topics(lookup.Keyword);
  // A word already qualified is not tried again, so "std::printf" never becomes
  // "std::std::printf".
  if (lookup.Topics.empty() && !lookup.Keyword.startsWith("std::"))
    lookup.Topics = collection.Topics("std::" + lookup.Keyword);
  if (!lookup.Topics.empty())
    lookup.Show = TKeywordLookup::TShow::Topics;
  else if (collection.HasIndex())
    lookup.Show = TKeywordLookup::TShow::Index;
  return lookup;
}
