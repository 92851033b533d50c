/*
 * Scans the folder operand into a windowless tree, counts that tree from its root and writes the
 * totals to standard output as one block of text. ScanFolderOperand has to succeed first, since it
 * fills both the folder name and the tree that the later steps read.
 */
#include "StatCommand.h"

#include <cstdio>
#include <string>

#include "CountFolder.h"
#include "FolderCommand.h"

const char* const StatCommandUsage = "tarnwick stat [--filter BITS] [--mask TEXT] FOLDER";

namespace {

// The heading comes first, then one "name: count" line per row in array order; a count of zero is
// printed too.
std::string StatisticLines(const std::string& folder, const TFolderCounters& c) {
  const std::pair<const char*, std::int64_t> rows[] = {
      {"Total Folders", c.Folders},
      {"Total supported files", c.TotalSupportedFiles()},
      {"Projects groups", c.ProjectGroups},
      {"Projects", c.Projects},
      {"Packages projects", c.Packages},
      {"C/C++ source files", c.CppSources},
      {"C++ forms", c.CppForms},
      {"Header files", c.Headers},
      {"Delphi source files", c.PascalSources},
      {"Delphi forms", c.PascalForms},
  };
  std::string text = "Folder \"" + folder + "\" statistic:\n";
  for (const auto& [name, count] : rows) text += std::string(name) + ": " + std::to_string(count) + "\n";
  return text;
}

}  // namespace

int RunStatCommand(int argc, char** argv) {
  // The statistic counts the model, which the filters never shape (in the window neither):
  // they are checked, and the scan places no items for them.
  std::string folder;
  THeadlessTree tree;
  if (const std::optional<int> failed = ScanFolderOperand(argc, argv, StatCommandUsage, false, folder, tree))
    return *failed;
  TFolderCounters counters;
  CountFolder(*tree.Root, counters);
  const std::string text = StatisticLines(folder, counters);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Output is buffered, so a failed write such as a full disk may show only at the flush; it gives
  // status 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
