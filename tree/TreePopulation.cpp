/*
 * Turns model nodes into tree items through ITreeItems and keeps each node's TreeNode link in step
 * with them. PlaceNode filters and adds a node with its subtree, both for a scanner message and
 * for the rebuild in PlaceAll. DeleteAllItems and DeleteChildItems clear the links before the
 * items go. Sorting works on the items, while the path lookup walks the model and returns the item
 * linked to the node it finds.
 */
#include "TreePopulation.h"

#include "Masks.h"
#include "SysUtils.h"

std::string MaskFromBoxText(const std::string& boxText) {
  std::string mask = Trim(boxText);
  const std::size_t dot = mask.find('.');
  // The index counts from 0: ab.txt has its dot at 2 and becomes ab, while a.txt has it at 1 and
  // stays whole.
  if (dot != std::string::npos && dot >= 2) mask.resize(dot);
  return mask;
}

void ForgetTreeItems(TFileTreeNode* node) {
  node->TreeNode = nullptr;
  for (TFileTreeNode* child : node->Children()) ForgetTreeItems(child);
}

bool FileShownByFilters(TFileKind kind, const std::string& name, int kindFilter, bool maskApplied,
                        const std::string& mask) {
  if ((KindFilterBit(kind) & kindFilter) == 0) return false;
  return !maskApplied || MatchesMask(ExtractFileName(name), mask);
}

bool TTreePopulation::PassesFilters(const TFileTreeNode* node) const {
  // Folders pass here whatever their name; PlaceNode decides on them later by what is shown below
  // them.
  if (node->IsFolder()) return true;
  if ((KindFilterBit(node->Kind) & KindFilter) == 0) return false;
  return !MaskApplied || node->NameMatchesMask(FileMask);
}

TTreeItem* TTreePopulation::PlaceNode(TTreeItem* parent, TFileTreeNode* node) {
  node->Shown = false;
  if (!PassesFilters(node)) {
    node->TreeNode = nullptr;
    return nullptr;
  }
  // Records that the filters let the node through, not that it has an item: a folder left out as
  // empty keeps Shown true with a null TreeNode.
  node->Shown = true;
  TTreeItem* item = FItems.AddItem(parent, node);
  if (node->IsFolder()) {
    // The children go first because only then is it known whether the folder is empty. This works
    // upwards: a folder holding nothing but left-out folders is left out too.
    for (TFileTreeNode* child : node->Children()) PlaceNode(item, child);
    // A folder with nothing shown below it is left out; the root stays even when empty.
    if (FItems.ChildCount(item) == 0 && parent) {
      FItems.DeleteItem(item);
      item = nullptr;
    }
  }
  node->TreeNode = item;
  return item;
}

void TTreePopulation::HandleAddTreeNode(TFileTreeNode* node) {
  // A file's message can arrive before that of its folder. For a/b.txt, b.txt is ignored while a
  // has no item; the later message for a then places both, so nothing is placed twice.
  if (node->Parent && node->Parent->TreeNode) PlaceNode(node->Parent->TreeNode, node);
}

void TTreePopulation::DeleteAllItems(TFileTreeNode* root) {
  ForgetTreeItems(root);
  FItems.DeleteAllItems();
  RootTreeNode = nullptr;
}

void TTreePopulation::DeleteChildItems(TTreeItem* item, TFileTreeNode* node) {
  // Clears only the links below node; node keeps its own, since its item stays.
  for (TFileTreeNode* child : node->Children()) ForgetTreeItems(child);
  while (FItems.ChildCount(item) > 0) FItems.DeleteItem(FItems.ChildAt(item, 0));
}

void TTreePopulation::PlaceAll(TFileTreeNode* root) {
  DeleteAllItems(root);
  RootTreeNode = PlaceNode(nullptr, root);
}

void TTreePopulation::Sort(TTreeItem* item, bool recursive) {
  FItems.SortChildren(item, [this](TTreeItem* a, TTreeItem* b) {
    return CompareNodes(FItems.NodeOf(a), FItems.NodeOf(b)) < 0;
  });
  if (!recursive) return;
  const int count = FItems.ChildCount(item);
  for (int i = 0; i < count; ++i) {
    TTreeItem* child = FItems.ChildAt(item, i);
    if (FItems.ChildCount(child) > 0) Sort(child, true);
  }
}

// The name of node in lower case equals lowerName.
static bool LowerNameIs(const TFileTreeNode* node, const std::string& lowerName) {
  // The size check spares names of another length the cost of LowerCase.
  return node->Name.size() == lowerName.size() && LowerCase(node->Name) == lowerName;
}

TTreeItem* TTreePopulation::FindNodeByPath(const std::string& lowerPath, bool busy,
                                           const std::string& exactName) const {
  if (busy || !RootTreeNode) return nullptr;
  TFileTreeNode* current = FItems.NodeOf(RootTreeNode);
  const std::string rootText = LowerCase(current->Name);
  if (ExcludeTrailingPathDelimiter(lowerPath) == ExcludeTrailingPathDelimiter(rootText) &&
      !lowerPath.empty())
    return RootTreeNode;
  if (lowerPath.compare(0, rootText.size(), rootText) != 0) return nullptr;

  const std::string folderPart = ExtractFilePath(lowerPath);
  const std::string name = ExtractFileName(lowerPath);
  // A path beside the root can share its text: with root /home/src, /home/srcx passes the prefix
  // test, but its folder part is shorter than the root.
  if (folderPart.size() < rootText.size()) return nullptr;
  std::string rest = folderPart.substr(rootText.size());
  if (!rest.empty() && rest[0] == PathDelim) rest.erase(0, 1);

  while (!rest.empty()) {
    const std::size_t delim = rest.find(PathDelim);
    const std::string component = rest.substr(0, delim);
    TFileTreeNode* next = nullptr;
    for (TFileTreeNode* child : current->Children()) {
      if (child->IsFolder() && LowerNameIs(child, component)) {
        next = child;
        break;
      }
    }
    // A folder without an item has nothing shown below it, so the search can end here.
    if (!next || !next->TreeNode) return nullptr;
    current = next;
    rest.erase(0, delim == std::string::npos ? rest.size() : delim + 1);
    if (!rest.empty() && rest[0] == PathDelim) rest.erase(0, 1);
  }
  TFileTreeNode* found = nullptr;
  for (TFileTreeNode* child : current->Children()) {
    if (!LowerNameIs(child, name)) continue;
    // With README as exactName, a child Readme is only remembered as the fallback and the search
    // goes on for README. The result is null when the matching node is filtered out.
    if (exactName.empty() || child->Name == exactName) return child->TreeNode;
    if (!found) found = child;
  }
  return found ? found->TreeNode : nullptr;
}
