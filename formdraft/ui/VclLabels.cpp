/*
 * Shows captions through a QLabel and maps alignment, frame, transparency and wrapping onto it.
 * Properties act on the label at once, while the fitting of the font waits for Loaded, when the
 * caption, the width and the AutoSize and WordWrap flags have all been read.
 */
#include "VclLabels.h"

#include "DraftVForm.h"
#include "FontSubstitutes.h"
#include "VclValues.h"

TVclLabel::TVclLabel(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QLabel) {
  Label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TVclLabel::CaptionChanged() { Label()->setText(WithoutAccelerator(Caption())); }

// Together with the fill being switched off when Transparent arrives, this keeps the label
// see-through whether Color comes before or after Transparent.
void TVclLabel::ColorChanged() {
  if (!FTransparent) TVclControl::ColorChanged();
}

bool TVclLabel::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Alignment" || name == "Layout") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    Qt::Alignment alignment = Label()->alignment();
    if (name == "Alignment") {
      // Only the horizontal bits are replaced, so Alignment and Layout can come in either order
      // without undoing each other.
      alignment &= ~Qt::AlignHorizontal_Mask;
      alignment |= SameText(*ident, "taRightJustify") ? Qt::AlignRight
                   : SameText(*ident, "taCenter")     ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    } else {
      alignment &= ~Qt::AlignVertical_Mask;
      alignment |= SameText(*ident, "tlBottom")   ? Qt::AlignBottom
                   : SameText(*ident, "tlCenter") ? Qt::AlignVCenter
                                                  : Qt::AlignTop;
    }
    Label()->setAlignment(alignment);
    return true;
  }
  std::optional<bool> flag = BooleanOf(value);
  if (name == "WordWrap" && flag) return Label()->setWordWrap(*flag), true;
  if (name == "Transparent" && flag) {
    FTransparent = *flag;
    if (FTransparent) Label()->setAutoFillBackground(false);
    return true;
  }
  if (name == "BorderStyle") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    Label()->setFrameStyle(SameText(*ident, "sbsNone") ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
    return true;
  }
  if (name == "AutoSize" && flag) return FAutoSize = *flag, true;
  if (name == "ShowAccelChar" || name == "TabOrder") return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclLabel::Loaded() {
  TVclControl::Loaded();
  // A wrapping label can use another line, so only a single-line, auto-sized one has its font
  // narrowed to the width in the file.
  if (FAutoSize && !Label()->wordWrap()) FitCaption(*Label(), Label()->text(), Width());
}

bool TVclLabel::IsReferenceProperty(const std::string& name) const {
  return name == "FocusControl" || TVclControl::IsReferenceProperty(name);
}

bool TVclLabel::ApplyReference(const std::string& name, TVclComponent* component) {
  if (name != "FocusControl") return TVclControl::ApplyReference(name, component);
  auto* control = dynamic_cast<TVclControl*>(component);
  // A null component is accepted and clears the link; a component that isn't a control, or the
  // window itself, is refused.
  if (component && (!control || control == Owner())) return false;
  FFocusControl = control;
  if (control) Label()->setBuddy(control->Widget());
  return true;
}
