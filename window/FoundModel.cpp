/*
 * Presents search hits as a flat three-column table of file, line and text, and shortens long
 * paths when they are drawn. Hits arrive in batches through Append and stay until Clear; cell
 * texts are made on request from the stored hit. Text that is not valid UTF-8 is decoded with a
 * code page detected once per file and remembered until Clear.
 */
#include "FoundModel.h"

#include "CodePage.h"
#include "DisplayText.h"
#include "FileSystem.h"
#include "MinimizeName.h"
#include "SysUtils.h"

int TFoundModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count();
}

int TFoundModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

// Stored line numbers count from 0 and shown ones from 1, so a FoundLine of 0 appears as "1".
QVariant TFoundModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const TCFFound& hit = Hit(index.row());
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == FileColumn) return DisplayText(hit.FoundPath);
      if (index.column() == LineColumn) return QString::number(hit.FoundLine + 1);
      return HitText(hit);
    case Qt::ToolTipRole:
      if (index.column() == FileColumn) return DisplayText(hit.FoundPath);
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == LineColumn) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
      return {};
    default:
      return {};
  }
}

// Valid UTF-8, plain ASCII included, returns without touching the file. Otherwise the first such
// hit of a path reads the file and later ones reuse the entry; an entry left empty means the file
// as a whole is UTF-8.
QString TFoundModel::HitText(const TCFFound& hit) const {
  const std::string text = Trim(hit.FoundText);
  if (IsValidUtf8(text.data(), text.size())) return QString::fromUtf8(text.data(), qsizetype(text.size()));
  auto [entry, added] = FFileCodePages.try_emplace(hit.FoundPath);
  if (added) {
    // Detected on the file's own bytes, as the viewer does: one line is too short to tell.
    constexpr std::size_t MaxDetectedBytes = 16 * 1024 * 1024;
    const TRegularFileRead file = ReadRegularFile(hit.FoundPath, MaxDetectedBytes);
    if (file.Fault != TReadFault::rfNone)
      entry->second = WindowsCodePageName(LegacyCodePage);
    else if (!IsValidUtf8(file.Bytes.data(), file.Bytes.size()))
      entry->second = LegacyCodePageOf(file.Bytes.data(), file.Bytes.size(), LegacyCodePage);
  }
  // A UTF-8 file's line may end inside a character where the hit text was cut.
  if (entry->second.isEmpty()) return QString::fromUtf8(text.data(), qsizetype(text.size()));
  return DecodeCodePage(entry->second, text.data(), text.size());
}

QVariant TFoundModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    static const char* const captions[] = {"File", "Line", "Text"};
    return section >= 0 && section < 3 ? QString(captions[section]) : QVariant();
  }
  if (role == Qt::TextAlignmentRole && section == LineColumn)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

// Takes the hits over and leaves the caller's vector empty for reuse. The announced range includes
// its last row: 3 hits added to 5 give rows 5 to 7. An empty batch has no such range, hence the
// early return.
void TFoundModel::Append(std::vector<TCFFound>& hits) {
  if (hits.empty()) return;
  const int first = Count();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(hits.size()) - 1);
  FHits.insert(FHits.end(), std::make_move_iterator(hits.begin()), std::make_move_iterator(hits.end()));
  endInsertRows();
  hits.clear();
}

void TFoundModel::Clear() {
  beginResetModel();
  std::deque<TCFFound>().swap(FHits);  // the memory goes too
  FFileCodePages.clear();
  endResetModel();
}

QString TFoundPathDelegate::ShortenedPath(const QString& path, const QFontMetrics& metrics, int width) {
  return MinimizeName(path, metrics, width - 8);
}

// The base call must come first, as it fills in the text to shorten. Eliding is off so that the
// fitted path is not cut a second time.
void TFoundPathDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->text = ShortenedPath(option->text, option->fontMetrics, option->rect.width());
  option->textElideMode = Qt::ElideNone;
}
