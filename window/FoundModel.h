#pragma once
// The find-in-files results: a model over a plain sequence of hits, which it owns. Rows are
// appended a batch at a time and all freed in one go; the texts shown are made only for the
// rows painted (the File column is shortened by TFoundPathDelegate as it is painted). The hits
// lie in a deque: growing never moves them and leaves no spare capacity, so a hit costs its
// record (its line text inline) and its path.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "FFound.h"

class TFoundModel : public QAbstractTableModel {
public:
  enum TColumn { FileColumn = 0, LineColumn = 1, TextColumn = 2 };

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Takes every hit of hits (emptied) as new rows at the end.
  void Append(std::vector<TCFFound>& hits);
  // Frees every row.
  void Clear();
  int Count() const { return static_cast<int>(FHits.size()); }
  const TCFFound& Hit(int row) const { return FHits[static_cast<std::size_t>(row)]; }

  // "LegacyCodePage": the code page of a hit's file that is no UTF-8 when detection is unsure.
  int LegacyCodePage = 1252;

private:
  // A hit's line in its file's own encoding: UTF-8, else the code page detected for the file.
  QString HitText(const TCFFound& hit) const;

  std::deque<TCFFound> FHits;
  // The code page of each file whose hits are no UTF-8, detected once (empty: UTF-8).
  mutable std::unordered_map<std::string, QByteArray> FFileCodePages;
};

// Paints the File column's path shortened to the column's width (MinimizeName).
class TFoundPathDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The text a path shows in a column width wide.
  static QString ShortenedPath(const QString& path, const QFontMetrics& metrics, int width);

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
