#pragma once
// The VCL's string list, with the parts of its semantics that the system relies on.
#include <string>
#include <vector>

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
public:
  TStringList() = default;
  virtual ~TStringList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void SetString(int index, const std::string& text);

  // Adds text: at the end, or at its sorted place when Sorted (where a duplicate is ignored,
  // accepted or an error as Duplicates says; an ignored one gives the existing index).
  virtual int Add(const std::string& text);
  // The list's own append, which never goes through an override of Add.
  void Append(const std::string& text);
  void Insert(int index, const std::string& text);
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b);
  // Ignores letter case unless CaseSensitive; uses the sorted order when Sorted.
  int IndexOf(const std::string& text) const;
  void Sort();

  // Name=Value entries.
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  int IndexOfName(const std::string& name) const;
  std::string Values(const std::string& name) const;
  // Sets the value of name; an empty value deletes the entry, as in the VCL.
  void SetValue(const std::string& name, const std::string& value);

  // All entries joined with LF line ends; SetText splits on LF, CRLF or CR.
  std::string Text() const;
  void SetText(const std::string& text);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool sorted);
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool caseSensitive);
  TDuplicates Duplicates = TDuplicates::dupIgnore;

  const std::vector<std::string>& Items() const { return FItems; }

protected:
  int CompareStrings(const std::string& a, const std::string& b) const;
  // Binary search of a sorted list: true when found; index is the place either way.
  bool Find(const std::string& text, int& index) const;

private:
  // Adds at the end or at the sorted place; Add, Append and SetText share it, so an
  // override of Add never runs for Append.
  int AddItem(const std::string& text);

  std::vector<std::string> FItems;
  bool FSorted = false;
  bool FCaseSensitive = false;
};

// Raised by the list on a bad index or a rejected duplicate.
#include <stdexcept>
class EStringListError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
