#include "TreeItemDelegate.h"

#include "QtTreeItems.h"

const QColor TTreeItemDelegate::clNavy(0, 0, 128);
const QColor TTreeItemDelegate::clGray(128, 128, 128);

void TTreeItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const TFileTreeNode* node = TTreeViewItem::NodeOfIndex(index);
  if (!node) return;
  const bool selected = option->state & QStyle::State_Selected;
  QColor colour = option->palette.color(QPalette::Text);
  if (node->ImageIndex == imgCppSourceWithForm || node->ImageIndex == imgPascalSourceWithForm) {
    option->font.setUnderline(true);
    colour = clNavy;
  } else if (node->ReadOnly) {
    colour = clGray;
  }
  if (!selected) option->palette.setColor(QPalette::Text, colour);
}
