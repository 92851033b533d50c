#include "MinimizeName.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace {

constexpr char16_t Delim = u'/';

struct TPathParts {
  QString Root;         // "/" for an absolute path, else empty
  QStringList Folders;  // the folders between root and name, empty ones left out
  QString Name;         // the last part; a folder path keeps its trailing delimiter
};

TPathParts SplitPath(const QString& path) {
  TPathParts parts;
  qsizetype bodyStart = 0;
  while (bodyStart < path.size() && path[bodyStart] == Delim) ++bodyStart;
  if (bodyStart > 0) parts.Root = QString(Delim);
  QString body = path.mid(bodyStart);
  qsizetype nameEnd = body.size();
  while (nameEnd > 0 && body[nameEnd - 1] == Delim) --nameEnd;
  const qsizetype split = body.lastIndexOf(Delim, nameEnd - 1);
  parts.Name = body.mid(split + 1);
  if (split > 0) parts.Folders = body.left(split).split(Delim, Qt::SkipEmptyParts);
  return parts;
}

// Candidate n drops the first n folders; the one after the last also drops the root.
QString Shortened(const TPathParts& parts, qsizetype dropped) {
  const bool dropRoot = dropped > parts.Folders.size();
  QString text = dropRoot ? QString() : parts.Root;
  text += "...";
  text += Delim;
  for (qsizetype i = dropped; i < parts.Folders.size(); ++i) text += parts.Folders[i] + Delim;
  return text + parts.Name;
}

}  // namespace

QString MinimizeName(const QString& path, const QFontMetrics& metrics, int maxWidth) {
  if (metrics.horizontalAdvance(path) <= maxWidth) return path;
  const TPathParts parts = SplitPath(path);
  const qsizetype last = parts.Folders.size() + (parts.Root.isEmpty() ? 0 : 1);
  // Each candidate is shorter than the one before: find the first that fits by halving.
  qsizetype low = 1;
  qsizetype high = last + 1;  // past the candidates: none fits
  while (low < high) {
    const qsizetype middle = low + (high - low) / 2;
    if (metrics.horizontalAdvance(Shortened(parts, middle)) <= maxWidth)
      high = middle;
    else
      low = middle + 1;
  }
  if (low <= last) return Shortened(parts, low);
  return metrics.elidedText(parts.Name, Qt::ElideMiddle, std::max(maxWidth, 0));
}
