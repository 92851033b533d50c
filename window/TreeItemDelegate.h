#pragma once
// The tree's custom draw: a source with a form beside it is underlined (navy unless selected),
// a read-only file is grey unless selected; selected items keep the selection colours. An item
// whose text the pane cuts shows its full path as a tool tip.
#include <QStyledItemDelegate>

class TTreeItemDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static const QColor clNavy;
  static const QColor clGray;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
