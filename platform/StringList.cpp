/*
 * Implements a list of strings that can keep itself sorted and can treat entries as "Name=Value"
 * pairs. Add, Append, SetValue and SetText all insert through AddItem, which appends to an
 * unsorted list and asks Find for the place in a sorted one. Sorting and searching share
 * CompareStrings, so the order of the items has to match the current case setting whenever FSorted
 * is set.
 */
#include "StringList.h"

#include <algorithm>

#include "SysUtils.h"

namespace {

[[noreturn]] void IndexError(int index) {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

[[noreturn]] void SortedListError() {
  throw EStringListError("Operation not allowed on sorted list");
}

// The name part of "Name=Value", or false when the entry has no '='.
bool SplitName(const std::string& entry, std::string& name) {
  const auto equals = entry.find('=');
  if (equals == std::string::npos)
    return false;
  name = entry.substr(0, equals);
  return true;
}

}  // namespace

const std::string& TStringList::Strings(int index) const {
  if (index < 0 || index >= Count())
    IndexError(index);
  return FItems[static_cast<std::size_t>(index)];
}

void TStringList::SetString(int index, const std::string& text) {
  // Text put at a chosen index could break the order that Find's binary search relies on.
  if (FSorted)
    SortedListError();
  if (index < 0 || index >= Count())
    IndexError(index);
  FItems[static_cast<std::size_t>(index)] = text;
}

int TStringList::Add(const std::string& text) { return AddItem(text); }

void TStringList::Append(const std::string& text) { AddItem(text); }

// Returns the index where the text now stands. Duplicates is consulted only in a sorted list; an
// unsorted one takes repeated entries whatever its setting.
int TStringList::AddItem(const std::string& text) {
  if (!FSorted) {
    FItems.push_back(text);
    return Count() - 1;
  }
  int index = 0;
  if (Find(text, index)) {
    if (Duplicates == TDuplicates::dupIgnore)
      return index;
    if (Duplicates == TDuplicates::dupError)
      throw EStringListError("String list does not allow duplicates");
  }
  // Find gave the leftmost fitting place, so an accepted duplicate goes before its equals: adding
  // "b" to "a", "b", "c" returns 1.
  FItems.insert(FItems.begin() + index, text);
  return index;
}

void TStringList::Insert(int index, const std::string& text) {
  if (FSorted)
    SortedListError();
  // An index equal to Count() is allowed here and appends.
  if (index < 0 || index > Count())
    IndexError(index);
  FItems.insert(FItems.begin() + index, text);
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count())
    IndexError(index);
  FItems.erase(FItems.begin() + index);
}

void TStringList::Clear() { FItems.clear(); }

void TStringList::Exchange(int a, int b) {
  if (a < 0 || a >= Count())
    IndexError(a);
  if (b < 0 || b >= Count())
    IndexError(b);
  std::swap(FItems[static_cast<std::size_t>(a)], FItems[static_cast<std::size_t>(b)]);
}

// Both branches give the first match; the sorted one finds it by binary search.
int TStringList::IndexOf(const std::string& text) const {
  if (FSorted) {
    int index = 0;
    return Find(text, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(FItems[static_cast<std::size_t>(i)], text) == 0)
      return i;
  return -1;
}

// The stable sort keeps entries that compare equal in their earlier order. It leaves FSorted
// alone, so later additions to an unsorted list still go to the end.
void TStringList::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(), [this](const std::string& a, const std::string& b) {
    return CompareStrings(a, b) < 0;
  });
}

std::string TStringList::Names(int index) const {
  std::string name;
  return SplitName(Strings(index), name) ? name : std::string();
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string& entry = Strings(index);
  // Only the first '=' separates, so "a=b=c" has the name "a" and the value "b=c".
  const auto equals = entry.find('=');
  return equals == std::string::npos ? std::string() : entry.substr(equals + 1);
}

// Scans from the start even when sorted, because the order is that of whole entries, not of names.
int TStringList::IndexOfName(const std::string& name) const {
  std::string entryName;
  for (int i = 0; i < Count(); ++i)
    if (SplitName(FItems[static_cast<std::size_t>(i)], entryName) &&
        CompareStrings(entryName, name) == 0)
      return i;
  return -1;
}

std::string TStringList::Values(const std::string& name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(const std::string& name, const std::string& value) {
  const int index = IndexOfName(name);
  // An empty value removes the entry, so this method never stores "Name=" with nothing after it.
  if (value.empty()) {
    if (index >= 0)
      Delete(index);
    return;
  }
  const std::string entry = name + "=" + value;
  if (index >= 0 && !FSorted) {
    FItems[static_cast<std::size_t>(index)] = entry;
    return;
  }
  // A sorted list cannot be changed in place: the new entry goes to its sorted place.
  if (index >= 0)
    Delete(index);
  AddItem(entry);
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& item : FItems)
    text += item + "\n";
  return text;
}

// Accepts \n, \r and \r\n as line ends. For "a\r\nb" the first end is 1, the pair moves it to 2,
// and the next entry starts at 3. A final line end adds no empty entry, so the output of Text()
// splits back into the same lines.
void TStringList::SetText(const std::string& text) {
  Clear();
  std::string::size_type start = 0;
  while (start < text.size()) {
    auto end = text.find_first_of("\r\n", start);
    if (end == std::string::npos)
      end = text.size();
    AddItem(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
}

void TStringList::SetSorted(bool sorted) {
  // Sorts only when switching on; duplicates already present stay. Switching off keeps the current
  // order.
  if (sorted && !FSorted)
    Sort();
  FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  FCaseSensitive = caseSensitive;
  // The order depends on the case setting, so a sorted list is sorted again after the new setting
  // is stored; otherwise Find could miss entries.
  if (FSorted)
    Sort();
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const {
  return FCaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

// Needs a list already in CompareStrings order. The index is set even when nothing matches, as the
// place to insert: "b" in "a", "c" gives 1 and false.
bool TStringList::Find(const std::string& text, int& index) const {
  // The first entry not ordered before text: the leftmost of equal entries.
  const auto place = std::lower_bound(
      FItems.begin(), FItems.end(), text,
      [this](const std::string& item, const std::string& key) { return CompareStrings(item, key) < 0; });
  index = static_cast<int>(place - FItems.begin());
  return place != FItems.end() && CompareStrings(*place, text) == 0;
}
