#pragma once
// Helpers of the tree tests: a headless scan printed as `tarnwick tree` prints it.
#include <sstream>
#include <string>

#include "HeadlessScan.h"

inline std::string PrintedTree(const THeadlessTree& tree, const std::string& rootText) {
  std::ostringstream out;
  tree.Items.Print(out, rootText);
  return out.str();
}

inline std::string ScanAndPrint(const std::string& folder, int filter = 63,
                                const std::string& mask = "") {
  THeadlessTree tree;
  if (!ScanHeadless(folder, filter, mask, tree)) return "<scan did not run>";
  return PrintedTree(tree, "ROOT");
}
