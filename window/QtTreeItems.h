#pragma once
// The population code's tree items over the window's QTreeWidget. Each item holds its
// TFileTreeNode; its text is the node's name decoded for display.
#include <QTreeWidgetItem>

#include "TreeItems.h"

class QTreeWidget;

class TTreeViewItem : public QTreeWidgetItem {
public:
  explicit TTreeViewItem(TFileTreeNode* node);
  TFileTreeNode* Node() const { return FNode; }
  // The node of a model index of the tree (kept in the item's user role for the delegate).
  static TFileTreeNode* NodeOfIndex(const QModelIndex& index);
  bool operator<(const QTreeWidgetItem& other) const override;

private:
  TFileTreeNode* FNode;
};

class TQtTreeItems : public ITreeItems {
public:
  explicit TQtTreeItems(QTreeWidget& tree) : FTree(tree) {}

  TTreeItem* AddItem(TTreeItem* parent, TFileTreeNode* node) override;
  void DeleteItem(TTreeItem* item) override;
  void DeleteAllItems() override;
  int ChildCount(TTreeItem* item) const override;
  TTreeItem* ChildAt(TTreeItem* item, int index) const override;
  TFileTreeNode* NodeOf(TTreeItem* item) const override;
  void SortChildren(TTreeItem* item,
                    const std::function<bool(TTreeItem*, TTreeItem*)>& less) override;

  static QTreeWidgetItem* Q(TTreeItem* item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
  static TTreeItem* T(QTreeWidgetItem* item) { return reinterpret_cast<TTreeItem*>(item); }

private:
  QTreeWidget& FTree;
};
