/*
 * Scans the folder operand with item placement on, prints the resulting items into a string and
 * writes that to standard output; status 1 means the flush failed.
 */
#include "TreeCommand.h"

#include <cstdio>
#include <sstream>

#include "FolderCommand.h"

const char* const TreeCommandUsage = "tarnwick tree [--filter BITS] [--mask TEXT] FOLDER";

int RunTreeCommand(int argc, char** argv) {
  std::string folder;
  THeadlessTree tree;
  if (const std::optional<int> failed = ScanFolderOperand(argc, argv, TreeCommandUsage, true, folder, tree))
    return *failed;
  std::ostringstream out;
  tree.Items.Print(out, folder);
  const std::string text = out.str();
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
