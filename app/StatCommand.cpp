#include "StatCommand.h"

#include <cstdio>
#include <string>

#include "CommandLineOptions.h"
#include "CountFolder.h"
#include "FileSystem.h"
#include "HeadlessScan.h"

const char* const StatCommandUsage = "tarnwick stat [--filter BITS] [--mask TEXT] FOLDER";

namespace {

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
  const std::optional<TScanOptions> options = ParseScanOptions(argc, argv, 1, "");
  if (!options || options->Positionals.size() != 1) {
    std::fprintf(stderr, "usage: %s\n", StatCommandUsage);
    return 2;
  }
  const std::string& folder = options->Positionals[0];
  if (!DirectoryExists(folder)) {
    std::fprintf(stderr, "tarnwick: not a folder: %s\n", folder.c_str());
    return 2;
  }
  // The statistic counts the model, which the filters never shape (in the window neither):
  // they are checked above, and the scan places no items for them.
  THeadlessTree tree;
  if (!ScanHeadless(folder, 0, "", tree)) {
    std::fprintf(stderr, "tarnwick: could not start the scan of %s\n", folder.c_str());
    return 1;
  }
  TFolderCounters counters;
  CountFolder(*tree.Root, counters);
  const std::string text = StatisticLines(folder, counters);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
