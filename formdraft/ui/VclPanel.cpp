/*
 * Draws a panel and works out the area left for its aligned children. The constructor hides a
 * TPaintedWidget behind the control and routes its painting to Paint, which works from the edge
 * inwards: single border, outer bevel, border width, inner bevel, caption. AlignRect adds up the
 * same layers as an inset, so a change to one must be made in the other.
 */
#include "VclPanel.h"

#include "VclValues.h"

namespace {

// An identifier outside the four cuts gives nullopt, so ApplyProperty refuses it and keeps the old
// bevel.
std::optional<TBevelCut> BevelCutOf(const TValue& value) {
  std::optional<std::string> ident = IdentOf(value);
  if (!ident) return std::nullopt;
  if (SameText(*ident, "bvNone")) return TBevelCut::bvNone;
  if (SameText(*ident, "bvLowered")) return TBevelCut::bvLowered;
  if (SameText(*ident, "bvRaised")) return TBevelCut::bvRaised;
  if (SameText(*ident, "bvSpace")) return TBevelCut::bvSpace;
  return std::nullopt;
}

}  // namespace

TVclPanel::TVclPanel(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new TPaintedWidget) {
  SetColor(0x8000000F);  // clBtnFace
  // Paint is virtual and is called when the widget paints, so a derived control's override is the
  // one that runs.
  PaintedWidget()->OnPaint = [this](QPainter& painter) { Paint(painter); };
}

// A colour that stands for no real one, such as clNone, falls back to the button face.
QColor TVclPanel::FaceColor() const { return ColorOfTColor(Color()).value_or(ButtonFaceColor()); }

void TVclPanel::ColorChanged() {
  if (Widget()) Widget()->update();
}

void TVclPanel::CaptionChanged() {
  if (Widget()) Widget()->update();
}

// With BorderWidth 3, BevelWidth 2, both bevels on and a single border, the inset is 3 + 2 + 2 + 1
// = 8 pixels on each side. A bvSpace bevel counts too, as it takes up room without being drawn.
QRect TVclPanel::AlignRect() const {
  int inset = FBorderWidth;
  if (FBevelOuter != TBevelCut::bvNone) inset += FBevelWidth;
  if (FBevelInner != TBevelCut::bvNone) inset += FBevelWidth;
  if (FBorderSingle) inset += 1;
  return TVclControl::AlignRect().adjusted(inset, inset, -inset, -inset);
}

// Shrinks rect by the bevel's width, so the caller can go on drawing inside it: a width of 2 turns
// 100 by 40 into 96 by 36.
void TVclPanel::PaintBevel(QPainter& painter, QRect& rect, TBevelCut cut) const {
  if (cut == TBevelCut::bvNone) return;
  const QPalette& palette = Widget()->palette();
  // For a lowered bevel the two colours change places, so the top and left edges become the dark
  // ones.
  const QColor light = cut == TBevelCut::bvLowered ? palette.color(QPalette::Dark) : palette.color(QPalette::Light);
  const QColor dark = cut == TBevelCut::bvLowered ? palette.color(QPalette::Light) : palette.color(QPalette::Dark);
  // Stops early once the rectangle is a single pixel wide or high, so a huge BevelWidth cannot
  // turn it inside out here.
  for (int i = 0; i < FBevelWidth && rect.width() > 1 && rect.height() > 1; ++i) {
    if (cut != TBevelCut::bvSpace) {
      painter.setPen(light);
      painter.drawLine(rect.topLeft(), rect.topRight());
      painter.drawLine(rect.topLeft(), rect.bottomLeft());
      // Drawn second, so the bottom and right edges own the two corners they share with the first
      // pair.
      painter.setPen(dark);
      painter.drawLine(rect.bottomLeft(), rect.bottomRight());
      painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    rect.adjust(1, 1, -1, -1);
  }
}

void TVclPanel::Paint(QPainter& painter) {
  QRect rect = Widget()->rect();
  painter.fillRect(rect, FaceColor());
  if (FBorderSingle) {
    painter.setPen(Qt::black);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so it is
    // reduced to keep the right and bottom lines inside the widget.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    rect.adjust(1, 1, -1, -1);
  }
  PaintBevel(painter, rect, FBevelOuter);
  rect.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
  PaintBevel(painter, rect, FBevelInner);
  painter.setPen(Widget()->palette().color(QPalette::WindowText));
  painter.drawText(rect, static_cast<int>(FAlignment | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine),
                   Caption());
}

bool TVclPanel::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "BevelInner" || name == "BevelOuter") {
    std::optional<TBevelCut> cut = BevelCutOf(value);
    if (!cut) return false;
    (name == "BevelInner" ? FBevelInner : FBevelOuter) = *cut;
    return true;
  }
  if (name == "BevelWidth" || name == "BorderWidth") {
    std::optional<std::int64_t> width = IntegerOf(value);
    if (!width || *width < 0 || *width > 1000) return false;
    (name == "BevelWidth" ? FBevelWidth : FBorderWidth) = static_cast<int>(*width);
    return true;
  }
  if (name == "BorderStyle") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    FBorderSingle = SameText(*ident, "bsSingle");
    return true;
  }
  if (name == "Alignment") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    // An identifier other than the left and right ones centres the caption.
    FAlignment = SameText(*ident, "taLeftJustify")    ? Qt::AlignLeft
                 : SameText(*ident, "taRightJustify") ? Qt::AlignRight
                                                      : Qt::AlignHCenter;
    return true;
  }
  return TVclControl::ApplyProperty(name, value);
}
