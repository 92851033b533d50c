#pragma once
// The VCL's INI file: sections of key=value lines, section and key names compared ignoring
// case, keys and values stored as given (a key may hold slashes).
//
// The file is read when the object is made; writes are collected and reach the file on
// UpdateFile or destruction as one atomic update under the settings lock, which re-reads the
// file and applies only the changes made here. So other sections, foreign lines, comments and
// the line layout are kept, and two processes never lose each other's changes. A file that
// exists but cannot be read reads as empty and is never overwritten: its commit fails.
#include <cstddef>
#include <string>
#include <vector>

#include "IniDocument.h"

class TStringList;

class TIniFile {
public:
  explicit TIniFile(std::string fileName);
  ~TIniFile();  // commits pending writes; a failure is lost here, so callers who must know call UpdateFile
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return FFileName; }

  // The key names of a section (empty when it is missing), each once, in file order.
  void ReadSection(const std::string& section, TStringList& keys) const;
  void ReadSections(TStringList& sections) const;
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) const;
  // Every key of a section as "key=value", each key once, in file order (a key holds no "=").
  void ReadSectionValues(const std::string& section, TStringList& values) const;

  // False, changing nothing, when the names or the value cannot be a line of the file and
  // read back as given: an empty name, a line break, blanks around a name, "]" in a section
  // name, "=" in a key or a key that starts with "[" or ";".
  bool WriteString(const std::string& section, const std::string& ident, const std::string& value);
  void EraseSection(const std::string& section);
  // Replaces the section's keys by these (TIniDocument::ReplaceSection), as one change that
  // takes one pass however many keys it holds. Keys and values that WriteString would refuse
  // are left out; false then (and for a section name it would refuse, which changes nothing).
  bool WriteSection(const std::string& section, const TIniDocument::TKeyValues& values);

  // Commits pending writes. False, with a reason, when the file cannot be written; the file is
  // then unchanged and the writes stay pending for a later commit.
  bool UpdateFile(std::string& error);

  // A larger file is refused rather than read into memory.
  static constexpr std::size_t MaxFileSize = 64u << 20;

private:
  struct TIniChange {
    enum TKind { Write, Erase, Replace } Kind = Write;
    std::string Section, Ident, Value;
    TIniDocument::TKeyValues Values;  // of a Replace
    void ApplyTo(TIniDocument& document) const;
  };
  void Record(TIniChange change);

  std::string FFileName;
  TIniDocument FDocument;  // the file as read, with the pending changes applied
  std::vector<TIniChange> FPending;
};
