#pragma once
// What a keyword lookup in a collection shows: the topics the index gives for the word, else
// for "std::" and the word (the C++ reference indexes std::printf, not printf); with none,
// the index filtered by the word. An empty word shows the first contents entry.
#include <string>
#include <vector>

#include "HelpCollection.h"

struct TKeywordLookup {
  enum class TShow { Nothing, Topics, Index };
  TShow Show = TShow::Nothing;
  std::vector<THelpTopic> Topics;  // one or more for Topics; the first contents entry for ""
  QString Keyword;                 // the word as looked up, for the index's filter
};

// A word no index can hold (a line break or other control character, more than
// MaxKeywordBytes bytes) shows nothing; so does a collection with neither index nor contents.
inline constexpr std::size_t MaxKeywordBytes = 1024;
TKeywordLookup LookupKeyword(const THelpCollection& collection, const std::string& word);
