/*
 * Draws icons with QPainter instead of loading image files. A picture is a plain function working
 * in coordinates 0 to 16, so it can be passed as a TPicture: RenderImage scales the painter to the
 * wanted pixel size, and DrawInto scales it once more to nest one picture in another. Two tables
 * give pictures the index that callers pass. TreeImage and CommandImage look an index up and keep
 * the finished icon in a static cache, so a picture is drawn at its first request.
 */
#include "ImageLists.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <vector>

// Every picture is drawn on a 16x16 grid; larger sizes scale the same drawing. Letters are
// stroked from a tiny built-in glyph set, so the pictures do not depend on installed fonts.

namespace {

using TPicture = void (*)(QPainter&);

const QColor FolderFill(0xF2, 0xC9, 0x4C);
const QColor FolderFront(0xFB, 0xDF, 0x84);
const QColor FolderLine(0x9A, 0x70, 0x00);
const QColor PageLine(0x5E, 0x5E, 0x5E);
const QColor CaptionBlue(0x0A, 0x24, 0x6A);
const QColor FaceGray(0xD4, 0xD0, 0xC8);
const QColor SourceBlue(0x1E, 0x5B, 0xC6);
const QColor HeaderGreen(0x2E, 0x8B, 0x3A);
const QColor PascalRed(0xB0, 0x28, 0x1E);
const QColor ActionGreen(0x1F, 0x9D, 0x2F);
const QColor BoxBrown(0xC6, 0x8E, 0x3F);
const QColor TextGray(0x80, 0x80, 0x80);

// The width is in grid units and grows with the painter's scale: 1 is one pixel in a 16-pixel
// image and two in a 32-pixel one.
QPen Pen(const QColor& color, qreal width = 1.0) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws nothing itself. The pen and brush stay set afterwards, so the shapes that follow share
// them until the next change.
void Outline(QPainter& p, const QColor& line, const QBrush& fill) {
  p.setPen(Pen(line));
  p.setBrush(fill);
}

// Draws a 16x16 picture scaled into box; badges and stacked pictures are made this way.
void DrawInto(QPainter& p, const QRectF& box, TPicture picture) {
  // Saving and restoring keeps the caller's scale, pen and brush whatever the picture sets. With
  // the box (7, 0, 9, 9) the scale is 9/16, so the picture's point (8, 8) lands at (11.5, 4.5),
  // and its lines get thinner by the same factor.
  p.save();
  p.translate(box.topLeft());
  p.scale(box.width() / 16.0, box.height() / 16.0);
  picture(p);
  p.restore();
}

// Glyphs as polylines on a 4 x 6 grid.
using TStroke = std::vector<QPointF>;

// Each inner list is one unbroken stroke, with y growing downwards. A character without a case
// gives no strokes, so DrawGlyph draws nothing for it.
std::vector<TStroke> GlyphStrokes(char glyph) {
  switch (glyph) {
    case 'C': return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}};
    case 'H': return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    case 'P': return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}};
    case '#':
      return {{{1.4, 0}, {1.1, 6}}, {{2.9, 0}, {2.6, 6}}, {{0, 2}, {4, 2}}, {{0, 4}, {4, 4}}};
    case '?':
      return {{{0, 1.2}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {2, 3.3}, {2, 4.2}}, {{2, 5.7}, {2, 6}}};
    case '+': return {{{2, 0.5}, {2, 5.5}}, {{-0.5, 3}, {4.5, 3}}};
    default: return {};
  }
}

// Stretches the 4 x 6 grid over box, while the stroke width stays as given. For 'C' in the box
// (5.5, 5, 5, 7.5) the point (4, 1) lands at x = 5.5 + 4 * 5 / 4 = 10.5 and y = 5 + 1 * 7.5 / 6 =
// 6.25.
void DrawGlyph(QPainter& p, char glyph, const QRectF& box, const QColor& color, qreal width) {
  p.save();
  p.setPen(Pen(color, width));
  p.setBrush(Qt::NoBrush);
  for (const TStroke& stroke : GlyphStrokes(glyph)) {
    QPolygonF line;
    for (const QPointF& point : stroke)
      line << QPointF(box.left() + point.x() * box.width() / 4, box.top() + point.y() * box.height() / 6);
    p.drawPolyline(line);
  }
  p.restore();
}

// --- shared shapes ---------------------------------------------------------------------------

void DrawFolderShape(QPainter& p, bool open) {
  // Edges lie on half coordinates so that a line one unit wide fills whole pixels at size 16: at y
  // = 2.5 it covers 2 to 3. On whole coordinates antialiasing would smear it over two rows.
  Outline(p, FolderLine, FolderFill);
  p.drawPolygon(QPolygonF{{0.5, 2.5}, {5.5, 2.5}, {7, 4}, {15.5, 4}, {15.5, 13.5}, {0.5, 13.5}});
  if (open) {
    // The front flap is painted over the back and shares its lower left corner; leaning to the
    // right makes the folder look open.
    Outline(p, FolderLine, FolderFront);
    p.drawPolygon(QPolygonF{{3, 7.5}, {15.8, 7.5}, {13.3, 13.5}, {0.5, 13.5}});
  } else {
    p.setPen(Pen(FolderFront));
    p.drawLine(QPointF(1.5, 5.5), QPointF(14.5, 5.5));
  }
}

void DrawPageShape(QPainter& p) {
  Outline(p, PageLine, Qt::white);
  p.drawPolygon(QPolygonF{{2.5, 0.5}, {10, 0.5}, {13.5, 4}, {13.5, 15.5}, {2.5, 15.5}});
  // Closes the cut corner with the two inner edges of the fold.
  p.drawPolyline(QPolygonF{{10, 0.5}, {10, 4}, {13.5, 4}});
}

// The caption takes 30 percent of the height, so the shape works as a small badge and as a whole
// picture: 1.8 units for a box 6 high, 3.9 for one 13 high.
void DrawFormBadge(QPainter& p, const QRectF& box) {
  Outline(p, CaptionBlue, FaceGray);
  p.drawRect(box);
  p.setPen(Qt::NoPen);
  p.setBrush(CaptionBlue);
  p.drawRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.3));
}

void DrawSourcePage(QPainter& p, char letter, const QColor& color, bool withForm) {
  DrawPageShape(p);
  // With a form, the letter moves up and left and ends at (8.5, 9.5), just where the badge begins,
  // so neither covers the other.
  const QRectF letterBox = withForm ? QRectF(4, 2.5, 4.5, 7) : QRectF(5.5, 5, 5, 7.5);
  DrawGlyph(p, letter, letterBox, color, 1.6);
  if (withForm) DrawFormBadge(p, QRectF(8.5, 9.5, 7, 6));
}

void DrawWindowShape(QPainter& p, const QRectF& frame) {
  Outline(p, CaptionBlue, Qt::white);
  p.drawRect(frame);
  p.setPen(Qt::NoPen);
  p.setBrush(CaptionBlue);
  p.drawRect(QRectF(frame.left(), frame.top(), frame.width(), 2.5));
}

void DrawPlusBadge(QPainter& p) {
  // The wide white strokes must come first: the green ones, half as wide, leave a white rim of one
  // unit that sets the plus off from the picture below.
  p.setPen(Pen(Qt::white, 4.0));
  p.drawLine(QPointF(12, 9), QPointF(12, 15));
  p.drawLine(QPointF(9, 12), QPointF(15, 12));
  p.setPen(Pen(ActionGreen, 2.0));
  p.drawLine(QPointF(12, 9), QPointF(12, 15));
  p.drawLine(QPointF(9, 12), QPointF(15, 12));
}

void DrawMagnifier(QPainter& p) {
  // The handle is drawn before the lens, which then covers the handle's round inner end.
  p.setPen(Pen(QColor(0x50, 0x40, 0x30), 3.0));
  p.drawLine(QPointF(10.5, 10.5), QPointF(14.5, 14.5));
  Outline(p, QColor(0x30, 0x30, 0x30), QColor(0xBF, 0xE3, 0xFF));
  p.drawEllipse(QPointF(6.5, 6.5), 5, 5);
}

void DrawArrow(QPainter& p, const QPolygonF& shape) {
  Outline(p, QColor(0x10, 0x60, 0x1C), ActionGreen);
  p.drawPolygon(shape);
}

// Lines lie 2.5 apart, so top 7.5 with count 2 draws at 7.5 and 10.
void DrawTextLines(QPainter& p, qreal left, qreal right, qreal top, int count) {
  p.setPen(Pen(TextGray));
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + i * 2.5), QPointF(right, top + i * 2.5));
}

// --- tree images -----------------------------------------------------------------------------

void ClosedFolder(QPainter& p) { DrawFolderShape(p, false); }
void OpenFolder(QPainter& p) { DrawFolderShape(p, true); }

void Project(QPainter& p) {
  DrawWindowShape(p, QRectF(1.5, 2.5, 13, 11));
  Outline(p, PageLine, FaceGray);
  p.drawRect(QRectF(3.5, 7.5, 4, 4));
  DrawTextLines(p, 9, 12.5, 7.5, 2);
}

void CppSource(QPainter& p) { DrawSourcePage(p, 'C', SourceBlue, false); }
void Header(QPainter& p) { DrawSourcePage(p, 'H', HeaderGreen, false); }

void ProjectGroup(QPainter& p) {
  DrawWindowShape(p, QRectF(0.5, 0.5, 10, 8));
  // Drawn second, so its white fill hides the part of the first window behind it.
  DrawWindowShape(p, QRectF(5.5, 6.5, 10, 8));
  DrawTextLines(p, 7.5, 13.5, 11, 2);
}

void Package(QPainter& p) {
  // Three shades of one brown give the box its depth: light top, dark side, plain front. Just the
  // brush changes between them, so the outline pen set here serves all three.
  Outline(p, QColor(0x6E, 0x45, 0x12), BoxBrown.lighter(125));
  p.drawPolygon(QPolygonF{{1.5, 6.5}, {5, 2.5}, {15, 2.5}, {11.5, 6.5}});
  p.setBrush(BoxBrown.darker(115));
  p.drawPolygon(QPolygonF{{11.5, 6.5}, {15, 2.5}, {15, 11}, {11.5, 15}});
  p.setBrush(BoxBrown);
  p.drawRect(QRectF(1.5, 6.5, 10, 8.5));
  p.setPen(Pen(QColor(0xF3, 0xE2, 0xB0), 1.5));
  p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 15));
  p.drawLine(QPointF(6.5, 6.5), QPointF(10, 2.5));
}

void CppSourceWithForm(QPainter& p) { DrawSourcePage(p, 'C', SourceBlue, true); }
void PascalUnit(QPainter& p) { DrawSourcePage(p, 'P', PascalRed, false); }
void PascalUnitWithForm(QPainter& p) { DrawSourcePage(p, 'P', PascalRed, true); }

// The position is the index callers pass, so a new picture goes at the end and TreeImageCount
// grows with it. Too many entries do not compile; too few leave null pointers that RenderImage
// would call.
const TPicture TreePictures[TreeImageCount] = {
    ClosedFolder, OpenFolder,        Project,    CppSource,         Header,
    ProjectGroup, Package, CppSourceWithForm, PascalUnit, PascalUnitWithForm};

// --- command images --------------------------------------------------------------------------

void OpenProject(QPainter& p) {
  OpenFolder(p);
  DrawInto(p, QRectF(7, 0, 9, 9), Project);
}

void HelpBook(QPainter& p) {
  Outline(p, QColor(0x70, 0x10, 0x10), QColor(0xC0, 0x30, 0x30));
  p.drawRect(QRectF(3.5, 0.5, 10, 14));
  Outline(p, PageLine, Qt::white);
  p.drawRect(QRectF(3.5, 13.5, 10, 2));
  p.setPen(Pen(QColor(0x70, 0x10, 0x10), 1.5));
  p.drawLine(QPointF(5, 1), QPointF(5, 13));
  DrawGlyph(p, '?', QRectF(7, 3.5, 4.5, 7), Qt::white, 1.5);
}

void WordHelp(QPainter& p) {
  DrawGlyph(p, '?', QRectF(5, 0.5, 6, 8), SourceBlue, 1.8);
  p.setPen(Pen(Qt::black, 2.0));
  p.drawLine(QPointF(1.5, 12.5), QPointF(14.5, 12.5));
  DrawTextLines(p, 1.5, 14.5, 15, 1);
}

void AddInGroup(QPainter& p) {
  ProjectGroup(p);
  // The badge comes last so that it lies on top of the windows.
  DrawPlusBadge(p);
}

void SelectFolderPicture(QPainter& p) {
  ClosedFolder(p);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (qreal x : {4.5, 8.0, 11.5}) p.drawEllipse(QPointF(x, 10), 1.1, 1.1);
}

void OpenFile(QPainter& p) {
  // The shape function has the TPicture signature, so it can be nested directly. Squeezed to 13/16
  // of its width, the page spans about x = 5 to 14, which leaves room for the arrow at the left.
  // The text lines after it use the outer grid again.
  DrawInto(p, QRectF(3, 0, 13, 16), DrawPageShape);
  DrawTextLines(p, 8, 13, 6, 3);
  DrawArrow(p, QPolygonF{{0.5, 9}, {5, 9}, {5, 6}, {9.5, 10.5}, {5, 15}, {5, 12}, {0.5, 12}});
}

void Neutral(QPainter& p) {
  Outline(p, TextGray, QColor(0xEE, 0xEE, 0xEE));
  p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
}

void Copy(QPainter& p) {
  DrawInto(p, QRectF(0, 0, 11, 12), DrawPageShape);
  DrawInto(p, QRectF(5, 4, 11, 12), DrawPageShape);
  DrawTextLines(p, 8, 12.5, 9, 3);
}

void ViewForm(QPainter& p) {
  DrawFormBadge(p, QRectF(0.5, 1.5, 15, 13));
  Outline(p, PageLine, Qt::white);
  p.drawRect(QRectF(2.5, 7.5, 11, 2.5));
  Outline(p, PageLine, FaceGray.lighter(108));
  p.drawRect(QRectF(8.5, 11, 5, 2.5));
}

void ToggleSourceHeader(QPainter& p) {
  DrawInto(p, QRectF(0, 0, 10, 12), CppSource);
  DrawInto(p, QRectF(6, 4, 10, 12), Header);
}

void Refresh(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(ActionGreen, 2.0));
  const QRectF ring(2.5, 2.5, 11, 11);
  // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arcs
  // run from 30 to 180 and from 210 to 360 degrees; the arrowheads sit at the two gaps of 30
  // degrees.
  p.drawArc(ring, 30 * 16, 150 * 16);
  p.drawArc(ring, 210 * 16, 150 * 16);
  DrawArrow(p, QPolygonF{{14.5, 2}, {14.5, 7.5}, {9, 7.5}});
  DrawArrow(p, QPolygonF{{1.5, 14}, {1.5, 8.5}, {7, 8.5}});
}

void Find(QPainter& p) { DrawMagnifier(p); }

void FindInFiles(QPainter& p) {
  DrawInto(p, QRectF(0, 0, 10, 12), DrawPageShape);
  DrawInto(p, QRectF(3, 2, 10, 12), DrawPageShape);
  DrawInto(p, QRectF(5, 5, 11, 11), DrawMagnifier);
}

void AddModule(QPainter& p) {
  // The box starts left of the grid to shift the page: its left edge falls at -1 + 2.5 * 14 / 16,
  // about 1.2, and the right side stays free for the badge.
  DrawInto(p, QRectF(-1, 0, 14, 15), DrawPageShape);
  DrawTextLines(p, 3, 9, 5, 2);
  DrawPlusBadge(p);
}

void FileNameFilter(QPainter& p) {
  Outline(p, QColor(0x20, 0x3A, 0x70), QColor(0x6F, 0x9B, 0xD8));
  p.drawPolygon(QPolygonF{{1, 2.5}, {15, 2.5}, {9.5, 8.5}, {9.5, 14.5}, {6.5, 12.5}, {6.5, 8.5}});
}

void FindFolder(QPainter& p) {
  ClosedFolder(p);
  DrawInto(p, QRectF(6, 5, 10.5, 10.5), DrawMagnifier);
}

void CopyInclude(QPainter& p) {
  DrawPageShape(p);
  DrawGlyph(p, '#', QRectF(5, 5, 6, 7.5), Qt::black, 1.4);
}

void BookmarkList(QPainter& p) {
  Outline(p, PageLine, Qt::white);
  p.drawRect(QRectF(1.5, 1.5, 12, 13.5));
  DrawTextLines(p, 3.5, 8, 4.5, 4);
  Outline(p, CaptionBlue, SourceBlue);
  // The point (12, 8.5) between two tips at y = 11 cuts the notch of a ribbon.
  p.drawPolygon(QPolygonF{{9.5, 0.5}, {14.5, 0.5}, {14.5, 11}, {12, 8.5}, {9.5, 11}});
}

void MsdnHelp(QPainter& p) {
  Outline(p, CaptionBlue, QColor(0x2D, 0x6C, 0xDF));
  p.drawEllipse(QPointF(8, 8), 7, 7);
  DrawGlyph(p, '?', QRectF(5.5, 3.5, 5, 8.5), Qt::white, 1.8);
}

void UpperFolder(QPainter& p) {
  ClosedFolder(p);
  DrawArrow(p, QPolygonF{{7, 8}, {11, 3.5}, {15, 8}, {12.5, 8}, {12.5, 14}, {9.5, 14}, {9.5, 8}});
}

// Indexed separately from the tree images: Project is 8 here but 2 there. Neutral stands at both 6
// and 25, and each index has its own cached icon. The order and count follow the same rule as
// TreePictures.
const TPicture CommandPictures[CommandImageCount] = {
    OpenProject, HelpBook,   WordHelp,       AddInGroup,         SelectFolderPicture,
    OpenFile,    Neutral,    Copy,           Project,            ProjectGroup,
    Package,     Header,     CppSource,      PascalUnit,         ViewForm,
    ToggleSourceHeader,      Refresh,        Find,               FindInFiles,
    AddModule,   FileNameFilter, FindFolder, CopyInclude,        BookmarkList,
    MsdnHelp,    Neutral,    UpperFolder};

// --- window icon -----------------------------------------------------------------------------

void AppPicture(QPainter& p) {
  Outline(p, CaptionBlue, QColor(0x1E, 0x4F, 0x9C));
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  p.setPen(Pen(Qt::white, 1.2));
  // The white branches end at y = 8 and y = 12, the middles of the two page boxes, and start at
  // the bottom of the folder box, so the three read as a small tree.
  p.drawPolyline(QPolygonF{{4.5, 6}, {4.5, 12}, {8.5, 12}});
  p.drawLine(QPointF(4.5, 8), QPointF(8.5, 8));
  Outline(p, FolderLine, FolderFill);
  p.drawRect(QRectF(2.5, 2.5, 5, 3.5));
  Outline(p, PageLine, Qt::white);
  p.drawRect(QRectF(8.5, 6.5, 5, 3));
  p.drawRect(QRectF(8.5, 10.5, 5, 3));
}

QImage RenderImage(TPicture picture, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised memory, so without this the unpainted area would show
  // garbage.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 16.0, size / 16.0);
  picture(painter);
  // The painter must let go of the image before it is returned.
  painter.end();
  return image;
}

QPixmap Render(TPicture picture, int size) { return QPixmap::fromImage(RenderImage(picture, size)); }

QIcon IconOf(TPicture picture) {
  QIcon icon;
  // Both sizes are drawn from the shapes, so the 32-pixel one is not an enlarged bitmap. QIcon
  // picks the size that fits.
  for (int size : {16, 32}) icon.addPixmap(Render(picture, size));
  return icon;
}

// The tree asks for an image per item; each picture is drawn once into its list's cache and
// then shared (QIcon copies share their pixmaps). GUI thread only, like every QPixmap.
QIcon CachedIcon(QIcon* cache, const TPicture* pictures, int count, int index) {
  // Guards the table and the cache alike, as both have count entries.
  if (index < 0 || index >= count) return QIcon();
  // A null icon marks a picture not yet drawn.
  if (cache[index].isNull()) cache[index] = IconOf(pictures[index]);
  return cache[index];
}

}  // namespace

QIcon TreeImage(int index) {
  // Starts as null icons and is filled on demand, since a QPixmap needs the application object to
  // exist.
  static QIcon cache[TreeImageCount];
  return CachedIcon(cache, TreePictures, TreeImageCount, index);
}

QIcon CommandImage(int index) {
  static QIcon cache[CommandImageCount];
  return CachedIcon(cache, CommandPictures, CommandImageCount, index);
}

QIcon AppIcon() {
  static const QIcon icon = IconOf(AppPicture);
  return icon;
}

void DrawAppIcon(QPainter& painter) { AppPicture(painter); }

// Makes no QPixmap, so unlike AppIcon it is not tied to the GUI thread.
QImage AppIconImage(int size) { return RenderImage(AppPicture, size); }
