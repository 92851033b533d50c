#pragma once
// The remembered source/header pairs: one entry per source, both full paths. Paths are kept
// as spelled on disk and compared ignoring letter case; the store, section
// "CPP_H_ACCORDANCES" of KLDExperts.ini, holds them in lower case (key the source, value the
// header), so a remembered path is looked up on disk again before it is used.
#include <stdexcept>
#include <string>
#include <vector>

#include "PartnerRules.h"

inline constexpr const char* PairsSection = "CPP_H_ACCORDANCES";

class EPairStoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TSourceHeaderPairs {
public:
  struct TPair {
    std::string Source;
    std::string Header;
  };

  int Count() const { return static_cast<int>(FPairs.size()); }
  const TPair& Pair(int index) const { return FPairs[static_cast<std::size_t>(index)]; }
  void Clear() { FPairs.clear(); }

  // Adds the pair when no entry has this source; an entry that has it is kept unchanged.
  void AddPair(const std::string& source, const std::string& header);

  // The remembered partner of fullPath as the disk spells it: for a header wanted, the header
  // of the entry named fullPath; for a source, the first entry with fullPath as its header
  // whose source still exists. Empty when none is remembered or it no longer exists.
  std::string RememberedPartner(const std::string& fullPath, TPartnerWanted wanted) const;
  // Remembers the partner the user chose for fullPath. A chosen header replaces the stale one
  // of fullPath's entry; a chosen source is added as AddPair adds it.
  void RememberChoice(const std::string& fullPath, TPartnerWanted wanted, const std::string& chosen);

  // What "Togle source/header " shows for a path without asking: a candidate beside it, else
  // the remembered partner; empty when there is none (also for an extension without a rule).
  std::string PartnerWithoutAsking(const std::string& path) const;

  // False when iniPath is empty. Reading stops silently at a fault with what was read.
  bool LoadPairs(const std::string& iniPath);
  // False when iniPath is empty. One atomic write, nothing erased; a pair the file cannot hold
  // (a line break or "=" in the source's path) lives for the run only. Throws EPairStoreError
  // when the file cannot be written.
  bool SavePairs(const std::string& iniPath) const;

private:
  TPair* FindBySource(const std::string& source);
  std::vector<TPair> FPairs;
};
