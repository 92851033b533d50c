/*
 * Replaces a font named in a form file by an installed family, then helps the text keep its
 * intended room. SubstituteFont tells through Scaled whether a general fallback was used, and
 * FontScale corrects the size in that case alone; FontFittingWidth narrows a single text
 * independently of both.
 */
#include "FontSubstitutes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <cmath>

namespace {

bool Installed(const QString& family) {
  // Answers are kept for the life of the process, so a font installed meanwhile goes unnoticed.
  static QHash<QString, bool> known;
  const auto found = known.constFind(family);
  if (found != known.constEnd()) return found.value();
  const bool installed = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
  known.insert(family, installed);
  return installed;
}

QString SansSerifFamily() {
  static const QString family = Installed("Liberation Sans")
                                    ? QStringLiteral("Liberation Sans")
                                    : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return family;
}

}  // namespace

TFontSubstitute SubstituteFont(const QString& windowsName) {
  if (windowsName.compare("fixedsys", Qt::CaseInsensitive) == 0 ||
      windowsName.compare("Courier", Qt::CaseInsensitive) == 0)
    return {QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), false};
  static const std::pair<const char*, const char*> compatible[] = {
      {"Arial", "Liberation Sans"},
      {"Arial Narrow", "Liberation Sans Narrow"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"}};
  // A counterpart that is not installed is passed over, leaving the original name to be tried
  // next.
  for (const auto& [windows, free] : compatible)
    if (windowsName.compare(windows, Qt::CaseInsensitive) == 0 && Installed(free)) return {free, false};
  if (!windowsName.isEmpty() && Installed(windowsName)) return {windowsName, false};
  return {SansSerifFamily(), true};
}

// The pixel size, within three of the font's own, whose line height is nearest textHeight;
// the smaller one on a tie, as a narrower text clips less.
double FontScale(const QFont& font, bool scaled, int textHeight) {
  const int pixels = font.pixelSize();
  // pixelSize() is -1 for a font sized in points, which therefore stays unscaled.
  if (!scaled || textHeight <= 0 || pixels <= 0) return 1.0;
  int best = pixels;
  int bestMiss = std::abs(QFontMetrics(font).height() - textHeight);
  for (int size = std::max(1, pixels - 3); size <= pixels + 3; ++size) {
    QFont candidate = font;
    candidate.setPixelSize(size);
    const int miss = std::abs(QFontMetrics(candidate).height() - textHeight);
    if (miss < bestMiss || (miss == bestMiss && size < best)) {
      best = size;
      bestMiss = miss;
    }
  }
  // If 11 pixels are too tall and 10 match best, the factor is 10 / 11, about 0.91.
  return static_cast<double>(best) / pixels;
}

QFont FontFittingWidth(QFont font, const QString& text, int room) {
  if (room <= 0 || text.isEmpty()) return font;
  const int width = QFontMetrics(font).horizontalAdvance(text);
  if (width <= room) return font;
  // A text 120 wide in a room of 100 starts at 83 percent and is narrowed step by step while it
  // still overflows. At 50 percent it stops, fitting or not.
  int stretch = std::max(50, room * 100 / width);
  font.setStretch(stretch);
  while (stretch > 50 && QFontMetrics(font).horizontalAdvance(text) > room) font.setStretch(--stretch);
  return font;
}
