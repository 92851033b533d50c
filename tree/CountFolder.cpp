/*
 * Tallies the nodes below a folder by kind, walking the tree without changing it. Counts are added
 * to what counters already holds, so repeated calls accumulate. A source with a form is one node
 * but raises two counters.
 */
#include "CountFolder.h"

#include <vector>

std::int64_t TFolderCounters::TotalSupportedFiles() const {
  // Folders is left out. Two C++ sources, one of them with a form, give 2 + 1 = 3.
  return ProjectGroups + Projects + Packages + CppSources + CppForms + Headers + PascalSources +
         PascalForms;
}

namespace {

void CountNode(const TFileTreeNode& node, TFolderCounters& counters) {
  switch (node.Kind) {
    case fkFolder: ++counters.Folders; break;
    case fkProjectGroup: ++counters.ProjectGroups; break;
    case fkProject: ++counters.Projects; break;
    case fkPackage: ++counters.Packages; break;
    case fkCppSource:
      ++counters.CppSources;
      // The image is the only trace of a form in the node, so changing ImageIndex changes this
      // count.
      if (node.ImageIndex == imgCppSourceWithForm) ++counters.CppForms;
      break;
    case fkHeader: ++counters.Headers; break;
    case fkPascalSource:
      ++counters.PascalSources;
      if (node.ImageIndex == imgPascalSourceWithForm) ++counters.PascalForms;
      break;
  }
}

}  // namespace

void CountFolder(const TFileTreeNode& folder, TFolderCounters& counters) {
  // A walk with its own stack: a deep tree never runs out of the thread's stack.
  std::vector<const TFileTreeNode*> pending{&folder};
  while (!pending.empty()) {
    const TFileTreeNode* node = pending.back();
    pending.pop_back();
    for (const TFileTreeNode* child : node->Children()) {
      CountNode(*child, counters);
      if (child->IsFolder()) pending.push_back(child);
    }
  }
}
