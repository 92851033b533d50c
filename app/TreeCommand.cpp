#include "TreeCommand.h"

#include <cstdio>
#include <sstream>

#include "CommandLineOptions.h"
#include "FileSystem.h"
#include "HeadlessScan.h"

const char* const TreeCommandUsage = "tarnwick tree [--filter BITS] [--mask TEXT] FOLDER";

int RunTreeCommand(int argc, char** argv) {
  const std::optional<TScanOptions> options = ParseScanOptions(argc, argv, 1, "");
  if (!options || options->Positionals.size() != 1) {
    std::fprintf(stderr, "usage: %s\n", TreeCommandUsage);
    return 2;
  }
  const std::string& folder = options->Positionals[0];
  if (!DirectoryExists(folder)) {
    std::fprintf(stderr, "tarnwick: not a folder: %s\n", folder.c_str());
    return 2;
  }
  THeadlessTree tree;
  if (!ScanHeadless(folder, options->KindFilter, options->MaskText, tree)) {
    std::fprintf(stderr, "tarnwick: could not start the scan of %s\n", folder.c_str());
    return 1;
  }
  std::ostringstream out;
  tree.Items.Print(out, folder);
  const std::string text = out.str();
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
