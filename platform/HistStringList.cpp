#include "HistStringList.h"

int TCHistStringList::Add(const std::string& text) {
  const int found = IndexOf(text);
  if (found >= 0) Delete(found);
  // Only exactly MaxCount is trimmed: a longer list read from the registry keeps growing.
  if (Count() == MaxCount) Delete(Count() - 1);
  Insert(0, text);
  return 0;
}
