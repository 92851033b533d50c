/*
 * Answers which header belongs to a source, or the reverse, from an in-memory list of pairs. A
 * lookup tries a file beside the given path first and the list second. Choices change only the
 * list; LoadPairs replaces it from the ini file and SavePairs writes it back, so changes last
 * beyond the run only if a caller saves them.
 */
#include "SourceHeaderPairs.h"

#include <algorithm>

#include "IniFile.h"
#include "StringList.h"
#include "SysUtils.h"

TSourceHeaderPairs::TPair* TSourceHeaderPairs::FindBySource(const std::string& source) {
  // The returned pointer leads into the vector, so it holds only until the next push_back or
  // clear.
  const auto at = std::find_if(FPairs.begin(), FPairs.end(),
                               [&](const TPair& pair) { return SameText(pair.Source, source); });
  return at == FPairs.end() ? nullptr : &*at;
}

void TSourceHeaderPairs::AddPair(const std::string& source, const std::string& header) {
  if (!FindBySource(source)) FPairs.push_back({source, header});
}

std::string TSourceHeaderPairs::RememberedPartner(const std::string& fullPath,
                                                  TPartnerWanted wanted) const {
  for (const TPair& pair : FPairs) {
    if (wanted == TPartnerWanted::Header) {
      if (SameText(pair.Source, fullPath)) return PathAsSpelledOnDisk(pair.Header);
    } else if (SameText(pair.Header, fullPath)) {
      // A stale pair gives way to a later one for the same header.
      if (std::string source = PathAsSpelledOnDisk(pair.Source); !source.empty()) return source;
    }
  }
  return "";
}

void TSourceHeaderPairs::RememberChoice(const std::string& fullPath, TPartnerWanted wanted,
                                        const std::string& chosen) {
  if (wanted == TPartnerWanted::Source) return AddPair(chosen, fullPath);
  // Lookups stop at the first entry for a source, so a new header must overwrite it: a.cpp with
  // old/a.h becomes a.cpp with new/a.h. A second entry would never be reached.
  if (TPair* pair = FindBySource(fullPath))
    pair->Header = chosen;
  else
    FPairs.push_back({fullPath, chosen});
}

std::string TSourceHeaderPairs::PartnerWithoutAsking(const std::string& path) const {
  const std::string full = ExpandFileName(path);
  const TPartnerRule* rule = PartnerRuleOf(full);
  if (!rule) return "";
  if (std::string beside = PartnerBeside(full, *rule); !beside.empty()) return beside;
  return RememberedPartner(full, rule->Wanted);
}

bool TSourceHeaderPairs::LoadPairs(const std::string& iniPath) {
  if (iniPath.empty()) return false;
  // An empty path has returned by now and left the list as it was; from here the old pairs are
  // gone, even if reading fails.
  FPairs.clear();
  try {
    const TIniFile ini(iniPath);
    TStringList values;
    ini.ReadSectionValues(PairsSection, values);
    for (int i = 0; i < values.Count(); ++i)
      if (std::string header = values.ValueFromIndex(i); !header.empty())
        FPairs.push_back({values.Names(i), std::move(header)});
  } catch (const std::exception&) {
    // What was read so far stays.
  }
  return true;
}

bool TSourceHeaderPairs::SavePairs(const std::string& iniPath) const {
  if (iniPath.empty()) return false;
  TIniFile ini(iniPath);
  for (const TPair& pair : FPairs) ini.WriteString(PairsSection, LowerCase(pair.Source), LowerCase(pair.Header));
  std::string error;
  if (!ini.UpdateFile(error)) throw EPairStoreError("Cannot write file \"" + iniPath + "\": " + error);
  return true;
}
