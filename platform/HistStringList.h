#pragma once
// A most-recently-used list: entry 0 is the newest; adding moves an existing entry (found
// ignoring case unless the list is case-sensitive) to the top, and drops the oldest when the
// list holds exactly MaxCount entries.
#include "StringList.h"

class TCHistStringList : public TStringList {
public:
  explicit TCHistStringList(int maxCount) : MaxCount(maxCount) {}

  // Always gives 0, the new entry's index.
  int Add(const std::string& text) override;

  const int MaxCount;
};
