// Build tool: writes the desktop's icon files from the window icon's own drawing, so the menu,
// the task bar and the window show one design.
//   tarnwick_icon_files OUTDIR  ->  OUTDIR/16/tarnwick.png, 32/..., 48/..., scalable/tarnwick.svg
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cstdio>

#include "ImageLists.h"

namespace {

constexpr int PngSizes[] = {16, 32, 48};
constexpr int SvgSize = 48;

bool WritePng(const QString& file, int size) { return AppIconImage(size).save(file, "PNG"); }

// QSvgGenerator gives the size in millimetres and a font on every group; an icon wants its
// size in pixels and draws no text.
QByteArray TidySvg(const QByteArray& svg) {
  QString text = QString::fromUtf8(svg);
  text.replace(QRegularExpression(R"(<svg width="[^"]*" height="[^"]*")"),
               QString(R"(<svg width="%1" height="%1")").arg(SvgSize));
  text.remove(QRegularExpression(R"(\s*font-(family|size|weight|style)="[^"]*")"));
  return text.toUtf8();
}

// The SVG keeps the 16x16 grid of the drawing as its view box.
bool WriteSvg(const QString& file) {
  QBuffer buffer;
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setTitle("BCB Tarnwick");
  generator.setSize(QSize(SvgSize, SvgSize));
  generator.setViewBox(QRectF(0, 0, 16, 16));
  QPainter painter;
  if (!painter.begin(&generator)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  DrawAppIcon(painter);
  if (!painter.end()) return false;
  QFile out(file);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(TidySvg(buffer.data())) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  bool written = true;
  for (int size : PngSizes) {
    const QString folder = out + "/" + QString::number(size);
    written = written && QDir().mkpath(folder) && WritePng(folder + "/tarnwick.png", size);
  }
  written = written && QDir().mkpath(out + "/scalable") && WriteSvg(out + "/scalable/tarnwick.svg");
  if (!written) std::fprintf(stderr, "%s: could not write the icons into %s\n", argv[0], argv[1]);
  return written ? 0 : 1;
}
