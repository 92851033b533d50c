#pragma once
// How model nodes become tree view items: placement with the kind filter and the filename
// mask, the handler of the scanner's node messages, the rebuild, the sort, and the lookup of
// the item that shows a path. The window and `tarnwick tree` run this same code.
#include <string>

#include "FileTreeNode.h"
#include "TreeItems.h"

// The mask that "Use filename filter" applies for the mask box's text: trimmed, and cut before
// its first dot when that dot is the third character or later (Unit*.cpp -> Unit*, *.cpp stays).
std::string MaskFromBoxText(const std::string& boxText);

// Whether a file of kind named name passes the kind filter and, when maskApplied, the mask:
// what TTreePopulation::PassesFilters asks of a file node.
bool FileShownByFilters(TFileKind kind, const std::string& name, int kindFilter, bool maskApplied,
                        const std::string& mask);

class TTreePopulation {
public:
  explicit TTreePopulation(ITreeItems& items) : FItems(items) {}

  int KindFilter = AllKindsFilter;  // bits of the file kinds shown
  std::string FileMask;             // the mask last applied
  bool MaskApplied = false;         // "Use filename filter" is checked
  TTreeItem* RootTreeNode = nullptr;

  // Places node under parent (a top-level item when none) when it passes the filters; a
  // folder with its whole subtree, left out when nothing below it is shown (the root never).
  // Renews Shown and TreeNode of every node it visits.
  TTreeItem* PlaceNode(TTreeItem* parent, TFileTreeNode* node);

  // The scanner's WM_ADDTREENODE: places the node when its parent already has an item.
  void HandleAddTreeNode(TFileTreeNode* node);

  // Deletes every item and places the whole model again from root (not sorted).
  void PlaceAll(TFileTreeNode* root);
  // Deletes every item, forgetting the model's links to them first.
  void DeleteAllItems(TFileTreeNode* root);
  // Deletes the child items of item and clears the links of nodes below node.
  void DeleteChildItems(TTreeItem* item, TFileTreeNode* node);

  // Sorts the children of item with CompareNodes; every level below it too when recursive.
  void Sort(TTreeItem* item, bool recursive);
  void SortAll() { Sort(nullptr, true); }

  // The item that shows a lower-case full path, or none: the root's item for the root's own
  // path (a trailing delimiter ignored), else the shown file or folder of that path. Gives
  // none while busy, since the worker may still be appending to child lists. Among names that
  // differ only in letter case, exactName (the path's last part as spelled) is preferred.
  TTreeItem* FindNodeByPath(const std::string& lowerPath, bool busy = false,
                            const std::string& exactName = std::string()) const;

private:
  bool PassesFilters(const TFileTreeNode* node) const;
  ITreeItems& FItems;
};

// Clears the TreeNode links of node and of every node below it.
void ForgetTreeItems(TFileTreeNode* node);
