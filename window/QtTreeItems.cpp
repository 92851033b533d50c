#include "QtTreeItems.h"

#include <QTreeWidget>
#include <algorithm>

#include "DisplayText.h"
#include "ImageLists.h"

TTreeViewItem::TTreeViewItem(TFileTreeNode* node) : FNode(node) {
  setText(0, DisplayText(node->Name));
  setIcon(0, TreeImage(node->ImageIndex));
  setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
}

TFileTreeNode* TTreeViewItem::NodeOfIndex(const QModelIndex& index) {
  return reinterpret_cast<TFileTreeNode*>(index.data(Qt::UserRole).value<quintptr>());
}

bool TTreeViewItem::operator<(const QTreeWidgetItem& other) const {
  return CompareNodes(FNode, static_cast<const TTreeViewItem&>(other).FNode) < 0;
}

TTreeItem* TQtTreeItems::AddItem(TTreeItem* parent, TFileTreeNode* node) {
  auto* item = new TTreeViewItem(node);
  if (QTreeWidgetItem* parentItem = Q(parent))
    parentItem->addChild(item);
  else
    FTree.addTopLevelItem(item);
  return T(item);
}

void TQtTreeItems::DeleteItem(TTreeItem* item) { delete Q(item); }

void TQtTreeItems::DeleteAllItems() { FTree.clear(); }

int TQtTreeItems::ChildCount(TTreeItem* item) const {
  return item ? Q(item)->childCount() : FTree.topLevelItemCount();
}

TTreeItem* TQtTreeItems::ChildAt(TTreeItem* item, int index) const {
  return T(item ? Q(item)->child(index) : FTree.topLevelItem(index));
}

TFileTreeNode* TQtTreeItems::NodeOf(TTreeItem* item) const {
  return item ? static_cast<TTreeViewItem*>(Q(item))->Node() : nullptr;
}

void TQtTreeItems::SortChildren(TTreeItem* item,
                                const std::function<bool(TTreeItem*, TTreeItem*)>& less) {
  QList<QTreeWidgetItem*> children =
      item ? Q(item)->takeChildren() : [this] {
        QList<QTreeWidgetItem*> top;
        while (FTree.topLevelItemCount() > 0) top.append(FTree.takeTopLevelItem(0));
        return top;
      }();
  std::stable_sort(children.begin(), children.end(),
                   [&](QTreeWidgetItem* a, QTreeWidgetItem* b) { return less(T(a), T(b)); });
  if (item)
    Q(item)->addChildren(children);
  else
    FTree.addTopLevelItems(children);
}
