#pragma once
// The entries of one search-path option ("IncludePath", "LibPath"): paths separated by ";",
// no separator after the last. An entry that starts with "$(BCB)" stands for the IDE's root
// folder. The list tests whether a folder is already there, adds it relative to the project's
// folder, and composes the option again with paths under the root written as "$(BCB)" paths.
// Entries read from an option are kept as they stand: duplicates, blanks and all.
#include <string>

#include "StringList.h"

class TCBCBPathList : public TStringList {
public:
  explicit TCBCBPathList(const std::string& rootDir);

  // Replaces the entries with those of the option text.
  void ParseOption(const std::string& option);
  bool ContainsPath(const std::string& path) const;
  // Adds path, relative to base when base is given, first when front is set; true when the
  // list changed (false when the folder is there already, as given or in its relative form).
  bool AddPath(const std::string& path, const std::string& base, bool front);
  std::string ComposeOption() const;

  bool ListChanged() const { return FListChanged; }

private:
  // The entry with a leading "$(BCB)" replaced by the root, for comparing it with a folder.
  std::string ExpandRoot(const std::string& entry) const;
  // The entry with the root at its start replaced by "$(BCB)"; only a whole root matches.
  std::string CompressRoot(const std::string& entry) const;

  std::string FRootDir;
  bool FListChanged = false;
};

// The text helpers of the list, on PathDelim.
std::string StripBackslash(const std::string& text);
std::string AddBackslash(const std::string& text);
// Equal byte for byte once one trailing delimiter is dropped from each; two empty texts are
// not the same path.
bool SamePathText(const std::string& a, const std::string& b);
// path := path relative to the folder base; true when that is not empty.
bool RelativeToBase(std::string& path, const std::string& base);

// False for a folder an option cannot hold: its name has a ';', which would split it into two
// entries that name other folders.
bool FolderFitsOption(const std::string& folder);
// The message shown when it does not.
std::string FolderDoesNotFitMessage(const std::string& folder);

// What "Add path" does to an option's text: adds folder relative to the project's folder
// (first when front is set) and composes the option with root; false, option untouched,
// when the folder is there already.
bool AddPathToOptionText(std::string& option, const std::string& folder,
                         const std::string& projectFileName, const std::string& rootDir,
                         bool front);
