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

// The sub-folder of folder named name, as the disk spells it; empty when none.
std::string SubFolderIgnoringCase(const std::string& folder, const std::string& name) {
  const std::string exact = IncludeTrailingPathDelimiter(folder) + name;
  if (DirectoryExists(exact)) return exact;
  std::vector<std::string> matches;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string entryName = entry.path().filename().string();
    if (SameText(entryName, name) && DirectoryExists(entry.path().string()))
      matches.push_back(entryName);
  }
  if (matches.empty()) return "";
  // The same pick on every run, whatever order the folder lists its entries in.
  return IncludeTrailingPathDelimiter(folder) + *std::min_element(matches.begin(), matches.end());
}

}  // namespace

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
  if (error) return path;
  while (text.size() > 1 && text.back() == PathDelim) text.pop_back();
  return text;
}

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
  std::string folder = "/";
  std::size_t from = 1;
  while (true) {
    const std::size_t slash = path.find(PathDelim, from);
    const std::string name = path.substr(from, slash - from);
    if (slash == std::string::npos) return FindFileIgnoringCase(folder, name);
    if (!name.empty()) {
      folder = SubFolderIgnoringCase(folder, name);
      if (folder.empty()) return "";
    }
    from = slash + 1;
  }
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
