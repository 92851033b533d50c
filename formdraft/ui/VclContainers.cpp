/*
 * Backs the form's containers with Qt widgets and lays out what they hold. Property values are
 * taken as they are read, while work that needs the children or several values together waits for
 * Loaded: radio buttons, scroll extent, active page, tool button sizes and icons. AlignRect gives
 * the area that aligned children may fill. A tab sheet attaches itself to its page control on
 * construction; from then on the page control sizes it and mirrors its caption and visibility in
 * the tab. The status bar has no child widgets for its panels and paints them from the collection.
 */
#include "VclContainers.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

#include "VclNonVisual.h"
#include "VclValues.h"

namespace {
// Names that are accepted without any effect on the draft. A class that does use one of them must
// test it before calling this, as TVclScrollBox does with BorderStyle and TVclToolBar with Flat;
// otherwise the value would be swallowed here.
bool IsBehaviourProperty(const std::string& name) {
  return name == "TabOrder" || name == "TabStop" || name == "AutoSize" || name == "BorderStyle" ||
         name == "HotTrack" || name == "MultiLine" || name == "TabPosition" || name == "Style" ||
         name == "Flat" || name == "Transparent" || name == "EdgeBorders" || name == "Wrapable" ||
         name == "ImageIndex" || name == "SizeGrip" || name == "AutoScroll" || name == "HorzScrollBar.Range" ||
         name == "VertScrollBar.Range" || name == "UseSystemFont";
}
}  // namespace

// ---- TGroupBox

TVclGroupBox::TVclGroupBox(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QGroupBox) {}

void TVclGroupBox::CaptionChanged() { Box()->setTitle(Caption()); }

// Aligned children stay below the caption and inside the frame.
QRect TVclGroupBox::AlignRect() const {
  // The font's line height stands for the caption. With a height of 13, an area of 200 by 100 at
  // the origin shrinks to 196 by 85 at (2, 13).
  const int captionHeight = QFontMetrics(Widget()->font()).height();
  return TVclControl::AlignRect().adjusted(2, captionHeight, -2, -2);
}

bool TVclGroupBox::ApplyProperty(const std::string& name, const TValue& value) {
  if (IsBehaviourProperty(name)) return true;
  return TVclControl::ApplyProperty(name, value);
}

// ---- TRadioGroup

TVclRadioGroup::TVclRadioGroup(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclGroupBox(std::move(className), owner, parent) {}

bool TVclRadioGroup::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Items.Strings") {
    std::optional<QStringList> items = StringsOf(value, MaxDraftRadioItems);
    if (!items) return false;
    FItems = *items;
    return true;
  }
  if (name == "ItemIndex" || name == "Columns") {
    std::optional<std::int64_t> number = IntegerOf(value);
    if (!number) return false;
    // Columns ends up between 1 and 16, so Loaded can divide by it: 0 and -3 become 1, 40 becomes
    // 16.
    const int clamped = static_cast<int>(std::clamp<std::int64_t>(*number, -1, 16));
    (name == "ItemIndex" ? FItemIndex : FColumns) = name == "ItemIndex" ? static_cast<int>(*number) : std::max(1, clamped);
    return true;
  }
  return TVclGroupBox::ApplyProperty(name, value);
}

void TVclRadioGroup::Loaded() {
  TVclGroupBox::Loaded();
  auto* layout = new QGridLayout(Box());
  // Rounds up, then fills column by column. Seven items in three columns need (7 + 2) / 3 = 3
  // rows, and item 4 lands in row 1, column 1.
  const int rows = static_cast<int>((FItems.size() + FColumns - 1) / FColumns);
  for (int i = 0; i < FItems.size(); ++i) {
    auto* button = new QRadioButton(FItems[i], Box());
    // An index of -1, or one past the end, matches no button and leaves the group without a
    // choice.
    button->setChecked(i == FItemIndex);
    layout->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
  }
}

// ---- TScrollBox

TVclScrollBox::TVclScrollBox(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QScrollArea), FContent(new QWidget) {
  // From here on the scroll area owns the content widget. It does not resize it by itself, so
  // Loaded has to.
  static_cast<QScrollArea*>(Widget())->setWidget(FContent);
}

// Children align to the whole content, not to the visible part, so they span the scrolled area as
// well.
QRect TVclScrollBox::AlignRect() const { return QRect(QPoint(0, 0), FContent->size()); }

// The content is as large as the viewport and every child.
void TVclScrollBox::Loaded() {
  // Starts from the control's size less 4 pixels and grows to take in the children. In a control
  // of 200 by 150 the start is 196 by 146; a child at left 180 with width 100 widens it to 280.
  // Aligned children are left out because their size follows from the content and must not
  // determine it.
  QRect extent(0, 0, std::max(0, Width() - 4), std::max(0, Height() - 4));
  for (TVclControl* child : Controls())
    if (child->Align() == TAlign::alNone) extent |= QRect(child->Left(), child->Top(), child->Width(), child->Height());
  // Comes before the base class's Loaded because AlignRect reads the content's size.
  FContent->resize(extent.size());
  TVclControl::Loaded();
}

bool TVclScrollBox::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "BorderStyle") return ApplyFrameBorderStyle(*static_cast<QScrollArea*>(Widget()), value);
  if (IsBehaviourProperty(name)) return true;
  return TVclControl::ApplyProperty(name, value);
}

// ---- TPageControl and TTabSheet

// Where QTabWidget itself puts its page stack, which shows a page at its full size.
QRect TDraftTabWidget::PageRect() const {
  QStyleOptionTabWidgetFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
  // Keeps the size alone and moves the origin to (0, 0), since a page's coordinates are relative
  // to the page stack and not to the tab widget.
  return QRect(QPoint(0, 0), contents.size());
}

TVclPageControl::TVclPageControl(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new TDraftTabWidget) {}

void TVclPageControl::SetBounds(int left, int top, int width, int height) {
  // The tab widget needs its new size first, because LayoutSheets derives the page area from it.
  TVclControl::SetBounds(left, top, width, height);
  LayoutSheets();
}

void TVclPageControl::LayoutSheets() {
  const QRect page = static_cast<TDraftTabWidget*>(Tabs())->PageRect();
  for (TVclControl* child : Controls()) {
    auto* sheet = dynamic_cast<TVclTabSheet*>(child);
    // Skips children that are not sheets and sheets that are not attached to this page control.
    if (!sheet || sheet->FPageControl != this) continue;
    // The qualified name calls the base version directly, without virtual dispatch. The sheet's
    // own aligned children are then laid out again for the new size.
    sheet->TVclControl::SetBounds(page.left(), page.top(), page.width(), page.height());
    sheet->AlignControls();
  }
}

void TVclPageControl::AddSheet(TVclTabSheet& sheet) {
  sheet.FPageControl = this;
  Tabs()->addTab(sheet.Widget(), sheet.Caption());
}

void TVclPageControl::SheetChanged(TVclTabSheet& sheet) {
  const int index = Tabs()->indexOf(sheet.Widget());
  // A sheet that has no tab at the moment has nothing to update.
  if (index < 0) return;
  Tabs()->setTabText(index, sheet.Caption());
  Tabs()->setTabVisible(index, sheet.TabVisible());
}

void TVclPageControl::Loaded() {
  TVclControl::Loaded();
  // Selected here because the sheets have their tabs by now. The layout follows last, since
  // captions and visibility set after the last SetBounds can change the room the tabs leave for a
  // page.
  if (FActivePage) Tabs()->setCurrentWidget(FActivePage->Widget());
  LayoutSheets();
}

bool TVclPageControl::ApplyProperty(const std::string& name, const TValue& value) {
  if (IsBehaviourProperty(name) || name == "TabIndex" || name == "TabHeight" || name == "TabWidth") return true;
  return TVclControl::ApplyProperty(name, value);
}

bool TVclPageControl::IsReferenceProperty(const std::string& name) const {
  return name == "ActivePage" || name == "Images" || TVclControl::IsReferenceProperty(name);
}

bool TVclPageControl::ApplyReference(const std::string& name, TVclComponent* component) {
  if (name == "Images") return !component || dynamic_cast<TVclImageList*>(component);
  if (name != "ActivePage") return TVclControl::ApplyReference(name, component);
  auto* sheet = dynamic_cast<TVclTabSheet*>(component);
  // Null clears the active page. A component that is not a sheet, or a sheet of another page
  // control, is refused, so Loaded selects among its own tabs.
  if (component && (!sheet || sheet->FPageControl != this)) return false;
  FActivePage = sheet;
  return true;
}

TVclTabSheet::TVclTabSheet(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QWidget) {
  // The tab exists before the sheet's properties are read; a later caption reaches it through
  // CaptionChanged. Under any other parent the sheet is not attached.
  if (auto* pages = dynamic_cast<TVclPageControl*>(ParentControl())) pages->AddSheet(*this);
}

TVclTabSheet::~TVclTabSheet() {
  // Takes the tab out while the page widget can still be found by its pointer; removeTab does not
  // delete that widget. The page control must still be alive here.
  if (FPageControl && Widget()) {
    const int index = FPageControl->Tabs()->indexOf(Widget());
    if (index >= 0) FPageControl->Tabs()->removeTab(index);
  }
}

void TVclTabSheet::CaptionChanged() {
  if (FPageControl) FPageControl->SheetChanged(*this);
}

bool TVclTabSheet::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "TabVisible") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    FTabVisible = *flag;
    if (FPageControl) FPageControl->SheetChanged(*this);
    return true;
  }
  if (name == "PageControl" || name == "ImageIndex" || name == "PageIndex") return true;
  return TVclControl::ApplyProperty(name, value);
}

// ---- TToolBar and TToolButton

TVclToolBar::TVclToolBar(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QWidget) {
  SetColor(0x8000000F);  // clBtnFace
  SetDefaultAlign(TAlign::alTop);
}

bool TVclToolBar::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "ButtonWidth" || name == "ButtonHeight") {
    std::optional<std::int64_t> size = IntegerOf(value);
    if (!size || *size < 0 || *size > 1000) return false;
    (name == "ButtonWidth" ? FButtonWidth : FButtonHeight) = static_cast<int>(*size);
    return true;
  }
  if (name == "ShowCaptions" || name == "Flat") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    (name == "Flat" ? FFlat : FShowCaptions) = *flag;
    return true;
  }
  if (name == "List") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    FList = *flag;
    return true;
  }
  if (IsBehaviourProperty(name) || name == "Indent") return true;
  return TVclControl::ApplyProperty(name, value);
}

bool TVclToolBar::IsReferenceProperty(const std::string& name) const {
  return name == "Images" || name == "HotImages" || name == "DisabledImages" || TVclControl::IsReferenceProperty(name);
}

bool TVclToolBar::ApplyReference(const std::string& name, TVclComponent* component) {
  if (name == "Images") return TakeImageList(component, FImages);
  // A throwaway target: the hot and disabled lists go through the same check as Images, but the
  // bar does not remember them.
  TVclImageList* other = nullptr;
  if (name == "HotImages" || name == "DisabledImages") return TakeImageList(component, other);
  return TVclControl::ApplyReference(name, component);
}

// Buttons take the bar's button size; a separator keeps the width the file gives.
void TVclToolBar::Loaded() {
  // Runs over the buttons once the bar's values and image list are known, as either may be read
  // after a button was created.
  for (TVclControl* child : Controls()) {
    auto* button = dynamic_cast<TVclToolButton*>(child);
    if (!button) continue;
    // The condition covers both tests: a given width or a separator keeps the button's own width.
    // With ButtonWidth 60, a button without a Width becomes 60 wide, while one that gives 80 stays
    // at 80.
    const int width = button->WidthGiven() || button->Separator() ? button->Width() : FButtonWidth;
    button->SetBounds(button->Left(), button->Top(), width, FButtonHeight);
    button->SetCaptionShown(FShowCaptions);
    auto* widget = static_cast<QToolButton*>(button->Widget());
    widget->setAutoRaise(FFlat);
    const QIcon icon = FImages && !button->Separator() ? FImages->Icon(button->ImageIndex()) : QIcon();
    widget->setIcon(icon);
    // A non-null icon can come only from FImages, so this test also guards the use of the list
    // below.
    if (!icon.isNull()) {
      widget->setIconSize(FImages->ImageSize());
      widget->setToolButtonStyle(!FShowCaptions ? Qt::ToolButtonIconOnly
                                 : FList        ? Qt::ToolButtonTextBesideIcon
                                                : Qt::ToolButtonTextUnderIcon);
    }
  }
  // The icons have been handed out, so the bar lets go of the list and holds no pointer that could
  // outlive it.
  FImages = nullptr;
  TVclControl::Loaded();
}

TVclToolButton::TVclToolButton(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QToolButton) {
  static_cast<QToolButton*>(Widget())->setAutoRaise(true);
  // Set directly and not through ApplyProperty, so FWidthGiven stays false and the bar may still
  // replace this width.
  SetBounds(0, 0, 23, 22);
}

void TVclToolButton::CaptionChanged() {
  static_cast<QToolButton*>(Widget())->setText(FCaptionShown && !FSeparator ? Caption() : QString());
}

void TVclToolButton::SetCaptionShown(bool shown) {
  FCaptionShown = shown;
  CaptionChanged();
}

bool TVclToolButton::ApplyProperty(const std::string& name, const TValue& value) {
  // Does not return: the base class still has to take the value. The flag tells the bar's Loaded
  // to leave the width alone.
  if (name == "Width") FWidthGiven = true;
  if (name == "Style") {
    std::optional<std::string> ident = IdentOf(value);
    if (!ident) return false;
    FSeparator = SameText(*ident, "tbsSeparator") || SameText(*ident, "tbsDivider");
    // A separator is not to be pressed. A caption read earlier disappears when the bar's Loaded
    // calls SetCaptionShown.
    if (FSeparator) static_cast<QToolButton*>(Widget())->setEnabled(false);
    return true;
  }
  if (name == "Down") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    auto* button = static_cast<QToolButton*>(Widget());
    button->setCheckable(true);
    button->setChecked(*flag);
    return true;
  }
  if (name == "ImageIndex") {
    std::optional<std::int64_t> index = IntegerOf(value);
    if (!index) return false;
    // Limits the value before it is narrowed to int; anything below -1 becomes -1.
    FImageIndex = static_cast<int>(std::clamp<std::int64_t>(*index, -1, MaxDraftItems));
    return true;
  }
  if (name == "Grouped" || name == "AllowAllUp" || name == "Wrap" || name == "AutoSize" ||
      name == "Indeterminate" || name == "Marked")
    return true;
  return TVclControl::ApplyProperty(name, value);
}

// ---- TCoolBar

TVclCoolBar::TVclCoolBar(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new QWidget) {
  SetColor(0x8000000F);  // clBtnFace
  SetDefaultAlign(TAlign::alTop);
}

TPropertyKind TVclCoolBar::PropertyKind(const std::string& name) {
  // Must name the same property as CollectionProperty, which supplies the object for the items.
  return name == "Bands" ? pkCollection : TVclControl::PropertyKind(name);
}

TCollectionLike* TVclCoolBar::CollectionProperty(const std::string& name) {
  return name == "Bands" ? &FBands : nullptr;
}

bool TVclCoolBar::ApplyProperty(const std::string& name, const TValue& value) {
  if (IsBehaviourProperty(name) || name == "BandBorderStyle" || name == "FixedSize" || name == "FixedOrder" ||
      name == "ShowText" || name == "Vertical")
    return true;
  return TVclControl::ApplyProperty(name, value);
}

// ---- TStatusBar

TVclStatusBar::TVclStatusBar(std::string className, TDraftVForm* owner, TVclComponent* parent)
    : TVclControl(std::move(className), owner, parent, new TPaintedWidget) {
  SetColor(0x8000000F);  // clBtnFace
  SetDefaultAlign(TAlign::alBottom);
  // The lambda holds this, so the component must live as long as its widget can paint.
  static_cast<TPaintedWidget*>(Widget())->OnPaint = [this](QPainter& painter) { Paint(painter); };
}

TPropertyKind TVclStatusBar::PropertyKind(const std::string& name) {
  return name == "Panels" ? pkCollection : TVclControl::PropertyKind(name);
}

TCollectionLike* TVclStatusBar::CollectionProperty(const std::string& name) {
  return name == "Panels" ? &FPanels : nullptr;
}

bool TVclStatusBar::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "SimplePanel") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    FSimplePanel = *flag;
    return true;
  }
  if (name == "SimpleText") {
    std::optional<QString> text = TextOf(value);
    if (!text) return false;
    FSimpleText = *text;
    return true;
  }
  if (IsBehaviourProperty(name)) return true;
  return TVclControl::ApplyProperty(name, value);
}

void TVclStatusBar::Paint(QPainter& painter) {
  const QRect rect = Widget()->rect();
  painter.fillRect(rect, ColorOfTColor(Color()).value_or(ButtonFaceColor()));
  const QPalette& palette = Widget()->palette();
  // Dark lines at the top and left and light ones at the bottom and right make the panel look
  // sunken.
  auto panel = [&](const QRect& area, const QString& text) {
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(area.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
  };
  const QRect inner = rect.adjusted(0, 2, -1, -1);
  // Without panels the simple text is drawn even when SimplePanel is off.
  if (FSimplePanel || FPanels.Items.empty()) {
    panel(inner, FSimpleText);
    return;
  }
  int left = 0;
  // Stops at the right edge, so panels that begin beyond it cost nothing.
  for (size_t i = 0; i < FPanels.Items.size() && left < rect.width(); ++i) {
    const bool last = i + 1 == FPanels.Items.size();
    // The last panel takes what is left, whatever its own Width says; the others use theirs, or 50
    // when it is missing. In a bar 300 wide, widths of 100, none and 80 put the panels at 0, 100
    // and 150, the last one 150 wide. Each is drawn 2 pixels narrower, which leaves the gap
    // between them.
    const int width = last ? rect.width() - left
                           : static_cast<int>(std::clamp<std::int64_t>(
                                 FPanels.Items[i]->Integer("Width").value_or(50), 0, 10000));
    panel(QRect(left, inner.top(), std::max(0, width - 2), inner.height()), FPanels.Items[i]->Text("Text"));
    left += width;
  }
}
