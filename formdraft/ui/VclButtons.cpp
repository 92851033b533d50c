/*
 * Maps the form's push, glyph, check and radio buttons onto Qt's own. The constructors hand the Qt
 * widget to the shared base, which is why the casts back to the concrete Qt class hold.
 * ApplyProperty takes values one by one in whatever order they come, and Loaded does the work that
 * needs several of them together, such as cutting the glyph by its image count or fitting a
 * caption to the width. Names a class does not handle go on to its base class.
 */
#include "VclButtons.h"

#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "VclValues.h"

TVclButtonControl::TVclButtonControl(std::string className, TDraftVForm* owner, TVclComponent* parent,
                                     QAbstractButton* button)
    : TVclControl(std::move(className), owner, parent, button) {}

void TVclButtonControl::CaptionChanged() { Button()->setText(Caption()); }

// Takes the indicator and the gap beside it, as the button's style measures them, off the
// control's width and fits the caption into the rest. With an indicator of 13 and a gap of 6, a
// control 100 pixels wide leaves 81 for the text.
void TVclButtonControl::FitIndicatorCaption() {
  const QStyle* style = Button()->style();
  const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, Button()) +
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, Button());
  FitCaption(*Button(), WithoutAccelerator(Caption()), Width() - indicator);
}

// The fit waits for Loaded instead of running in CaptionChanged, because the width may be read
// after the caption.
void TVclCheckBox::Loaded() {
  TVclButtonControl::Loaded();
  FitIndicatorCaption();
}

void TVclRadioButton::Loaded() {
  TVclButtonControl::Loaded();
  FitIndicatorCaption();
}

TVclButton::TVclButton(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclButtonControl(std::move(className), owner, parent, new QPushButton) {}

bool TVclButton::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Default") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    static_cast<QPushButton*>(Button())->setDefault(*flag);
    return true;
  }
  if (name == "Cancel" || name == "ModalResult" || name == "TabOrder" || name == "TabStop") return true;
  return TVclButtonControl::ApplyProperty(name, value);
}

bool TVclGlyphButton::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Glyph.Data") {
    if (value.Type != vaBinary) return false;
    // A bitmap that cannot be decoded is refused and leaves the earlier glyph in place.
    std::optional<QImage> glyph = GlyphOfData(value.Bytes);
    if (!glyph) return false;
    FGlyph = *glyph;
    return true;
  }
  if (name == "NumGlyphs") {
    std::optional<std::int64_t> count = IntegerOf(value);
    // The lower bound matters beyond checking the file: Loaded divides the glyph's width by this
    // count.
    if (!count || *count < 1 || *count > 4) return false;
    FNumGlyphs = static_cast<int>(*count);
    return true;
  }
  if (name == "Kind" || name == "Layout" || name == "Margin" || name == "Spacing" || name == "ModalResult" ||
      name == "TabOrder")
    return true;
  return TVclButtonControl::ApplyProperty(name, value);
}

// The glyph's bottom-left pixel is its transparent colour, as the VCL draws it.
void TVclGlyphButton::Loaded() {
  TVclButtonControl::Loaded();
  if (FGlyph.isNull()) return;
  // Cut here because the count may be read after the bitmap. A glyph of 32 by 16 pixels with
  // NumGlyphs 2 gives the left 16 by 16. The ARGB32 format supplies the alpha channel that the
  // loop below writes.
  QImage first = FGlyph.copy(0, 0, FGlyph.width() / FNumGlyphs, FGlyph.height())
                     .convertToFormat(QImage::Format_ARGB32);
  // Held in a variable because the loop clears this very pixel while the rest of the bottom row
  // still has to be compared with it.
  const QRgb transparent = first.pixel(0, first.height() - 1);
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x)
      if (first.pixel(x, y) == transparent) first.setPixel(x, y, qRgba(0, 0, 0, 0));
  Button()->setIcon(QPixmap::fromImage(first));
  // Without this the style's default icon size would apply and could shrink a larger glyph.
  Button()->setIconSize(first.size());
}

TVclBitBtn::TVclBitBtn(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclGlyphButton(std::move(className), owner, parent, new QPushButton) {}

TVclSpeedButton::TVclSpeedButton(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclGlyphButton(std::move(className), owner, parent, new QToolButton) {
  // By default a tool button that has an icon shows the icon alone, which would hide the caption.
  static_cast<QToolButton*>(Button())->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

bool TVclSpeedButton::ApplyProperty(const std::string& name, const TValue& value) {
  std::optional<bool> flag = BooleanOf(value);
  if (name == "Down" && flag) {
    // Must come first: Qt ignores setChecked on a button that is not checkable.
    Button()->setCheckable(true);
    Button()->setChecked(*flag);
    return true;
  }
  if (name == "Flat" && flag) return static_cast<QToolButton*>(Button())->setAutoRaise(*flag), true;
  if (name == "GroupIndex" || name == "AllowAllUp") return true;
  return TVclGlyphButton::ApplyProperty(name, value);
}

TVclCheckBox::TVclCheckBox(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclButtonControl(std::move(className), owner, parent, new QCheckBox) {}

bool TVclCheckBox::ApplyProperty(const std::string& name, const TValue& value) {
  auto* box = static_cast<QCheckBox*>(Button());
  if (name == "Checked") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    box->setCheckState(*flag ? Qt::Checked : Qt::Unchecked);
    return true;
  }
  if (name == "State") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    // Gray is a third state, so the box becomes tristate even when the form does not set
    // AllowGrayed.
    if (SameText(*ident, "cbGrayed")) box->setTristate(true);
    // An identifier other than these two leaves the box unchecked rather than being refused.
    box->setCheckState(SameText(*ident, "cbChecked")   ? Qt::Checked
                       : SameText(*ident, "cbGrayed") ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
    return true;
  }
  if (name == "AllowGrayed") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    box->setTristate(*flag);
    return true;
  }
  if (name == "TabOrder" || name == "Alignment") return true;
  return TVclButtonControl::ApplyProperty(name, value);
}

TVclRadioButton::TVclRadioButton(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclButtonControl(std::move(className), owner, parent, new QRadioButton) {}

bool TVclRadioButton::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Checked") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    // Radio buttons under the same parent widget exclude one another in Qt, so checking this one
    // unchecks its siblings.
    Button()->setChecked(*flag);
    return true;
  }
  if (name == "TabOrder" || name == "Alignment") return true;
  return TVclButtonControl::ApplyProperty(name, value);
}
