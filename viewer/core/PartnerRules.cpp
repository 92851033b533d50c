/*
 * Maps a file's extension to the partner it wants, then either finds that partner in the same
 * folder or supplies the texts and filters of a dialog asking for it. The rule chosen by
 * PartnerRuleOf feeds PartnerBeside with extensions in order of preference and its Wanted value
 * selects the dialog. Separately, a stored absolute path is matched to the disk's spelling by a
 * recursive walk from the root. Failures come back as an empty string or a null rule, except in
 * ExpandFileName.
 */
#include "PartnerRules.h"

#include <algorithm>
#include <filesystem>

#include "FileSystem.h"
#include "SysUtils.h"

namespace {

const TPartnerRule CppRule{{".h", ".hpp"}, TPartnerWanted::Header};
const TPartnerRule HRule{{".cpp", ".c"}, TPartnerWanted::Source};
const TPartnerRule HppRule{{".cpp", ".c", ".pas"}, TPartnerWanted::Source};
const TPartnerRule PasRule{{".hpp"}, TPartnerWanted::Header};

// The entries of folder named name ignoring case, the exact name first, the others in the
// order of their names (the same pick on every run, whatever order the folder lists them in).
std::vector<std::string> NamesIgnoringCase(const std::string& folder, const std::string& name) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty loop, so the result is then just name itself,
  // which may not exist.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string entryName = entry.path().filename().string();
    if (entryName != name && SameText(entryName, name)) names.push_back(std::move(entryName));
  }
  std::sort(names.begin(), names.end());
  names.insert(names.begin(), name);
  return names;
}

// The rest of a path (from index from on) below folder; a folder that differs in case only
// but lacks the rest gives way to the next one.
std::string SpelledBelow(const std::string& folder, const std::string& path, std::size_t from) {
  const std::size_t slash = path.find(PathDelim, from);
  const std::string name = path.substr(from, slash - from);
  if (slash == std::string::npos) return FindFileIgnoringCase(folder, name);
  // A doubled delimiter yields an empty component: "/a//b.h" is read on as "/a/b.h".
  if (name.empty()) return SpelledBelow(folder, path, slash + 1);
  // Backtracks: for "/SRC/a.h" with folders "Src" and "src", "Src" is tried first, and "src" only
  // if a.h is not below it.
  for (const std::string& candidate : NamesIgnoringCase(folder, name)) {
    const std::string sub = IncludeTrailingPathDelimiter(folder) + candidate;
    if (!DirectoryExists(sub)) continue;
    if (std::string found = SpelledBelow(sub, path, slash + 1); !found.empty()) return found;
  }
  return "";
}

}  // namespace

// The pointer refers to a constant of this file, so the caller must not delete it.
const TPartnerRule* PartnerRuleOf(const std::string& path) {
  const std::string ext = LowerCase(ExtractFileExt(ExtractFileName(path)));
  if (ext == ".cpp" || ext == ".c") return &CppRule;
  if (ext == ".h") return &HRule;
  if (ext == ".hpp") return &HppRule;
  if (ext == ".pas") return &PasRule;
  return nullptr;
}

std::string ExpandFileName(const std::string& path) {
  if (path.empty()) return "";
  std::error_code error;
  std::string text = std::filesystem::absolute(path, error).lexically_normal().string();
  // Without a usable absolute form the caller gets its input back unchanged.
  if (error) return path;
  while (text.size() > 1 && text.back() == PathDelim) text.pop_back();
  return text;
}

// Extension order outranks exact case: for "Main.hpp", a "MAIN.CPP" is taken before an exact
// "Main.c".
std::string PartnerBeside(const std::string& fullPath, const TPartnerRule& rule) {
  const std::string folder = ExtractFilePath(fullPath);
  const std::string name = ExtractFileName(fullPath);
  for (const std::string& ext : rule.Candidates)
    if (std::string found = FindFileIgnoringCase(folder, ChangeFileExt(name, ext)); !found.empty())
      return found;
  return "";
}

std::string PathAsSpelledOnDisk(const std::string& path) {
  if (path.empty() || path[0] != PathDelim) return "";
  if (FileExists(path)) return path;
  // Index 1 skips the leading delimiter, since "/" is already the starting folder.
  return SpelledBelow("/", path, 1);
}

TPartnerDialogSettings PartnerDialogSettings(const std::string& fullPath, TPartnerWanted wanted) {
  const std::string name = ExtractFileName(fullPath);
  if (wanted == TPartnerWanted::Header)
    return {"Select for \"" + name + "\" header file", "H",
            {{"Header Files", {".h", ".hpp"}}}, ChangeFileExt(fullPath, ".h")};
  return {"Select for \"" + name + "\" source file", "cpp",
          {{"C++ Source Files", {".c", ".cpp"}}, {" Delphi Source Files", {".pas"}}},
          ChangeFileExt(fullPath, ".cpp")};
}
