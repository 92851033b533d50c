/*
 * Draws bevels, shapes, images and splitters with QPainter on a bare widget. ApplyProperty stores
 * what the file says in fields, and Paint works the picture out afresh from those fields and the
 * widget's current size, so no drawing is cached and the order of the properties doesn't matter.
 * Shape names are kept as text and compared only while painting, so an unknown name is accepted
 * and drawn as the plain fallback.
 */
#include "VclGraphics.h"

#include "VclValues.h"

// The callback holds a bare this and calls the virtual Paint, so it must not run before the
// derived constructor has finished or after the control is gone.
TVclGraphicControl::TVclGraphicControl(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new TPaintedWidget) {
  static_cast<TPaintedWidget*>(Widget())->OnPaint = [this](QPainter& painter) { Paint(painter); };
}

// Unlike the base class, this leaves the palette alone and only schedules a repaint, in which
// Paint decides whether the colour matters.
void TVclGraphicControl::ColorChanged() { Widget()->update(); }

// ---- TBevel

bool TVclBevel::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Shape" || name == "Style") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    // Any identifier is stored unchecked; Style is reduced to raised or not, so every name but
    // bsRaised means lowered.
    if (name == "Shape") FShape = *ident;
    else FRaised = SameText(*ident, "bsRaised");
    return true;
  }
  return TVclControl::ApplyProperty(name, value);
}

// Each edge is a pair of adjacent one-pixel lines, dark then light for a lowered bevel and the
// reverse for a raised one, which gives the engraved or embossed look.
void TVclBevel::Paint(QPainter& painter) {
  const QRect rect = Widget()->rect();
  const QPalette& palette = Widget()->palette();
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor light = palette.color(QPalette::Light);
  const QColor first = FRaised ? light : shadow;
  const QColor second = FRaised ? shadow : light;
  auto line = [&](QPoint a, QPoint b, const QColor& color) {
    painter.setPen(color);
    painter.drawLine(a, b);
  };
  if (SameText(FShape, "bsSpacer")) return;
  if (SameText(FShape, "bsTopLine")) {
    line(rect.topLeft(), rect.topRight(), first);
    line(rect.topLeft() + QPoint(0, 1), rect.topRight() + QPoint(0, 1), second);
  } else if (SameText(FShape, "bsBottomLine")) {
    // QRect's bottom is the last row inside it: in a widget 50 pixels high the pair falls on rows
    // 48 and 49, so neither line is clipped.
    line(rect.bottomLeft() - QPoint(0, 1), rect.bottomRight() - QPoint(0, 1), first);
    line(rect.bottomLeft(), rect.bottomRight(), second);
  } else if (SameText(FShape, "bsLeftLine")) {
    line(rect.topLeft(), rect.bottomLeft(), first);
    line(rect.topLeft() + QPoint(1, 0), rect.bottomLeft() + QPoint(1, 0), second);
  } else if (SameText(FShape, "bsRightLine")) {
    line(rect.topRight() - QPoint(1, 0), rect.bottomRight() - QPoint(1, 0), first);
    line(rect.topRight(), rect.bottomRight(), second);
  } else {
    // A box: first colour top and left; a frame adds an inner outline.
    line(rect.topLeft(), rect.topRight(), first);
    // The order settles the corners: the second colour is drawn later and so covers the top-right
    // and bottom-left pixels.
    line(rect.topLeft(), rect.bottomLeft(), first);
    line(rect.bottomLeft(), rect.bottomRight(), second);
    line(rect.topRight(), rect.bottomRight(), second);
    // The inner outline swaps the two colours, so the box reads as a groove or a ridge instead of
    // a sunken or raised panel.
    if (SameText(FShape, "bsFrame")) {
      const QRect inner = rect.adjusted(1, 1, -1, -1);
      line(inner.topLeft(), inner.topRight(), second);
      line(inner.topLeft(), inner.bottomLeft(), second);
      line(inner.bottomLeft(), inner.bottomRight(), first);
      line(inner.topRight(), inner.bottomRight(), first);
    }
  }
}

// ---- TShape

bool TVclShape::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Shape" || name == "Brush.Style" || name == "Pen.Style") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    if (name == "Shape") FShape = *ident;
    else if (name == "Brush.Style") FBrushClear = SameText(*ident, "bsClear");
    else FPenClear = SameText(*ident, "psClear");
    return true;
  }
  if (name == "Brush.Color" || name == "Pen.Color") {
    std::optional<QColor> color = ColorOf(value);
    if (!color) return false;
    (name == "Brush.Color" ? FBrushColor : FPenColor) = *color;
    return true;
  }
  if (name == "Pen.Width") {
    std::optional<std::int64_t> width = IntegerOf(value);
    // The limit keeps the inset taken in Paint small; a refused width leaves the previous one in
    // place.
    if (!width || *width < 0 || *width > 100) return false;
    FPenWidth = static_cast<int>(*width);
    return true;
  }
  if (name == "Pen.Mode") return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclShape::Paint(QPainter& painter) {
  QRect rect = Widget()->rect();
  // The pen straddles the outline, so the rectangle shrinks by half its width on each side, and by
  // one more pixel at right and bottom because Qt's outlines reach one past the rectangle. With a
  // pen of 4, a width of 65 becomes 60; with a pen of 1 it becomes 64.
  const int inset = FPenWidth / 2;
  rect.adjust(inset, inset, -inset - (FPenWidth > 0 ? 1 : 0), -inset - (FPenWidth > 0 ? 1 : 0));
  if (SameText(FShape, "stSquare") || SameText(FShape, "stRoundSquare") || SameText(FShape, "stCircle")) {
    // The square takes the shorter side and is centred along the longer one: in an area of 100 by
    // 40 it is 40 wide and starts 30 pixels from the left.
    const int side = std::min(rect.width(), rect.height());
    rect = QRect(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(FBrushClear ? QBrush(Qt::NoBrush) : QBrush(FBrushColor));
  // Width 0 needs its own test, since Qt would draw a QPen of width 0 as a one-pixel line.
  painter.setPen(FPenClear || FPenWidth == 0 ? QPen(Qt::NoPen) : QPen(FPenColor, FPenWidth));
  // The square variants share these branches because rect is already square here. Rounded corners
  // get radii of a quarter of each side, so 80 by 40 gives 20 and 10; other names end as a
  // rectangle.
  if (SameText(FShape, "stEllipse") || SameText(FShape, "stCircle"))
    painter.drawEllipse(rect);
  else if (SameText(FShape, "stRoundRect") || SameText(FShape, "stRoundSquare"))
    painter.drawRoundedRect(rect, rect.width() / 4.0, rect.height() / 4.0);
  else
    painter.drawRect(rect);
}

// ---- TImage

bool TVclImage::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Picture.Data") {
    if (value.Type != vaBinary) return false;
    std::optional<QImage> picture = PictureOfData(value.Bytes);
    // Data that can't be read leaves the earlier picture, or the null image, untouched.
    if (!picture) return false;
    FPicture = *picture;
    return true;
  }
  std::optional<bool> flag = BooleanOf(value);
  if (name == "Stretch" && flag) return FStretch = *flag, true;
  if (name == "Center" && flag) return FCenter = *flag, true;
  if (name == "Proportional" && flag) return FProportional = *flag, true;
  if (name == "Transparent" || name == "AutoSize" || name == "IncrementalDisplay") return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclImage::Paint(QPainter& painter) {
  const QRect rect = Widget()->rect();
  if (FPicture.isNull()) {
    // An empty image shows its outline, as in the designer.
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // The outline is one pixel larger than the rectangle given, so it is shrunk to keep the right
    // and bottom lines visible.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    return;
  }
  // Without Stretch the picture keeps its own size at the top left. Proportional counts only with
  // Stretch: a 200 by 100 picture in a 100 by 100 widget becomes 100 by 50, and Center then moves
  // it down to start at row 25.
  QRect target(QPoint(0, 0), FPicture.size());
  if (FStretch) {
    target = rect;
    if (FProportional) {
      QSize size = FPicture.size().scaled(rect.size(), Qt::KeepAspectRatio);
      target = QRect(QPoint(0, 0), size);
    }
  }
  if (FCenter) target.moveCenter(rect.center());
  painter.drawImage(target, FPicture);
}

// ---- TSplitter

TVclSplitter::TVclSplitter(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclGraphicControl(std::move(className), owner, parent) {
  // These defaults are set before any property is read, so a size or alignment given in the file
  // replaces them.
  SetBounds(0, 0, 3, 100);
  SetDefaultAlign(TAlign::alLeft);
}

bool TVclSplitter::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Beveled" || name == "MinSize" || name == "ResizeStyle" || name == "AutoSnap" || name == "Cursor")
    return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclSplitter::Paint(QPainter& painter) {
  // The button face colour stands in when the stored colour has no QColor equivalent.
  painter.fillRect(Widget()->rect(), ColorOfTColor(Color()).value_or(ButtonFaceColor()));
}
