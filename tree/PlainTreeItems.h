#pragma once
// Tree items without a view: what the command line prints and the tests inspect.
#include <memory>
#include <ostream>
#include <vector>

#include "TreeItems.h"

class TPlainTreeItems : public ITreeItems {
public:
  struct Item {
    TFileTreeNode* Node = nullptr;
    Item* Parent = nullptr;
    std::vector<std::unique_ptr<Item>> Children;
  };

  TTreeItem* AddItem(TTreeItem* parent, TFileTreeNode* node) override;
  void DeleteItem(TTreeItem* item) override;
  void DeleteAllItems() override;
  int ChildCount(TTreeItem* item) const override;
  TTreeItem* ChildAt(TTreeItem* item, int index) const override;
  TFileTreeNode* NodeOf(TTreeItem* item) const override;
  void SortChildren(TTreeItem* item,
                    const std::function<bool(TTreeItem*, TTreeItem*)>& less) override;

  // One line per item, depth first: two blanks per level, the image (folders 0), a blank, the
  // text (the root's is rootText), " [ro]" after a read-only file.
  void Print(std::ostream& out, const std::string& rootText) const;

  static Item* AsItem(TTreeItem* item) { return reinterpret_cast<Item*>(item); }
  static TTreeItem* AsTreeItem(Item* item) { return reinterpret_cast<TTreeItem*>(item); }

private:
  std::vector<std::unique_ptr<Item>>& ChildrenOf(Item* item);
  const std::vector<std::unique_ptr<Item>>& ChildrenOf(Item* item) const;
  std::vector<std::unique_ptr<Item>> FTopLevel;
};
