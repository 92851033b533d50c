#pragma once
// The tree's custom draw: a source with a form beside it is underlined (navy unless selected),
// a read-only file is grey unless selected; selected items keep the selection colours.
#include <QStyledItemDelegate>

class TTreeItemDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static const QColor clNavy;
  static const QColor clGray;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
