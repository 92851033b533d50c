#pragma once
// The tree view's items as the population code sees them. The window implements it over its
// QTreeWidget, the command line and the tests over plain items (TPlainTreeItems).
#include <functional>
#include <string>

#include "FileTreeNode.h"

class ITreeItems {
public:
  virtual ~ITreeItems() = default;

  // Appends an item showing node (its Name as text, its ImageIndex as image, node as data) as
  // the last child of parent, or as a top-level item when parent is none.
  virtual TTreeItem* AddItem(TTreeItem* parent, TFileTreeNode* node) = 0;
  // Deletes an item and its child items.
  virtual void DeleteItem(TTreeItem* item) = 0;
  virtual void DeleteAllItems() = 0;
  // Children of item, or the top-level items when item is none.
  virtual int ChildCount(TTreeItem* item) const = 0;
  virtual TTreeItem* ChildAt(TTreeItem* item, int index) const = 0;
  virtual TFileTreeNode* NodeOf(TTreeItem* item) const = 0;
  // Reorders the direct children of item (none: the top-level items) by less.
  virtual void SortChildren(TTreeItem* item,
                            const std::function<bool(TTreeItem*, TTreeItem*)>& less) = 0;
};
