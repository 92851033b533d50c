#pragma once
// The contents of one registry hive file (REGEDIT4 text): its keys and their values, with
// everything the store does not understand kept verbatim so that a save loses nothing.
//
// Format read and written:
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\KLD\BCB Tarnwick]
//   "Name"="text"             strings quoted; \\ \" and, for line ends, \n \r escaped
//   "Count"=dword:0000001e    8 lower-case hex digits, negative values as two's complement
//
// Other value types (hex:..., hex(2):..., continued with '\' at a line end) are kept as
// written, of type rdUnknown; the default value "@=" is a string or dword like the others. Comments (';') stay where they are.
// A section of another hive, or a header that cannot be read, is kept verbatim with its
// lines and takes no part in lookups. Malformed value lines are dropped.
#include <string>
#include <unordered_map>
#include <vector>

#include "Registry.h"

// One value of a key, or a comment line kept in place.
struct TRegEntry {
  bool IsComment = false;
  std::string Name;  // as first written; "" for the default value
  TRegDataType Type = TRegDataType::rdUnknown;
  std::string Text;      // rdString
  int Integer = 0;       // rdInteger
  std::string Verbatim;  // comment, or an rdUnknown value's lines as read
};

// A "[...]" section of the file.
struct TRegKeySection {
  std::string Key;  // normalised, spelled as first written; "" for the hive's root
  bool Foreign = false;
  std::string HeaderLine;              // a foreign section's header as read
  std::vector<std::string> RawLines;   // a foreign section's lines as read
  std::vector<TRegEntry> Entries;
  std::unordered_map<std::string, std::size_t> ValueIndex;  // folded name -> entry
};

class TRegHive {
public:
  explicit TRegHive(std::string hiveName = "HKEY_CURRENT_USER");

  // Replaces the contents with those of a file's text.
  void Parse(const std::string& text);
  std::string Serialize() const;

  const std::string& HiveName() const { return FHiveName; }

  // A key exists when it has a section or lies above one; the root always exists.
  bool KeyExists(const std::string& key) const;
  // Names of the direct subkeys, each spelled as first written, in order of appearance.
  std::vector<std::string> SubKeyNames(const std::string& key) const;
  // A value of the key, or null.
  const TRegEntry* FindValue(const std::string& key, const std::string& name) const;
  std::vector<std::string> ValueNames(const std::string& key) const;

  void CreateKey(const std::string& key);
  void SetString(const std::string& key, const std::string& name, const std::string& text);
  void SetInteger(const std::string& key, const std::string& name, int value);
  bool DeleteValue(const std::string& key, const std::string& name);
  // Deletes the key and every key below it.
  bool DeleteKey(const std::string& key);

private:
  TRegKeySection* FindSection(const std::string& key);
  const TRegKeySection* FindSection(const std::string& key) const;
  TRegKeySection& SectionForWrite(const std::string& key);
  TRegEntry& EntryForWrite(const std::string& key, const std::string& name);
  std::string SpellingOf(const std::string& key) const;
  void AddSection(TRegKeySection section);
  void RebuildSectionIndex();

  void ParseLine(const std::vector<std::string>& lines, std::size_t& i);
  void ParseHeader(const std::string& line);
  void ParseEntry(const std::vector<std::string>& lines, std::size_t& i);
  void AddParsedEntry(TRegEntry entry);
  void SerializeSection(const TRegKeySection& section, std::string& out) const;

  std::string FHiveName;
  std::vector<std::string> FPreamble;  // comments before the first section
  std::vector<TRegKeySection> FSections;
  std::unordered_map<std::string, std::size_t> FSectionIndex;  // folded key -> section
  static constexpr std::size_t NoSection = static_cast<std::size_t>(-1);
  std::size_t FParsing = NoSection;  // the section that parsed lines go to
};

// Key path normalised: leading and trailing backslashes dropped, runs of them made one.
std::string NormaliseRegKey(const std::string& key);
// Folded form for comparisons of key and value names (ASCII letters ignore case).
std::string FoldRegName(const std::string& name);
