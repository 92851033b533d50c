#pragma once
// Which file is a source's or a header's partner: the candidates beside it by extension, the
// open-file dialog that asks for a missing one, and the lookup of a remembered path on disk.
#include <string>
#include <vector>

enum class TPartnerWanted { Header, Source };

struct TPartnerRule {
  std::vector<std::string> Candidates;  // extensions, in the order they are tried
  TPartnerWanted Wanted;
};

// By the file's extension in lower case: ".cpp" and ".c" want ".h", ".hpp"; ".h" wants
// ".cpp", ".c"; ".hpp" wants ".cpp", ".c", ".pas"; ".pas" wants ".hpp". Nothing for others.
const TPartnerRule* PartnerRuleOf(const std::string& path);

// The path made absolute, "." and ".." resolved, without a trailing delimiter.
std::string ExpandFileName(const std::string& path);

// The first candidate that stands beside the file (same folder and name, the extension
// replaced), spelled as on disk: the exact name first, else one that differs in case only.
std::string PartnerBeside(const std::string& fullPath, const TPartnerRule& rule);

// An absolute path as the disk spells it, found component by component (the exact name
// first, else one that differs in letter case only); the last component must be a file.
// Empty when there is none.
std::string PathAsSpelledOnDisk(const std::string& path);

struct TFileFilter {
  std::string Name;                     // "Header Files"
  std::vector<std::string> Extensions;  // ".h", ".hpp"
};

// The open-file dialog that asks for a missing partner.
struct TPartnerDialogSettings {
  std::string Title;
  std::string DefaultExt;
  std::vector<TFileFilter> Filters;
  std::string InitialFileName;  // a full path
};
TPartnerDialogSettings PartnerDialogSettings(const std::string& fullPath, TPartnerWanted wanted);
