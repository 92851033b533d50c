/*
 * Turns registry text into sections and entries, looks them up and edits them, and writes them
 * back. Parse splits the text into lines and feeds them to ParseLine, with FParsing naming the
 * section that receives them. Sections and entries stay in vectors in file order, while hash maps
 * from folded names to positions serve the lookups, so each insertion or removal must keep map and
 * vector in step. Setters go through EntryForWrite and SectionForWrite, which create what is
 * missing. Serialize walks the vectors in order.
 */
#include "RegHive.h"

#include <cstdint>
#include <cstdio>

#include "SysUtils.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimBlanks(const std::string& text) {
  std::string::size_type first = 0, last = text.size();
  while (first < last && IsBlank(text[first]))
    ++first;
  while (last > first && IsBlank(text[last - 1]))
    --last;
  return text.substr(first, last - first);
}

void SkipBlanks(const std::string& text, std::string::size_type& pos) {
  while (pos < text.size() && IsBlank(text[pos]))
    ++pos;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Lines without their LF or CRLF ends.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  if (StartsWith(text, "\xEF\xBB\xBF"))
    start = 3;  // a UTF-8 byte order mark
  // A line end at the very end of the text adds no empty line after it, and a last line without
  // one is still returned.
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool IsFileHeader(const std::string& trimmed) {
  return trimmed == "REGEDIT4" || StartsWith(trimmed, "Windows Registry Editor");
}

// Reads a quoted text at pos (on the opening quote); pos ends after the closing quote.
// \\ and \" are escapes, as are \n and \r for line ends; any other backslash is kept, so a
// hand-written "C:\Src" stays what it says.
bool Unquote(const std::string& line, std::string::size_type& pos, std::string& text) {
  if (pos >= line.size() || line[pos] != '"')
    return false;
  for (++pos; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    const char next = pos + 1 < line.size() ? line[pos + 1] : '\0';
    // At the end of the line next is '\0', which is no escape, so a final backslash is added as
    // text and the loop then ends without a closing quote.
    if (c != '\\' || (next != '\\' && next != '"' && next != 'n' && next != 'r')) {
      text += c;
      continue;
    }
    text += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    ++pos;
  }
  return false;
}

// The inverse of Unquote: backslash and quote get a backslash before them, and line ends become
// two-character escapes, so a value always stays on one line.
std::string Quote(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"')
      quoted += '\\';
    if (c == '\n')
      quoted += "\\n";
    else if (c == '\r')
      quoted += "\\r";
    else
      quoted += c;
  }
  return quoted + '"';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// "dword:" followed by 1 to 8 hex digits and nothing else.
bool ParseDword(const std::string& payload, int& value) {
  if (payload.size() < 6 || LowerCase(payload.substr(0, 6)) != "dword:")
    return false;
  const std::string digits = TrimBlanks(payload.substr(6));
  if (digits.empty() || digits.size() > 8)
    return false;
  // Unsigned, so eight digits can fill all 32 bits without signed overflow: "0000001e" gives 30
  // and "ffffffff" gives -1 after the cast.
  std::uint32_t bits = 0;
  for (const char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0)
      return false;
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  value = static_cast<int>(bits);
  return true;
}

// Lines that continue an unknown value: after a line ending in '\', up to one that starts
// something else.
bool ContinuesValue(const std::string& previous, const std::string& next) {
  const std::string last = TrimBlanks(previous);
  const std::string trimmed = TrimBlanks(next);
  if (last.empty() || last.back() != '\\' || trimmed.empty())
    return false;
  // A new header, value or comment ends the continuation even after a trailing backslash, so an
  // unfinished value cannot swallow the entry that follows it.
  return trimmed[0] != '[' && trimmed[0] != '"' && trimmed[0] != '@' && trimmed[0] != ';';
}

// Serves string and integer entries; SerializeSection writes comments and unknown values from
// Verbatim instead.
std::string ValueLine(const TRegEntry& entry) {
  const std::string name = entry.Name.empty() ? "@" : Quote(entry.Name);
  if (entry.Type == TRegDataType::rdString)
    return name + "=" + Quote(entry.Text);
  char dword[16];
  // The cast to unsigned prints negative numbers as two's complement: -1 becomes "ffffffff".
  std::snprintf(dword, sizeof dword, "%08x", static_cast<unsigned>(entry.Integer));
  return name + "=dword:" + dword;
}

// Both keys must be folded and normalised. The character after the ancestor has to be a backslash,
// so "software" is not below "soft" although it starts with it. An empty ancestor is the root,
// above everything.
bool IsSameOrBelow(const std::string& foldedKey, const std::string& foldedAncestor) {
  if (foldedAncestor.empty())
    return true;
  return StartsWith(foldedKey, foldedAncestor) &&
         (foldedKey.size() == foldedAncestor.size() || foldedKey[foldedAncestor.size()] == '\\');
}

}  // namespace

std::string NormaliseRegKey(const std::string& key) {
  std::string result;
  for (const char c : key) {
    // Skips a backslash at the start or after another one. At most one can then be left at the
    // end, so a single pop_back is enough: "\A\\B\" becomes "A\B".
    if (c == '\\' && (result.empty() || result.back() == '\\'))
      continue;
    result += c;
  }
  if (!result.empty() && result.back() == '\\')
    result.pop_back();
  return result;
}

std::string FoldRegName(const std::string& name) { return LowerCase(name); }

TRegHive::TRegHive(std::string hiveName) : FHiveName(std::move(hiveName)) {}

// Starts from nothing, so a hive can be parsed again. The file header is optional: leading blank
// lines and one header line are skipped, and reading goes on with whatever comes next.
void TRegHive::Parse(const std::string& text) {
  FPreamble.clear();
  FSections.clear();
  FSectionIndex.clear();
  FParsing = NoSection;
  const std::vector<std::string> lines = SplitLines(text);
  std::size_t i = 0;
  while (i < lines.size() && TrimBlanks(lines[i]).empty())
    ++i;
  if (i < lines.size() && IsFileHeader(TrimBlanks(lines[i])))
    ++i;
  for (; i < lines.size(); ++i)
    ParseLine(lines, i);
  // FParsing has a meaning only during a parse; later edits can move sections and would leave its
  // position stale.
  FParsing = NoSection;
}

// Sends one line to where it belongs. i is passed by reference because ParseEntry moves it over
// the continuation lines it consumes.
void TRegHive::ParseLine(const std::vector<std::string>& lines, std::size_t& i) {
  const std::string& line = lines[i];
  const std::string trimmed = TrimBlanks(line);
  if (trimmed.empty())
    return;
  if (trimmed[0] == '[') {
    ParseHeader(line);
    return;
  }
  if (FParsing == NoSection) {
    if (trimmed[0] == ';')
      FPreamble.push_back(line);
    return;  // a value outside any key belongs nowhere
  }
  // This reference stays valid here because only ParseHeader adds sections, and that path has
  // already returned.
  TRegKeySection& section = FSections[FParsing];
  // Lines of a foreign section are taken before comments and values are told apart, so they are
  // stored unparsed; blank lines were already dropped above.
  if (section.Foreign) {
    section.RawLines.push_back(line);
  } else if (trimmed[0] == ';') {
    TRegEntry comment;
    comment.IsComment = true;
    comment.Verbatim = line;
    section.Entries.push_back(std::move(comment));
  } else {
    ParseEntry(lines, i);
  }
}

void TRegHive::ParseHeader(const std::string& line) {
  const std::string trimmed = TrimBlanks(line);
  // A header without its closing bracket gives empty content, and so an empty hive name, which
  // leads to the foreign branch below.
  const std::string content =
      trimmed.size() >= 2 && trimmed.back() == ']' ? trimmed.substr(1, trimmed.size() - 2) : std::string();
  const auto delim = content.find('\\');
  // Without a backslash delim is npos and the whole content is the hive name.
  const std::string hive = content.substr(0, delim);
  if (hive.empty() || !SameText(hive, FHiveName)) {
    // Another hive, a deletion ("[-...]") or a broken header: kept as written.
    TRegKeySection foreign;
    foreign.Foreign = true;
    foreign.HeaderLine = line;
    // Added directly rather than through AddSection, which would index it under its empty Key, the
    // name of the hive's root.
    FSections.push_back(std::move(foreign));
    FParsing = FSections.size() - 1;
    return;
  }
  const std::string key = delim == std::string::npos ? std::string() : NormaliseRegKey(content.substr(delim));
  // A key whose header appears twice gets one section: later lines join the first, and a save
  // writes them together.
  if (FindSection(key) == nullptr) {
    TRegKeySection section;
    section.Key = key;
    AddSection(std::move(section));
  }
  // The key was either found or just added, so at() finds it.
  FParsing = FSectionIndex.at(FoldRegName(key));
}

void TRegHive::ParseEntry(const std::vector<std::string>& lines, std::size_t& i) {
  const std::string& line = lines[i];
  std::string::size_type pos = 0;
  SkipBlanks(line, pos);
  TRegEntry entry;
  // ParseLine passes only lines that are not blank, so pos is inside the line here.
  const bool isDefault = line[pos] == '@';
  if (isDefault)
    ++pos;
  else if (!Unquote(line, pos, entry.Name))
    return;  // malformed: dropped
  SkipBlanks(line, pos);
  if (pos >= line.size() || line[pos] != '=')
    return;
  const std::string payload = TrimBlanks(line.substr(pos + 1));
  if (payload.empty())
    return;
  if (payload[0] == '"') {
    // The closing quote must end the payload; a line with anything after it is dropped.
    std::string::size_type textPos = 0;
    if (!Unquote(payload, textPos, entry.Text) || textPos != payload.size())
      return;
    entry.Type = TRegDataType::rdString;
  } else if (LowerCase(payload.substr(0, 6)) == "dword:") {
    if (!ParseDword(payload, entry.Integer))
      return;
    entry.Type = TRegDataType::rdInteger;
  } else {
    // Type keeps its initial rdUnknown, which makes SerializeSection write these lines back as
    // they were read.
    entry.Verbatim = line;
    // Each line is tested against the one before it, so the value goes on as long as lines end in
    // a backslash. "hex:01,\" followed by "02" is stored as one entry of two lines.
    while (i + 1 < lines.size() && ContinuesValue(lines[i], lines[i + 1]))
      entry.Verbatim += "\n" + lines[++i];
  }
  AddParsedEntry(std::move(entry));
}

// A value named twice in one key: the later line wins, at the place of the first.
void TRegHive::AddParsedEntry(TRegEntry entry) {
  TRegKeySection& section = FSections[FParsing];
  const std::string folded = FoldRegName(entry.Name);
  const auto found = section.ValueIndex.find(folded);
  if (found != section.ValueIndex.end()) {
    // The new entry takes over the first spelling of the name; the slot keeps its position, so the
    // index needs no change.
    entry.Name = section.Entries[found->second].Name;
    section.Entries[found->second] = std::move(entry);
    return;
  }
  // The size before the push is the new entry's position, so this must come before push_back.
  section.ValueIndex.emplace(folded, section.Entries.size());
  section.Entries.push_back(std::move(entry));
}

// Writes LF line ends and one header, whatever the text parsed had. Blank lines are set anew, one
// after the preamble and one after each section, since Parse does not keep them.
std::string TRegHive::Serialize() const {
  std::string out = "REGEDIT4\n\n";
  for (const std::string& line : FPreamble)
    out += line + "\n";
  if (!FPreamble.empty())
    out += "\n";
  for (const TRegKeySection& section : FSections)
    SerializeSection(section, out);
  return out;
}

void TRegHive::SerializeSection(const TRegKeySection& section, std::string& out) const {
  if (section.Foreign) {
    out += section.HeaderLine + "\n";
    for (const std::string& line : section.RawLines)
      out += line + "\n";
  } else {
    // The root has an empty Key and is written as the hive name alone, without a backslash.
    out += "[" + FHiveName + (section.Key.empty() ? "" : "\\" + section.Key) + "]\n";
    for (const TRegEntry& entry : section.Entries)
      out += (entry.IsComment || entry.Type == TRegDataType::rdUnknown ? entry.Verbatim : ValueLine(entry)) + "\n";
  }
  out += "\n";
}

bool TRegHive::KeyExists(const std::string& key) const {
  const std::string folded = FoldRegName(NormaliseRegKey(key));
  if (folded.empty() || FSectionIndex.count(folded) != 0)
    return true;
  // A parent may have no section of its own: with only "A\B" in the file, "A" exists because a
  // section lies below it.
  for (const TRegKeySection& section : FSections)
    if (!section.Foreign && IsSameOrBelow(FoldRegName(section.Key), folded))
      return true;
  return false;
}

std::vector<std::string> TRegHive::SubKeyNames(const std::string& key) const {
  const std::string folded = FoldRegName(NormaliseRegKey(key));
  // Where a child's name begins: after the key and its backslash, or at 0 for the root.
  const std::size_t start = folded.empty() ? 0 : folded.size() + 1;
  std::vector<std::string> names;
  std::unordered_map<std::string, bool> seen;
  // Works on all sections below the key, not just direct children, since a deep section also
  // proves the levels above it.
  for (const TRegKeySection& section : FSections) {
    // Skips the key itself, and for the root the section with the empty Key.
    if (section.Foreign || section.Key.size() <= start)
      continue;
    if (!folded.empty() && !IsSameOrBelow(FoldRegName(section.Key), folded))
      continue;
    // For "Software" start is 9; in "Software\KLD\X" the next backslash is at 12, so the name is
    // the 3 characters "KLD". With no further backslash the count is huge and substr stops at the
    // end of the key.
    const std::string name = section.Key.substr(start, section.Key.find('\\', start) - start);
    if (seen.emplace(FoldRegName(name), true).second)
      names.push_back(name);
  }
  return names;
}

// The pointer leads into the section's Entries, so a later change to the hive can make it invalid.
const TRegEntry* TRegHive::FindValue(const std::string& key, const std::string& name) const {
  const TRegKeySection* section = FindSection(key);
  if (section == nullptr)
    return nullptr;
  const auto found = section->ValueIndex.find(FoldRegName(name));
  return found == section->ValueIndex.end() ? nullptr : &section->Entries[found->second];
}

// The default value appears as an empty name, and a missing key gives an empty list.
std::vector<std::string> TRegHive::ValueNames(const std::string& key) const {
  std::vector<std::string> names;
  if (const TRegKeySection* section = FindSection(key))
    for (const TRegEntry& entry : section->Entries)
      if (!entry.IsComment)
        names.push_back(entry.Name);
  return names;
}

// An existing key is left as it is; a new one gets an empty section, which is enough for it to be
// saved.
void TRegHive::CreateKey(const std::string& key) { SectionForWrite(key); }

// Replaces a value of another type too: Type decides which field counts, so an Integer left from
// before is ignored.
void TRegHive::SetString(const std::string& key, const std::string& name, const std::string& text) {
  TRegEntry& entry = EntryForWrite(key, name);
  entry.Type = TRegDataType::rdString;
  entry.Text = text;
  entry.Verbatim.clear();
}

// Like SetString, this creates the key and the value when they are missing, and keeps the place
// and spelling of a value that exists.
void TRegHive::SetInteger(const std::string& key, const std::string& name, int value) {
  TRegEntry& entry = EntryForWrite(key, name);
  entry.Type = TRegDataType::rdInteger;
  entry.Integer = value;
  entry.Text.clear();
  entry.Verbatim.clear();
}

bool TRegHive::DeleteValue(const std::string& key, const std::string& name) {
  TRegKeySection* section = FindSection(key);
  if (section == nullptr)
    return false;
  const auto found = section->ValueIndex.find(FoldRegName(name));
  if (found == section->ValueIndex.end())
    return false;
  section->Entries.erase(section->Entries.begin() + static_cast<std::ptrdiff_t>(found->second));
  // The erase moved later entries down by one, so their indexed positions are wrong and the map is
  // built anew. Comments are not indexed, but they count in the positions.
  section->ValueIndex.clear();
  for (std::size_t i = 0; i < section->Entries.size(); ++i)
    if (!section->Entries[i].IsComment)
      section->ValueIndex.emplace(FoldRegName(section->Entries[i].Name), i);
  return true;
}

bool TRegHive::DeleteKey(const std::string& key) {
  const std::string folded = FoldRegName(NormaliseRegKey(key));
  if (folded.empty())
    return false;  // the hive's root stays
  const auto before = FSections.size();
  // Foreign sections stay, even where their header names a key of the same path in another hive.
  std::erase_if(FSections, [&](const TRegKeySection& section) {
    return !section.Foreign && IsSameOrBelow(FoldRegName(section.Key), folded);
  });
  // Removal shifts the sections behind it, so the index must be rebuilt before the next lookup.
  RebuildSectionIndex();
  return FSections.size() != before;
}

// Accepts a key in any letter case and with extra backslashes. The pointer is good until FSections
// grows or shrinks.
TRegKeySection* TRegHive::FindSection(const std::string& key) {
  const auto found = FSectionIndex.find(FoldRegName(NormaliseRegKey(key)));
  return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

const TRegKeySection* TRegHive::FindSection(const std::string& key) const {
  // The cast is sound because the other overload only looks up and changes nothing.
  return const_cast<TRegHive*>(this)->FindSection(key);
}

// Adding a section may move the others in memory, so references obtained earlier must not be used
// after this call.
TRegKeySection& TRegHive::SectionForWrite(const std::string& key) {
  if (TRegKeySection* section = FindSection(key))
    return *section;
  TRegKeySection section;
  section.Key = SpellingOf(NormaliseRegKey(key));
  AddSection(std::move(section));
  return FSections.back();
}

// A new entry starts as rdUnknown with an empty Verbatim, which would be saved as an empty line,
// so the caller must set its type and data at once, as SetString and SetInteger do.
TRegEntry& TRegHive::EntryForWrite(const std::string& key, const std::string& name) {
  TRegKeySection& section = SectionForWrite(key);
  const std::string folded = FoldRegName(name);
  const auto found = section.ValueIndex.find(folded);
  if (found != section.ValueIndex.end())
    return section.Entries[found->second];
  section.ValueIndex.emplace(folded, section.Entries.size());
  section.Entries.push_back(TRegEntry{});
  section.Entries.back().Name = name;
  return section.Entries.back();
}

// The key spelled as first written: each level that already exists keeps its spelling.
std::string TRegHive::SpellingOf(const std::string& key) const {
  // Folding has to keep the length, because offsets found in key are used in the folded text and
  // in the stored keys alike.
  const std::string folded = FoldRegName(key);
  std::string spelled;
  std::string::size_type start = 0;
  // The <= lets an empty key pass once and yield an empty result.
  while (start <= key.size()) {
    auto end = key.find('\\', start);
    if (end == std::string::npos)
      end = key.size();
    std::string level = key.substr(start, end - start);
    // The path down to this level. With "Software\KLD" present, "software\kld\New" takes
    // "Software" and "KLD" from that section, and "New" stays as given because nothing matches the
    // full path.
    const std::string foldedPrefix = folded.substr(0, end);
    for (const TRegKeySection& section : FSections)
      if (!section.Foreign && IsSameOrBelow(FoldRegName(section.Key), foldedPrefix)) {
        // The first section in file order that has this level decides its spelling.
        level = section.Key.substr(start, end - start);
        break;
      }
    spelled += (start == 0 ? "" : "\\") + level;
    start = end + 1;
  }
  return spelled;
}

// The caller must have checked that the key is absent: emplace would keep an older index entry,
// and the new section could then not be found.
void TRegHive::AddSection(TRegKeySection section) {
  FSectionIndex.emplace(FoldRegName(section.Key), FSections.size());
  FSections.push_back(std::move(section));
}

// Foreign sections are left out; their empty Key would otherwise stand for the root.
void TRegHive::RebuildSectionIndex() {
  FSectionIndex.clear();
  for (std::size_t i = 0; i < FSections.size(); ++i)
    if (!FSections[i].Foreign)
      FSectionIndex.emplace(FoldRegName(FSections[i].Key), i);
}
