/*
 * Chains option check, folder check and scan, and stops at the first that fails with its message
 * and status.
 */
#include "FolderCommand.h"

#include <cstdio>

#include "FileSystem.h"

std::optional<int> ScanFolderOperand(int argc, char** argv, const char* usage, bool withFilters,
                                     std::string& folder, THeadlessTree& tree) {
  // The empty flag list refuses single-letter flags.
  const std::optional<TScanOptions> options = ParseScanOptions(argc, argv, 1, "");
  if (!options || options->Positionals.size() != 1) {
    std::fprintf(stderr, "usage: %s\n", usage);
    return 2;
  }
  folder = options->Positionals[0];
  if (!DirectoryExists(folder)) {
    std::fprintf(stderr, "tarnwick: not a folder: %s\n", folder.c_str());
    return 2;
  }
  // Without filters the given --filter and --mask have still been parsed, so a bad value ends in
  // status 2 although neither reaches the scan.
  const bool ran = withFilters ? ScanHeadless(folder, options->KindFilter, options->MaskText, tree)
                               : ScanHeadless(folder, 0, "", tree);
  if (!ran) {
    std::fprintf(stderr, "tarnwick: could not start the scan of %s\n", folder.c_str());
    return 1;
  }
  return std::nullopt;
}
