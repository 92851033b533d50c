/*
 * Serves the population code's tree interface from a QTreeWidget. A TTreeItem pointer is a
 * QTreeWidgetItem pointer cast by Q and T, and a null one means the root level. Rows point to
 * their nodes and do not delete them.
 */
#include "QtTreeItems.h"

#include <QTreeWidget>

#include "DisplayText.h"
#include "ImageLists.h"

TTreeViewItem::TTreeViewItem(TFileTreeNode* node) : FNode(node) {
  setText(0, DisplayText(node->Name));
  setIcon(0, TreeImage(node->ImageIndex));
  // The node's address is stored as an integer for code that has just a model index; an invalid
  // index reads back as null.
  setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
}

TFileTreeNode* TTreeViewItem::NodeOfIndex(const QModelIndex& index) {
  return reinterpret_cast<TFileTreeNode*>(index.data(Qt::UserRole).value<quintptr>());
}

TTreeItem* TQtTreeItems::AddItem(TTreeItem* parent, TFileTreeNode* node) {
  auto* item = new TTreeViewItem(node);
  if (QTreeWidgetItem* parentItem = Q(parent))
    parentItem->addChild(item);
  else
    FTree.addTopLevelItem(item);
  return T(item);
}

// Deleting an item takes it out of the tree and deletes its children too.
void TQtTreeItems::DeleteItem(TTreeItem* item) { delete Q(item); }

void TQtTreeItems::DeleteAllItems() { FTree.clear(); }

int TQtTreeItems::ChildCount(TTreeItem* item) const {
  return item ? Q(item)->childCount() : FTree.topLevelItemCount();
}

TTreeItem* TQtTreeItems::ChildAt(TTreeItem* item, int index) const {
  return T(item ? Q(item)->child(index) : FTree.topLevelItem(index));
}

TFileTreeNode* TQtTreeItems::NodeOf(TTreeItem* item) const {
  // The cast relies on AddItem, which makes every row a TTreeViewItem.
  return item ? static_cast<TTreeViewItem*>(Q(item))->Node() : nullptr;
}

namespace {
// The order a sort asks for, while the tree's own sort compares items with operator<.
thread_local const std::function<bool(TTreeItem*, TTreeItem*)>* SortOrder = nullptr;
}  // namespace

bool TTreeViewItem::operator<(const QTreeWidgetItem& other) const {
  // sortChildren takes no comparison function, so SortChildren passes its order through SortOrder;
  // without one, CompareNodes decides.
  if (SortOrder)
    return (*SortOrder)(TQtTreeItems::T(const_cast<TTreeViewItem*>(this)),
                        TQtTreeItems::T(const_cast<QTreeWidgetItem*>(&other)));
  return CompareNodes(FNode, static_cast<const TTreeViewItem&>(other).FNode) < 0;
}

void TQtTreeItems::SortChildren(TTreeItem* item,
                                const std::function<bool(TTreeItem*, TTreeItem*)>& less) {
  QTreeWidgetItem* parent = item ? Q(item) : FTree.invisibleRootItem();
  if (parent->childCount() < 2) return;
  // The tree's own sort keeps the view's state (expansion, selection) and moves no rows out.
  SortOrder = &less;
  parent->sortChildren(0, Qt::AscendingOrder);
  // The pointer refers to the caller's function, so it must not outlast this call.
  SortOrder = nullptr;
}
