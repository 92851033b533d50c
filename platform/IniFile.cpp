/*
 * Gives reads from a parsed copy of the file and collects writes until they are committed. Each
 * change is applied to the copy at once, so reads see it, and is also kept in a pending list.
 * UpdateFile replays that list, in order, on the text the file holds at that moment, so changes
 * made by others in between survive. The destructor commits what is still pending but cannot
 * report a failure, so a caller who needs the result calls UpdateFile first.
 */
#include "IniFile.h"

#include "AtomicFile.h"
#include "StringList.h"

void TIniFile::TIniChange::ApplyTo(TIniDocument& document) const {
  switch (Kind) {
    case Write:
      document.SetValue(Section, Ident, Value);
      break;
    case Erase:
      document.EraseSection(Section);
      break;
    case Replace:
      document.ReplaceSection(Section, Values);
      break;
  }
}

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) {
  std::string text, error;
  // An unreadable file reads as empty; a commit over it then fails instead of erasing it.
  ReadSettingsFile(FFileName, MaxFileSize, text, error);
  FDocument.Parse(text);
}

TIniFile::~TIniFile() {
  try {
    std::string error;
    UpdateFile(error);
  } catch (...) {
    // A destructor must not throw (memory may run out); UpdateFile reports to a caller who asks.
  }
}

void TIniFile::ReadSection(const std::string& section, TStringList& keys) const {
  keys.Clear();
  for (const std::string& key : FDocument.KeyNames(section)) keys.Append(key);
}

void TIniFile::ReadSectionValues(const std::string& section, TStringList& values) const {
  values.Clear();
  for (const auto& [key, value] : FDocument.SectionValues(section)) values.Append(key + "=" + value);
}

void TIniFile::ReadSections(TStringList& sections) const {
  sections.Clear();
  for (const std::string& name : FDocument.SectionNames()) sections.Append(name);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) const {
  return FDocument.FindValue(section, ident).value_or(defaultValue);
}

bool TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
  if (!TIniDocument::IsValidSectionName(section) || !TIniDocument::IsValidKeyName(ident) ||
      !TIniDocument::IsValidValue(value))
    return false;
  Record({TIniChange::Write, section, ident, value, {}});
  return true;
}

// The name needs no check, as it is only compared with headers and never written.
void TIniFile::EraseSection(const std::string& section) {
  Record({TIniChange::Erase, section, {}, {}, {}});
}

bool TIniFile::WriteSection(const std::string& section, const TIniDocument::TKeyValues& values) {
  if (!TIniDocument::IsValidSectionName(section)) return false;
  TIniDocument::TKeyValues writable;
  writable.reserve(values.size());
  for (const auto& [key, value] : values)
    if (TIniDocument::IsValidKeyName(key) && TIniDocument::IsValidValue(value)) writable.emplace_back(key, value);
  // False does not mean that nothing was recorded: the pairs that pass are still written. If none
  // passes, the empty replacement removes the section.
  const bool all = writable.size() == values.size();
  Record({TIniChange::Replace, section, {}, {}, std::move(writable)});
  return all;
}

void TIniFile::Record(TIniChange change) {
  change.ApplyTo(FDocument);
  FPending.push_back(std::move(change));
}

bool TIniFile::UpdateFile(std::string& error) {
  if (FPending.empty()) return true;
  TIniDocument merged;
  // Works on a separate document, so a failed update leaves both the copy and the pending list as
  // they were and a later call can try again.
  const auto applyPending = [this, &merged](std::string& text, std::string&) {
    merged.Parse(text);
    for (const TIniChange& change : FPending) change.ApplyTo(merged);
    text = merged.Serialize();
    return true;
  };
  if (!UpdateSettingsFile(FFileName, MaxFileSize, applyPending, error)) return false;
  // The copy takes over the merged text only after the file was replaced, and from then on reads
  // also show what others had written.
  FDocument = std::move(merged);
  FPending.clear();
  return true;
}
