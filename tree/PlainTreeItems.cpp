/*
 * Keeps the tree as nested lists that own their items, with a null item standing for the top
 * level. ChildrenOf settles that case for adding, deleting, counting and sorting alike. A
 * TTreeItem handle is an Item pointer under another type; it stays valid while siblings are added
 * or sorted, because the lists hold pointers to the items.
 */
#include "PlainTreeItems.h"

#include <algorithm>

std::vector<std::unique_ptr<TPlainTreeItems::Item>>& TPlainTreeItems::ChildrenOf(Item* item) {
  return item ? item->Children : FTopLevel;
}

const std::vector<std::unique_ptr<TPlainTreeItems::Item>>& TPlainTreeItems::ChildrenOf(
    Item* item) const {
  return item ? item->Children : FTopLevel;
}

TTreeItem* TPlainTreeItems::AddItem(TTreeItem* parent, TFileTreeNode* node) {
  auto item = std::make_unique<Item>();
  item->Node = node;
  item->Parent = AsItem(parent);
  // Taken before the move below, which leaves item empty.
  Item* raw = item.get();
  ChildrenOf(AsItem(parent)).push_back(std::move(item));
  return AsTreeItem(raw);
}

void TPlainTreeItems::DeleteItem(TTreeItem* treeItem) {
  Item* item = AsItem(treeItem);
  auto& siblings = ChildrenOf(item->Parent);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [item](const std::unique_ptr<Item>& p) { return p.get() == item; });
  // Erasing the owning pointer frees the item with its whole subtree; the model nodes are not
  // owned here and stay.
  if (it != siblings.end()) siblings.erase(it);
}

void TPlainTreeItems::DeleteAllItems() { FTopLevel.clear(); }

int TPlainTreeItems::ChildCount(TTreeItem* item) const {
  return static_cast<int>(ChildrenOf(AsItem(item)).size());
}

TTreeItem* TPlainTreeItems::ChildAt(TTreeItem* item, int index) const {
  // The index is not checked: it must lie from 0 to ChildCount(item) - 1.
  return AsTreeItem(ChildrenOf(AsItem(item))[static_cast<std::size_t>(index)].get());
}

TFileTreeNode* TPlainTreeItems::NodeOf(TTreeItem* item) const {
  return item ? AsItem(item)->Node : nullptr;
}

void TPlainTreeItems::SortChildren(TTreeItem* item,
                                   const std::function<bool(TTreeItem*, TTreeItem*)>& less) {
  auto& children = ChildrenOf(AsItem(item));
  // Stable, so items that less ranks as equal keep the order they had.
  std::stable_sort(children.begin(), children.end(),
                   [&](const std::unique_ptr<Item>& a, const std::unique_ptr<Item>& b) {
                     return less(AsTreeItem(a.get()), AsTreeItem(b.get()));
                   });
}

static void PrintItem(std::ostream& out, const TPlainTreeItems::Item& item, int depth,
                      const std::string& rootText) {
  const TFileTreeNode* node = item.Node;
  // A file a.txt at depth 2 with image 3 gives four blanks, then "3 a.txt". Only a node without a
  // parent prints rootText.
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ')
      << (node->IsFolder() ? 0 : node->ImageIndex) << ' '
      << (node->Parent ? node->Name : rootText);
  if (node->ReadOnly) out << " [ro]";
  out << '\n';
  for (const auto& child : item.Children) PrintItem(out, *child, depth + 1, rootText);
}

void TPlainTreeItems::Print(std::ostream& out, const std::string& rootText) const {
  for (const auto& item : FTopLevel) PrintItem(out, *item, 0, rootText);
}
