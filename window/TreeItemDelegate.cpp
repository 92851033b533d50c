#include "TreeItemDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "DisplayText.h"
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

bool TTreeItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
  const TFileTreeNode* node = TTreeViewItem::NodeOfIndex(index);
  // The column is as wide as its widest item: an item's own extent is its size hint from the
  // cell's left edge. Its text is cut when that reaches past the visible part of the pane.
  const QRect extent(option.rect.topLeft(), QSize(sizeHint(option, index).width(), option.rect.height()));
  if (!node || view->viewport()->rect().contains(extent)) {
    QToolTip::hideText();
    event->ignore();
    return false;
  }
  QToolTip::showText(event->globalPos(), DisplayText(node->GetFullPath()), view->viewport(), extent);
  return true;
}
