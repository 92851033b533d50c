/*
 * Holds the behaviour shared by visual controls: it takes property values, keeps bounds, caption,
 * colour and font as plain fields, and pushes them to a Qt widget. Values arrive through
 * ApplyProperty and ApplyReference in whatever order they are read, so Align, Anchors, Constraints
 * and Font parts are only recorded there. Loaded then settles what depends on other values: parent
 * colour, constrained bounds, font and child layout. AlignControls lays out aligned children first
 * and anchored ones after, and runs again whenever the client widget is resized. A control without
 * an owner is the window itself, whose geometry, visibility and object name are not pushed from
 * here.
 */
#include "VclControl.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "DraftVForm.h"
#include "FontSubstitutes.h"
#include "VclAction.h"
#include "VclMenus.h"
#include "VclValues.h"

namespace {

// Re-aligns a container's children whenever its client area changes size.
class TAlignWatcher : public QObject {
public:
  // The watcher is a QObject child of the widget it filters, so Qt deletes it together with that
  // widget.
  TAlignWatcher(TVclControl& control, QObject* parent) : QObject(parent), FControl(control) {}
  // Qt delivers Resize after the new geometry is set, so AlignControls already reads the new size.
  // Passing on the base result leaves the event to reach the widget as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) FControl.AlignControls();
    return QObject::eventFilter(watched, event);
  }

private:
  TVclControl& FControl;
};

// An unknown identifier gives nullopt, which lets ApplyProperty refuse the value and keep the
// former alignment.
std::optional<TAlign> AlignOf(const std::string& ident) {
  static const std::pair<const char*, TAlign> names[] = {
      {"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},       {"alBottom", TAlign::alBottom},
      {"alLeft", TAlign::alLeft}, {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient},
      {"alCustom", TAlign::alCustom}};
  for (const auto& [name, align] : names)
    if (SameText(ident, name)) return align;
  return std::nullopt;
}

// Anchors = [akLeft, akRight, ...]: unknown elements refuse the value.
std::optional<TAnchors> AnchorsOf(const std::vector<std::string>& elements) {
  static const std::pair<const char*, TAnchorKind> names[] = {
      {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
  // An empty set is valid and yields 0, which ApplyAnchors treats as centred in both directions.
  TAnchors anchors = 0;
  for (const std::string& element : elements) {
    const auto found = std::find_if(std::begin(names), std::end(names),
                                    [&](const auto& entry) { return SameText(element, entry.first); });
    if (found == std::end(names)) return std::nullopt;
    anchors |= found->second;
  }
  return anchors;
}

}  // namespace

// Overlays only the parts that were given on the font passed in. familyScaled tells whether that
// font's own family needs scaling; it counts only when no Name replaces the family.
QFont TFontDescription::Applied(QFont font, int pixelsPerInch, double scale, bool familyScaled) const {
  bool scaled = familyScaled;
  if (Name) {
    const TFontSubstitute substitute = SubstituteFont(*Name);
    font.setFamily(substitute.Family);
    scaled = substitute.Scaled;
  }
  // Keeps the divisions below away from zero.
  if (pixelsPerInch <= 0) pixelsPerInch = 96;
  std::optional<double> points;
  // A usable Size wins over Height, and out-of-range values are ignored, leaving the font's size
  // alone. Height is already in pixels, so the resolution cancels out: -11 at 96 per inch becomes
  // 8.25 points and then 11 pixels again. Size 8 becomes 10.67, rounded to 11.
  if (Size && *Size > 0 && *Size < 1000)
    points = static_cast<double>(*Size);
  else if (Height && *Height < 0 && *Height > -1000)
    points = -static_cast<double>(*Height) * 72.0 / pixelsPerInch;
  else if (Height && *Height > 0 && *Height < 1000)
    points = static_cast<double>(*Height) * 72.0 / pixelsPerInch;
  if (points) {
    const int pixels = static_cast<int>(std::lround(*points * pixelsPerInch / 72.0));
    // Scaling is applied to the rounded pixel size and rounded again: 11 with a scale of 1.2 gives
    // 13. The floor of 1 is needed because Qt rejects a pixel size of zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(scaled ? pixels * scale : pixels))));
  }
  // A given but empty set switches all four styles off, while an absent one keeps those of the
  // incoming font.
  if (Style) {
    auto has = [&](const char* element) {
      return std::any_of(Style->begin(), Style->end(), [&](const std::string& e) { return SameText(e, element); });
    };
    font.setBold(has("fsBold"));
    font.setItalic(has("fsItalic"));
    font.setUnderline(has("fsUnderline"));
    font.setStrikeOut(has("fsStrikeOut"));
  }
  return font;
}

// A maximum of 0 means no limit. The minimum is applied last and so wins a conflict: width 100
// with MaxWidth 50 and MinWidth 80 gives 80.
int TSizeConstraints::ConstrainWidth(int width) const {
  if (MaxWidth > 0) width = std::min(width, MaxWidth);
  return std::max(width, MinWidth);
}

int TSizeConstraints::ConstrainHeight(int height) const {
  if (MaxHeight > 0) height = std::min(height, MaxHeight);
  return std::max(height, MinHeight);
}

TVclControl::TVclControl(std::string className, TDraftVForm* owner, TVclComponent* parent, QWidget* widget)
    : TVclComponent(std::move(className), owner), FWidget(widget), FOwnsWidget(owner != nullptr) {
  if (!owner) return;  // the window is its own widget
  // A parent that is not a visual control cannot hold a widget, so the control then goes on the
  // form itself.
  FParentControl = dynamic_cast<TVclControl*>(parent);
  if (!FParentControl) FParentControl = owner;
  FParentControl->AddControl(*this);
  widget->setParent(FParentControl->ClientWidget());
  PlaceWidget();
}

// Cuts every link that points here before the object goes. Children lose their parent pointer, so
// their own destructors won't call RemoveControl on a dead parent.
TVclControl::~TVclControl() {
  if (Owner()) Owner()->ControlDestroyed(*this);
  if (FAction) FAction->Unlink(*this);
  for (TVclControl* child : FControls) child->FParentControl = nullptr;
  if (FParentControl) FParentControl->RemoveControl(*this);
  if (FOwnsWidget) delete FWidget.data();
}

void TVclControl::RemoveControl(TVclControl& child) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), &child), FControls.end());
}

void TVclControl::PlaceWidget() {
  // Negative sizes stay in the fields, where the layout arithmetic uses them, and are clamped to 0
  // only for Qt.
  if (FWidget && Owner()) FWidget->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
}

// The fields hold the constrained size, so later alignment and anchoring start from what the
// control really occupies.
void TVclControl::SetBounds(int left, int top, int width, int height) {
  FLeft = left;
  FTop = top;
  FWidth = FConstraints.ConstrainWidth(width);
  FHeight = FConstraints.ConstrainHeight(height);
  PlaceWidget();
}

QRect TVclControl::AlignRect() const { return ClientWidget() ? ClientWidget()->rect() : QRect(); }

// Each aligned child takes a strip off rect and the next gets what is left, so the order of kinds,
// and of children within a kind, decides who lies outermost. alClient comes last and does not
// shrink rect, so several such children overlap.
void TVclControl::AlignControls() {
  QRect rect = AlignRect();
  const TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient};
  for (TAlign align : order) {
    for (TVclControl* child : FControls) {
      if (child->FAlign != align) continue;
      const int width = std::max(0, child->FWidth);
      const int height = std::max(0, child->FHeight);
      switch (align) {
        case TAlign::alTop:
          child->SetBounds(rect.left(), rect.top(), rect.width(), height);
          rect.setTop(rect.top() + height);
          break;
        case TAlign::alBottom:
          // QRect::bottom() is top + height - 1, hence the + 1. In an area 100 high, a child 20
          // high goes to 99 + 1 - 20 = 80, and the remaining bottom becomes 79.
          child->SetBounds(rect.left(), rect.bottom() + 1 - height, rect.width(), height);
          rect.setBottom(rect.bottom() - height);
          break;
        case TAlign::alLeft:
          child->SetBounds(rect.left(), rect.top(), width, rect.height());
          rect.setLeft(rect.left() + width);
          break;
        case TAlign::alRight:
          child->SetBounds(rect.right() + 1 - width, rect.top(), width, rect.height());
          rect.setRight(rect.right() - width);
          break;
        default:
          child->SetBounds(rect.left(), rect.top(), std::max(0, rect.width()), std::max(0, rect.height()));
          break;
      }
    }
  }
  // Anchors are measured against the whole client area, not the remainder left by alignment,
  // because CaptureAnchorRules took its distances from that same rectangle.
  const QRect client = ClientWidget() ? ClientWidget()->rect() : QRect();
  for (TVclControl* child : FControls) child->ApplyAnchors(client);
  // Qt holds back resize events for hidden widgets, so nested containers are laid out directly
  // instead of relying on their watchers.
  for (TVclControl* child : FControls)
    if (!child->FControls.empty()) child->AlignControls();
}

// Records each child's distances from the area as it is now, so it must run while the container
// still has its design size. A child is captured once; later calls keep its first values. In an
// area 400 wide, a child at 300 with width 80 gets a right distance of 20.
void TVclControl::CaptureAnchorRules() {
  const QRect area = ClientWidget() ? ClientWidget()->rect() : QRect();
  for (TVclControl* child : FControls) {
    if (!child->FAnchorRulesKnown) {
      child->FAnchorRulesKnown = true;
      child->FDesignArea = area.size();
      child->FDesignOrigin = QPoint(child->FLeft, child->FTop);
      child->FRightDistance = area.width() - (child->FLeft + child->FWidth);
      child->FBottomDistance = area.height() - (child->FTop + child->FHeight);
    }
    child->CaptureAnchorRules();
  }
}

// As the VCL: akRight alone keeps the distance to the right edge, akLeft with akRight
// stretches, neither keeps the control's place relative to the centre; the same downwards.
void TVclControl::ApplyAnchors(const QRect& area) {
  // Until the rules are captured there is nothing to measure from. Aligned children belong to
  // AlignControls, and left with top means staying put.
  if (!FAnchorRulesKnown || FAlign != TAlign::alNone || FAnchors == (akLeft | akTop)) return;
  int left = FLeft;
  int top = FTop;
  int width = FWidth;
  int height = FHeight;
  // With the 400 wide area grown to 500, the child at 300, width 80, right distance 20, moves to
  // 500 - 20 - 80 = 400 under akRight alone. With akLeft too it stays at 300 and widens to 180.
  if (FAnchors & akRight) {
    if (FAnchors & akLeft)
      width = std::max(0, area.width() - FRightDistance - left);
    else
      left = area.width() - FRightDistance - width;
  } else if (!(FAnchors & akLeft)) {
    // Starts from the design origin, not the current FLeft, so repeated layouts don't add up their
    // shifts. Growing from 400 to 500 moves a child designed at 300 to 350.
    left = FDesignOrigin.x() + (area.width() - FDesignArea.width()) / 2;
  }
  if (FAnchors & akBottom) {
    if (FAnchors & akTop)
      height = std::max(0, area.height() - FBottomDistance - top);
    else
      top = area.height() - FBottomDistance - height;
  } else if (!(FAnchors & akTop)) {
    top = FDesignOrigin.y() + (area.height() - FDesignArea.height()) / 2;
  }
  if (left != FLeft || top != FTop || width != FWidth || height != FHeight) SetBounds(left, top, width, height);
}

void TVclControl::SetCaption(const QString& caption) {
  FCaption = caption;
  CaptionChanged();
}

// The full hint is kept even while hints are off, so SetShowHint can restore the tool tip by
// calling this again.
void TVclControl::SetHint(const QString& hint) {
  FHint = hint;
  if (FWidget) FWidget->setToolTip(FShowHint ? GetShortHint(FHint) : QString());
}

void TVclControl::SetShowHint(bool show) {
  FShowHint = show;
  SetHint(FHint);
}

void TVclControl::SetVisible(bool visible) {
  FVisible = visible;
  if (FWidget && Owner()) FWidget->setVisible(visible);
}

void TVclControl::SetColor(std::int64_t color) {
  FColor = color;
  // An own colour ends inheritance; otherwise Loaded would overwrite it with the parent's.
  FParentColor = false;
  ColorChanged();
}

// Widgets paint their backgrounds from different palette roles, so all three are set. Without
// autoFillBackground a plain child widget would not paint its Window colour. A value that gives no
// colour leaves the palette untouched.
void TVclControl::ColorChanged() {
  std::optional<QColor> color = ColorOfTColor(FColor);
  if (!color || !FWidget) return;
  QPalette palette = FWidget->palette();
  palette.setColor(QPalette::Window, *color);
  palette.setColor(QPalette::Base, *color);
  palette.setColor(QPalette::Button, *color);
  FWidget->setPalette(palette);
  FWidget->setAutoFillBackground(true);
}

void TVclControl::ApplyFont() {
  if (!FWidget) return;
  const bool window = !Owner();
  // Nothing to do for an inherited font: Qt passes the parent widget's font down by itself.
  if (!window && (FParentFont || FFont.Empty())) return;
  // Only the form is built without an owner, which is what makes this downcast valid.
  const TDraftVForm& form = window ? *static_cast<const TDraftVForm*>(this) : *Owner();
  const TFontDescription font = window ? form.WindowFontDescription() : FFont;
  FWidget->setFont(font.Applied(FWidget->font(), form.PixelsPerInch(), form.FontScale(), form.FontScaled()));
  if (FFont.Color) {
    QPalette palette = FWidget->palette();
    palette.setColor(QPalette::WindowText, *FFont.Color);
    palette.setColor(QPalette::Text, *FFont.Color);
    palette.setColor(QPalette::ButtonText, *FFont.Color);
    FWidget->setPalette(palette);
  }
}

bool TVclControl::ApplyFrameBorderStyle(QFrame& frame, const TValue& value) {
  std::optional<std::string> ident = IdentOf(value);
  if (!ident || (!SameText(*ident, "bsNone") && !SameText(*ident, "bsSingle"))) return false;
  // bsSingle is accepted without a change, so the frame keeps the style its widget was created
  // with.
  if (SameText(*ident, "bsNone")) frame.setFrameStyle(QFrame::NoFrame);
  return true;
}

void TVclControl::FitCaption(QWidget& widget, const QString& text, int room) {
  const QFont fitted = FontFittingWidth(widget.font(), text, room);
  // Only the stretch is compared, so a caption that needs no new squeezing causes no font change.
  if (fitted.stretch() != widget.font().stretch()) widget.setFont(fitted);
}

// A linked action takes the click entirely; OnClick runs only without one.
void TVclControl::Click() {
  if (FAction)
    FAction->Execute();
  else if (OnClick)
    OnClick(*this);
}

void TVclControl::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TVclControl::Loaded() {
  // Copies the parent's FColor as it stands, so a parent that inherits its own colour must be
  // loaded before its children.
  if (FParentColor && FParentControl) {
    FColor = FParentControl->FColor;
    ColorChanged();
  }
  SetBounds(FLeft, FTop, FWidth, FHeight);  // the constraints, read after the size
  ApplyFont();
  // The check on FAlignWatcher keeps a repeated Loaded from installing a second filter.
  if (!FControls.empty() && ClientWidget() && !FAlignWatcher) {
    FAlignWatcher = new TAlignWatcher(*this, ClientWidget());
    ClientWidget()->installEventFilter(FAlignWatcher);
  }
  if (!FControls.empty()) AlignControls();
}

// An empty caption or hint in the action keeps the control's own text, but the enabled state is
// always taken over.
void TVclControl::ActionChanged() {
  if (!FAction) return;
  if (!FAction->Caption().isEmpty()) SetCaption(FAction->Caption());
  if (!FAction->Hint().isEmpty()) SetHint(FAction->Hint());
  FEnabled = FAction->Enabled();
  if (FWidget) FWidget->setEnabled(FEnabled);
}

void TVclControl::NameChanged() {
  if (FWidget && Owner()) FWidget->setObjectName(QString::fromStdString(Name()));
}

// Returns true when the value was taken. On false, whether for an unknown name or an unsuitable
// value, the control is left as it was.
bool TVclControl::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Left" || name == "Top" || name == "Width" || name == "Height") {
    std::optional<std::int64_t> number = IntegerOf(value);
    // The range check makes the narrowing to int lossless and keeps sums of positions and sizes
    // far from overflow.
    if (!number || *number < -100000 || *number > 100000) return false;
    const int n = static_cast<int>(*number);
    if (name == "Left") SetBounds(n, FTop, FWidth, FHeight);
    else if (name == "Top") SetBounds(FLeft, n, FWidth, FHeight);
    else if (name == "Width") SetBounds(FLeft, FTop, n, FHeight);
    else SetBounds(FLeft, FTop, FWidth, n);
    return true;
  }
  if (name == "Align") {
    std::optional<std::string> ident = IdentOf(value);
    std::optional<TAlign> align = ident ? AlignOf(*ident) : std::nullopt;
    if (!align) return false;
    FAlign = *align;
    return true;
  }
  if (name == "Caption" || name == "Text") {
    std::optional<QString> text = TextOf(value);
    if (!text) return false;
    SetCaption(*text);
    return true;
  }
  if (name == "Hint") {
    std::optional<QString> text = TextOf(value);
    if (!text) return false;
    SetHint(*text);
    return true;
  }
  if (name == "Color") {
    std::optional<std::int64_t> color = TColorOf(value);
    if (!color) return false;
    SetColor(*color);
    return true;
  }
  if (name == "Anchors") {
    const std::vector<std::string>* elements = SetOf(value);
    std::optional<TAnchors> anchors = elements ? AnchorsOf(*elements) : std::nullopt;
    if (!anchors) return false;
    FAnchors = *anchors;
    return true;
  }
  if (name.compare(0, 12, "Constraints.") == 0) {
    // The part after the 12 characters of "Constraints." picks the field: "Constraints.MaxWidth"
    // writes FConstraints.MaxWidth. The current bounds are not adjusted here; the next SetBounds
    // applies the limit.
    static const std::pair<const char*, int TSizeConstraints::*> limits[] = {
        {"MinWidth", &TSizeConstraints::MinWidth}, {"MinHeight", &TSizeConstraints::MinHeight},
        {"MaxWidth", &TSizeConstraints::MaxWidth}, {"MaxHeight", &TSizeConstraints::MaxHeight}};
    std::optional<std::int64_t> number = IntegerOf(value);
    for (const auto& [limit, field] : limits) {
      if (name.compare(12, std::string::npos, limit) != 0) continue;
      if (!number || *number < 0 || *number > 100000) return false;
      FConstraints.*field = static_cast<int>(*number);
      return true;
    }
    return false;
  }
  if (name.compare(0, 5, "Font.") == 0) {
    const std::string part = name.substr(5);
    if (part == "Name") {
      std::optional<QString> text = TextOf(value);
      if (!text) return false;
      FFont.Name = *text;
    } else if (part == "Height" || part == "Size") {
      std::optional<std::int64_t> number = IntegerOf(value);
      if (!number) return false;
      (part == "Height" ? FFont.Height : FFont.Size) = *number;
    } else if (part == "Color") {
      std::optional<QColor> color = ColorOf(value);
      if (!color) return false;
      FFont.Color = *color;
    } else if (part == "Style") {
      const std::vector<std::string>* elements = SetOf(value);
      if (!elements) return false;
      FFont.Style = *elements;
    } else if (part != "Charset" && part != "Pitch") {
      return false;
    }
    FParentFont = false;
    return true;
  }
  // A value that is not a boolean leaves flag empty, so the names below fail to match and the
  // property is refused.
  std::optional<bool> flag = BooleanOf(value);
  if (name == "Visible" && flag) return SetVisible(*flag), true;
  if (name == "Enabled" && flag) {
    FEnabled = *flag;
    if (FWidget && Owner()) FWidget->setEnabled(FEnabled);
    return true;
  }
  if (name == "ShowHint" && flag) return SetShowHint(*flag), true;
  if (name == "ParentFont" && flag) return FParentFont = *flag, true;
  if (name == "ParentColor" && flag) return FParentColor = *flag, true;
  if (name == "Tag") return TVclComponent::ApplyProperty(name, value);
  return false;
}

bool TVclControl::IsReferenceProperty(const std::string& name) const {
  return name == "Action" || name == "PopupMenu";
}

bool TVclControl::ApplyReference(const std::string& name, TVclComponent* component) {
  if (name == "Action") {
    auto* action = dynamic_cast<TVclAction*>(component);
    // A component of the wrong type is refused before the old link is touched. A null component is
    // allowed and simply unlinks the current action.
    if (component && !action) return false;
    if (FAction) FAction->Unlink(*this);
    FAction = action;
    if (FAction) {
      FAction->Link(*this);
      ActionChanged();
    }
    return true;
  }
  if (name == "PopupMenu") return !component || dynamic_cast<TVclPopupMenu*>(component);
  return false;
}
