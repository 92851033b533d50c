/*
 * Splits a search-path option into entries, adds a folder unless it is already there, and joins
 * the entries again. AddPathToOptionText takes a temporary list through these steps in order:
 * ParseOption, AddPath, ComposeOption. The root macro is expanded only for comparisons and put
 * back only while composing, so the list itself holds entries as they were read or added.
 */
#include "BCBPathList.h"

#include "SysUtils.h"

namespace {

const std::string RootMacro = "$(BCB)";
// The stored form of the project's own folder, whose relative form is empty.
const std::string OwnFolder = ".";

bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && SameText(text.substr(0, start.size()), start);
}

}  // namespace

std::string StripBackslash(const std::string& text) {
  if (!text.empty() && text.back() == PathDelim) return text.substr(0, text.size() - 1);
  return text;
}

std::string AddBackslash(const std::string& text) {
  if (text.empty() || text.back() == PathDelim) return text;
  return text + PathDelim;
}

bool SamePathText(const std::string& a, const std::string& b) {
  const std::string left = StripBackslash(a);
  return !left.empty() && left == StripBackslash(b);
}

bool RelativeToBase(std::string& path, const std::string& base) {
  // The added delimiter marks the last part of base as a folder, not as a file name to be cut off.
  path = ExtractRelativePath(AddBackslash(base), path);
  return !path.empty();
}

TCBCBPathList::TCBCBPathList(const std::string& rootDir) : FRootDir(rootDir) {}

void TCBCBPathList::ParseOption(const std::string& option) {
  FListChanged = false;
  Clear();
  const std::string text = Trim(option);
  std::string::size_type start = 0;
  // "A;;B" gives "A", an empty entry and "B", while "A;" gives only "A", because start then equals
  // the text's size.
  for (std::string::size_type at = text.find(';'); at != std::string::npos;
       at = text.find(';', start)) {
    Append(text.substr(start, at - start));
    start = at + 1;
  }
  if (start < text.size()) Append(text.substr(start));
}

std::string TCBCBPathList::ExpandRoot(const std::string& entry) const {
  // The root loses its trailing delimiter because the text after the macro brings its own.
  if (FRootDir.empty() || !StartsWithIgnoringCase(entry, RootMacro)) return entry;
  return StripBackslash(FRootDir) + entry.substr(RootMacro.size());
}

bool TCBCBPathList::ContainsPath(const std::string& path) const {
  // SamePathText compares bytes, so both sides are lowercased here. A relative entry is compared
  // as text and not resolved to a full path.
  const std::string wanted = Trim(LowerCase(path));
  for (const std::string& entry : Items())
    if (SamePathText(LowerCase(ExpandRoot(entry)), wanted)) return true;
  return false;
}

bool TCBCBPathList::AddPath(const std::string& path, const std::string& base, bool front) {
  FListChanged = false;
  std::string stored = path;
  if (ContainsPath(stored)) return false;
  // The list may hold the folder in either form, so the relative one is tested too. An empty entry
  // never matches in ContainsPath; storing "." lets a second add of the project's own folder be
  // noticed.
  if (!base.empty()) {
    if (!RelativeToBase(stored, base)) stored = OwnFolder;
    if (ContainsPath(stored)) return false;
  }
  FListChanged = true;
  if (front)
    Insert(0, stored);
  else
    Append(stored);
  return true;
}

std::string TCBCBPathList::CompressRoot(const std::string& entry) const {
  const std::string root = StripBackslash(FRootDir);
  // An empty root would match at the start of every entry and put the macro before each.
  if (root.empty() || !StartsWithIgnoringCase(entry, root)) return entry;
  // With root "C:\CB", the entry "C:\CB5\Lib" stays as it is, because the character after the
  // match is "5" and not a delimiter.
  if (entry.size() > root.size() && entry[root.size()] != PathDelim) return entry;
  return RootMacro + entry.substr(root.size());
}

std::string TCBCBPathList::ComposeOption() const {
  std::string option;
  for (int i = 0; i < Count(); ++i) {
    if (i > 0) option += ';';
    option += CompressRoot(Strings(i));
  }
  return option;
}

bool FolderFitsOption(const std::string& folder) { return folder.find(';') == std::string::npos; }

std::string FolderDoesNotFitMessage(const std::string& folder) {
  return "The folder \"" + folder + "\" has a \";\" in its name; a search path cannot hold it.";
}

bool AddPathToOptionText(std::string& option, const std::string& folder,
                         const std::string& projectFileName, const std::string& rootDir,
                         bool front) {
  TCBCBPathList list(rootDir);
  list.ParseOption(option);
  // An empty base, as from a project name without a folder, makes AddPath store the folder as
  // given.
  if (!list.AddPath(folder, ExtractFilePath(projectFileName), front)) return false;
  option = list.ComposeOption();
  return true;
}
