/*
 * Turns the properties read from a form file into a live Qt window and routes mouse input on its
 * controls to event handlers by name. Properties and references are stored first; Loaded then
 * works out sizes, anchors, font scale and frame, and PrepareDraft hooks up hints, clicks and
 * mouse watching. A release passes from eventFilter through HandleRelease to the pressed control,
 * whose callbacks end in GotoHandler, directly or by way of the events popup. The component list,
 * name index, widget map and popup entry hold plain pointers, so destructors report back to clear
 * them.
 */
#include "DraftVForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "DraftControl.h"
#include "FontSubstitutes.h"
#include "KeyState.h"
#include "VclAction.h"
#include "VclContainers.h"
#include "VclMenus.h"
#include "VclValues.h"

namespace {

// One runner shared by all draft windows; while it is empty the popup opens in the ordinary way.
TDraftVForm::TPopupRunner& PopupRunner() {
  static TDraftVForm::TPopupRunner runner;
  return runner;
}

// An unknown name or a value that is not an identifier gives no result, which ApplyProperty turns
// into a refused property instead of a default.
template <class Enum, size_t N>
std::optional<Enum> EnumOf(const TValue& value, const std::pair<const char*, Enum> (&names)[N]) {
  if (value.Type != vaIdent) return std::nullopt;
  for (const auto& [name, item] : names)
    if (SameText(value.Bytes, name)) return item;
  return std::nullopt;
}

constexpr std::pair<const char*, TFormStyle> FormStyles[] = {{"fsNormal", TFormStyle::fsNormal},
                                                             {"fsMDIChild", TFormStyle::fsMDIChild},
                                                             {"fsMDIForm", TFormStyle::fsMDIForm},
                                                             {"fsStayOnTop", TFormStyle::fsStayOnTop}};
constexpr std::pair<const char*, TPosition> Positions[] = {
    {"poDesigned", TPosition::poDesigned},           {"poDefault", TPosition::poDefault},
    {"poDefaultPosOnly", TPosition::poDefaultPosOnly}, {"poDefaultSizeOnly", TPosition::poDefaultSizeOnly},
    {"poScreenCenter", TPosition::poScreenCenter},   {"poDesktopCenter", TPosition::poDesktopCenter},
    {"poMainFormCenter", TPosition::poMainFormCenter}, {"poOwnerFormCenter", TPosition::poOwnerFormCenter}};
constexpr std::pair<const char*, TFormBorderStyle> BorderStyles[] = {
    {"bsNone", TFormBorderStyle::bsNone},           {"bsSingle", TFormBorderStyle::bsSingle},
    {"bsSizeable", TFormBorderStyle::bsSizeable},   {"bsDialog", TFormBorderStyle::bsDialog},
    {"bsToolWindow", TFormBorderStyle::bsToolWindow}, {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}};
constexpr std::pair<const char*, TBorderIcon> BorderIcons[] = {
    {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}, {"biHelp", biHelp}};

// The frame the VCL counts in a form's Width and Height: borders and the caption bar; a
// main menu takes one more bar.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 27;
constexpr int MenuBarHeight = 19;

// The walk up the parents also catches a child widget inside a menu or the menu bar, so it is not
// taken for part of a control.
bool IsMenuWidget(QObject* object) {
  for (; object; object = object->parent())
    if (qobject_cast<QMenu*>(object) || qobject_cast<QMenuBar*>(object)) return true;
  return false;
}

}  // namespace

TDraftVForm::TDraftVForm()
    : QWidget(nullptr),
      TVclControl("TDraftVForm", nullptr, nullptr, nullptr),
      FClient(new QWidget(this)),
      FMenuBar(new QMenuBar(this)) {
  SetWidgetForWindow(this);
  FClient->setObjectName("DraftClientArea");
  FMenuBar->hide();
  SetColor(0x8000000F);  // clBtnFace
  OnMouseUp = [this](TVclControl& sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    ControlMouseUp(sender, button, shift, x, y);
  };
}

TDraftVForm::~TDraftVForm() {
  // Set before anything is deleted, so that events sent while the widgets go away pass eventFilter
  // untouched. The loop below ends because a component's destructor takes it off FComponents
  // through ComponentDestroyed.
  FDestroying = true;
  FControlOfWidget.clear();
  FPressed = nullptr;
  delete FPopup;
  FPopup = nullptr;
  while (!FComponents.empty()) delete FComponents.back();
  if (FLoadingEvents) FLoadingEvents->ForgetComponent(this);
  if (Events) Events->ForgetComponent(this);
}

// ---- components

TComponentLike* TDraftVForm::FindComponent(const std::string& name) {
  if (name.empty()) return nullptr;
  const auto found = FNameIndex.find(LowerCase(name));
  return found == FNameIndex.end() ? nullptr : found->second;
}

// Two components may claim one name, and the index then keeps the later one. The old key is erased
// only while it still points at this component: if A and then B are named "Ok", removing A leaves
// B findable.
void TDraftVForm::ComponentRenamed(TVclComponent& component, const std::string& oldName, const std::string& newName) {
  if (!oldName.empty()) {
    const auto found = FNameIndex.find(LowerCase(oldName));
    if (found != FNameIndex.end() && found->second == &component) FNameIndex.erase(found);
  }
  if (!newName.empty()) FNameIndex[LowerCase(newName)] = &component;
}

void TDraftVForm::AddComponent(TVclComponent& component) { FComponents.push_back(&component); }

void TDraftVForm::DestroyComponent(TVclComponent& component) { delete &component; }

void TDraftVForm::ComponentDestroyed(TVclComponent& component) {
  // The search runs from the back because the window's destructor deletes in that order, which
  // makes the last entry the hit. base() of the following reverse iterator is the forward position
  // of the same element.
  const auto found = std::find(FComponents.rbegin(), FComponents.rend(), &component);
  if (found != FComponents.rend()) FComponents.erase(std::next(found).base());
  ComponentRenamed(component, component.Name(), std::string());
  if (FLoadingEvents) FLoadingEvents->ForgetComponent(&component);
  if (Events) Events->ForgetComponent(&component);
  if (FPressed == &component) FPressed = nullptr;
  if (FMenu == &component) FMenu = nullptr;
  // Follows the ForgetComponent calls, so that an entry left without a component is no longer used
  // by an open popup.
  if (FPopupEvents && FPopupEvents->Component == nullptr) FPopupEvents = nullptr;
}

void TDraftVForm::ControlDestroyed(TVclControl& control) {
  // A press whose control is gone must not be finished by the release that follows.
  if (FPressed == &control) FPressed = nullptr;
  if (control.Widget()) FControlOfWidget.remove(control.Widget());
}

// ---- the window's own properties

void TDraftVForm::SetFormStyle(TFormStyle style) {
  FFormStyle = style;
  setWindowFlag(Qt::WindowStaysOnTopHint, style == TFormStyle::fsStayOnTop);
}

// False means the value was refused and the field keeps its earlier content. Client size and text
// height are merely noted here, since Loaded needs them together with the menu and the font.
bool TDraftVForm::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "TextHeight") {
    std::optional<std::int64_t> number = IntegerOf(value);
    if (!number || *number < 0 || *number > 1000) return false;
    FTextHeight = static_cast<int>(*number);
    return true;
  }
  if (name == "ClientWidth" || name == "ClientHeight" || name == "PixelsPerInch") {
    std::optional<std::int64_t> number = IntegerOf(value);
    if (!number || *number < 0 || *number > 100000) return false;
    (name == "ClientWidth" ? FClientWidth : name == "ClientHeight" ? FClientHeight : FPixelsPerInch) =
        static_cast<int>(*number);
    // A stored PixelsPerInch of 0 falls back to 96. A client size of 0 is kept, as those fields
    // use -1 for "not given".
    if (FPixelsPerInch == 0) FPixelsPerInch = 96;
    return true;
  }
  if (name == "FormStyle") {
    std::optional<TFormStyle> style = EnumOf(value, FormStyles);
    if (!style) return false;
    SetFormStyle(*style);
    return true;
  }
  if (name == "BorderStyle") {
    std::optional<TFormBorderStyle> style = EnumOf(value, BorderStyles);
    if (!style) return false;
    FBorderStyle = *style;
    return true;
  }
  if (name == "BorderIcons") {
    const std::vector<std::string>* elements = SetOf(value);
    if (!elements) return false;
    // Collected in a local first, so one unknown element leaves FBorderIcons as it was. For
    // example, biSystemMenu and biHelp give 1 | 8 = 9.
    unsigned icons = 0;
    for (const std::string& element : *elements) {
      std::optional<TBorderIcon> icon = EnumOf(TValue::Ident(element), BorderIcons);
      if (!icon) return false;
      icons |= *icon;
    }
    FBorderIcons = icons;
    return true;
  }
  if (name == "Position") {
    std::optional<TPosition> position = EnumOf(value, Positions);
    if (!position) return false;
    FPosition = *position;
    return true;
  }
  // The window is shown by the draft view, not by its stored visibility.
  if (name == "Visible") return BooleanOf(value).has_value();
  if (name == "Align") return false;
  return TVclControl::ApplyProperty(name, value);
}

bool TDraftVForm::IsReferenceProperty(const std::string& name) const {
  return name == "Menu" || name == "ActiveControl" || TVclControl::IsReferenceProperty(name);
}

bool TDraftVForm::ApplyReference(const std::string& name, TVclComponent* component) {
  if (name == "Menu") {
    auto* menu = dynamic_cast<TVclMainMenu*>(component);
    // A null component is accepted and takes the menu away; a component of another class is
    // refused.
    if (component && !menu) return false;
    FMenu = menu;
    return true;
  }
  // The reference is checked for its type and not stored.
  if (name == "ActiveControl") return !component || dynamic_cast<TVclControl*>(component);
  return TVclControl::ApplyReference(name, component);
}

void TDraftVForm::CaptionChanged() { setWindowTitle(Caption()); }

void TDraftVForm::ColorChanged() {
  std::optional<QColor> color = ColorOfTColor(Color());
  if (!color) return;
  QPalette palette = FClient->palette();
  palette.setColor(QPalette::Window, *color);
  FClient->setPalette(palette);
  // A plain child widget lets its parent's background show through unless it fills its own.
  FClient->setAutoFillBackground(true);
}

// The stored size is the outer one unless the file gives the client size.
void TDraftVForm::Loaded() {
  // Emptied first, so that loading again does not list the items twice.
  FMenuBar->clear();
  if (FMenu)
    for (TVclMenuItem* item : FMenu->Items())
      if (FMenuBar->actions().size() < MaxDraftMenuItems) FMenuBar->addAction(item->MenuAction());
  // Decided before the layout below, as LayoutClient gives a hidden bar no height.
  FMenuBar->setVisible(FMenu != nullptr);
  // A negative field means the file gave no client size, so the frame is taken off the outer one:
  // with a menu, a stored 408 by 346 yields 408 - 8 = 400 by 346 - 27 - 19 = 300.
  int clientWidth = FClientWidth >= 0 ? FClientWidth : std::max(0, Width() - FrameWidth);
  int clientHeight = FClientHeight >= 0 ? FClientHeight
                                        : std::max(0, Height() - FrameHeight - (FMenu ? MenuBarHeight : 0));
  if (clientWidth == 0 && clientHeight == 0) clientWidth = clientHeight = 200;
  // The bar's real Qt height is added on top, whatever MenuBarHeight assumed, so the client area
  // keeps the size worked out above.
  const int menuHeight = FMenu ? FMenuBar->sizeHint().height() : 0;
  resize(clientWidth, clientHeight + menuHeight);
  // Qt holds back the resize event of a window not yet shown, so the client area is placed by hand
  // before anchors are measured in it.
  LayoutClient();
  // Every sheet gets its page area first: its controls' anchors are measured from it.
  for (TVclComponent* component : FComponents)
    if (auto* pages = dynamic_cast<TVclPageControl*>(component)) pages->LayoutSheets();
  // Has to follow the sizing above: distances taken from a parent without its design size would
  // misplace anchored controls at the next resize.
  CaptureAnchorRules();
  const TFontDescription font = WindowFontDescription();
  FFontScaled = SubstituteFont(*font.Name).Scaled;
  FFontScale = ::FontScale(font.Applied(QFont(), FPixelsPerInch), FFontScaled, FTextHeight);
  TVclControl::Loaded();
  // Comes after the resize because a fixed-size window is frozen at the size it has at that
  // moment.
  ApplyBorderStyle();
}

TFontDescription TDraftVForm::WindowFontDescription() const {
  TFontDescription font = FontDescription();
  if (!font.Name) font.Name = QStringLiteral("MS Sans Serif");
  // Used when neither Height nor Size is given. A negative Height is the character height in
  // pixels: 8 points at 96 pixels per inch are 8 * 96 / 72 = 10.67, rounded to 11.
  if (!font.Height && !font.Size) font.Height = -11;
  return font;
}

bool TDraftVForm::FixedSize() const {
  return FBorderStyle == TFormBorderStyle::bsSingle || FBorderStyle == TFormBorderStyle::bsDialog ||
         FBorderStyle == TFormBorderStyle::bsToolWindow;
}

// The frame and its buttons as the window system allows: a dialog or a tool window has no
// minimize and maximize buttons, help shows only without them, nothing without the system menu.
void TDraftVForm::ApplyBorderStyle() {
  // Starts from the stay-on-top flag alone, which SetFormStyle may have set earlier and a full
  // replacement would lose.
  Qt::WindowFlags flags = Qt::Window | (windowFlags() & Qt::WindowStaysOnTopHint);
  if (FBorderStyle == TFormBorderStyle::bsNone) {
    flags |= Qt::FramelessWindowHint;
  } else {
    // CustomizeWindowHint switches off Qt's default title bar buttons, leaving those requested
    // below.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const bool dialogLike = FBorderStyle == TFormBorderStyle::bsDialog ||
                            FBorderStyle == TFormBorderStyle::bsToolWindow ||
                            FBorderStyle == TFormBorderStyle::bsSizeToolWin;
    if (FBorderIcons & biSystemMenu) {
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (!dialogLike && (FBorderIcons & biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
      if (!dialogLike && (FBorderIcons & biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
      // With all four icons set, a bsSizeable window shows minimize and maximize but no help; a
      // bsDialog window has neither of those two, so it gets help beside close.
      if ((FBorderIcons & biHelp) && !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)))
        flags |= Qt::WindowContextHelpButtonHint;
    }
  }
  // Qt hides a visible window when its flags are replaced, so it would need showing again.
  setWindowFlags(flags);
  if (FixedSize()) {
    setFixedSize(size());
  } else {
    const TSizeConstraints& limits = Constraints();
    // The constraints are outer sizes, while Qt's limits leave out the frame: MinWidth 208 becomes
    // 200. The menu bar is not subtracted because it lies inside the Qt widget. A maximum of 0
    // means no limit.
    setMinimumSize(std::max(0, limits.MinWidth - FrameWidth), std::max(0, limits.MinHeight - FrameHeight));
    setMaximumSize(limits.MaxWidth > 0 ? std::max(1, limits.MaxWidth - FrameWidth) : QWIDGETSIZE_MAX,
                   limits.MaxHeight > 0 ? std::max(1, limits.MaxHeight - FrameHeight) : QWIDGETSIZE_MAX);
  }
}

void TDraftVForm::ResizeClient(const QSize& size) {
  const int menuHeight = FMenuBar->isHidden() ? 0 : FMenuBar->sizeHint().height();
  // The menu bar goes on top of the requested client height: 300 by 200 with a 22 pixel bar makes
  // the widget 300 by 222. A side of zero is raised to 1.
  const QSize outer(std::max(1, size.width()), std::max(1, size.height() + menuHeight));
  // A fixed-size window has equal minimum and maximum, so resize() would be held at the old size;
  // setFixedSize() moves both. Other windows still stay within their constraints.
  if (FixedSize())
    setFixedSize(outer);
  else
    resize(outer);
  // Done directly as well as in resizeEvent, which comes late for a window not yet shown. The
  // controls are aligned afterwards because they depend on the new client area.
  LayoutClient();
  AlignControls();
}

void TDraftVForm::LayoutClient() {
  // isHidden() asks whether the bar itself was hidden; isVisible() would also be false while the
  // window has yet to be shown.
  const int menuHeight = FMenuBar->isHidden() ? 0 : FMenuBar->sizeHint().height();
  FMenuBar->setGeometry(0, 0, width(), menuHeight);
  FClient->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

void TDraftVForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutClient();
}

// ---- showing and closing

// An MDI child has no MDI parent here: it becomes an ordinary window.
void TDraftVForm::CreateHandle() {
  if (FFormStyle == TFormStyle::fsMDIChild) SetFormStyle(TFormStyle::fsNormal);
}

void TDraftVForm::SetDesign(bool value, bool alsoChildren) {
  SetDesigning(value);
  if (alsoChildren)
    for (TVclComponent* component : FComponents) component->SetDesigning(value);
}

void TDraftVForm::Show() {
  CreateHandle();
  // Both centring positions use the primary screen's available area, without task bars. The other
  // positions leave the placement as it is.
  if (FPosition == TPosition::poDesktopCenter || FPosition == TPosition::poScreenCenter) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = geometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  show();
}

void TDraftVForm::closeEvent(QCloseEvent* event) {
  // Hiding is the default, so without OnClose the window object survives being closed. caFree
  // defers the deletion because the event is still being handled on this object.
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(*this, action);
  if (action == TCloseAction::caNone) {
    event->ignore();
    return;
  }
  event->accept();
  if (action == TCloseAction::caFree) deleteLater();
}

// ---- the draft

void TDraftVForm::PrepareControl(TVclControl& control) {
  // A control stored as hidden is made visible too, or its events could not be reached with the
  // mouse.
  control.SetVisible(true);
  control.SetShowHint(true);
  control.OnMouseUp = [this](TVclControl& sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                             int y) { ControlMouseUp(sender, button, shift, x, y); };
  UpdateHint(control);
  // A control tied to an action gets no click handler here; the action reports through
  // ActionExecute instead.
  if (!control.Action()) control.OnClick = [this](TVclControl& sender) { ControlClick(sender); };
}

void TDraftVForm::PrepareDraft() {
  PrepareControl(*this);
  // An index is used instead of an iterator because deleting a draft control erases it from
  // FComponents, by way of ComponentDestroyed, in the middle of the loop.
  for (size_t index = 0; index < FComponents.size();) {
    TVclComponent* component = FComponents[index];
    if (auto* control = dynamic_cast<TVclControl*>(component)) PrepareControl(*control);
    if (auto* action = dynamic_cast<TVclAction*>(component))
      action->OnExecute = [this](TVclAction& sender) { ActionExecute(sender); };
    auto* draft = dynamic_cast<TCDraftControl*>(component);
    if (draft && (draft->Width() <= 0 || draft->Height() <= 0)) {
      if (draft->Controls().empty()) {
        delete draft;  // the next component moves to this index
        continue;
      }
      // A size-less stand-in that holds controls (a frame-like container) keeps them visible.
      const QRect area = draft->ParentControl() ? draft->ParentControl()->AlignRect() : QRect();
      draft->SetBounds(area.left(), area.top(), area.width(), area.height());
    }
    ++index;
  }
  AlignControls();
  // The filters go on the widgets that exist now, so this follows the removals; a widget created
  // later is not watched until another call.
  WatchMouse();
}

void TDraftVForm::UpdateHint(TVclControl& control) {
  TComponentEvents* entry = FindEvents(&control);
  if (!entry) return;
  // A TButton named Ok with the hint "Save" and a bound OnClick ends up with three lines: "Save",
  // "TButton* Ok" and "OnClick". A draft control already got its class and name in its own Loaded,
  // so that line is not added again.
  QString hint = GetShortHint(control.Hint());
  if (control.ClassName() != "TCDraftControl") {
    if (!hint.isEmpty()) hint += '\n';
    // The window's own ClassName() would name the draft view, so its class and name are taken from
    // the form file.
    const bool window = &control == this;
    hint += QString::fromStdString((window ? FormClassName : control.ClassName()) + "* " +
                                   (window ? FormName : control.Name()));
  }
  for (int i = 0; i < entry->Events.Count(); ++i) hint += '\n' + QString::fromStdString(entry->Events.Names(i));
  control.SetHint(hint);
  control.SetShowHint(true);
}

TComponentEvents* TDraftVForm::FindEvents(const TComponentLike* component) const {
  return Events ? Events->Find(component) : nullptr;
}

void TDraftVForm::ShowEventsMenu(TVclControl& control, const QPoint& screenPoint) {
  // The previous popup is dropped first, so a control without events leaves no stale entry behind.
  // deleteLater() lets a menu that is still handling a click finish.
  FPopupEvents = nullptr;
  if (FPopup) FPopup->deleteLater();
  FPopup = nullptr;
  TComponentEvents* entry = FindEvents(&control);
  if (!entry) return;
  // Set before an item can fire, since EventsMenuClick looks the handler up in this entry by the
  // index stored with the item.
  FPopupEvents = entry;
  FPopup = new QMenu(this);
  for (int i = 0; i < entry->Events.Count(); ++i) {
    QAction* item = FPopup->addAction(QString::fromStdString(entry->Events.Names(i)));
    item->setData(i);
    connect(item, &QAction::triggered, this, [this, item] { EventsMenuClick(*item); });
  }
  const QList<QAction*> items = FPopup->actions();
  if (items.isEmpty()) {
    delete FPopup;
    FPopup = nullptr;
  } else if (items.size() == 1) {
    // With a single event there is nothing to choose, so its handler is opened at once and no menu
    // is shown.
    EventsMenuClick(*items.front());
  } else if (PopupRunner()) {
    PopupRunner()(*FPopup, screenPoint);
  } else {
    FPopup->popup(screenPoint);
  }
}

void TDraftVForm::EventsMenuClick(QAction& item) {
  // The component may have been destroyed while the menu was open; ComponentDestroyed can then
  // have cleared the entry.
  if (!FPopupEvents) return;
  bool ok = false;
  const int index = item.data().toInt(&ok);
  if (!ok || index < 0 || index >= FPopupEvents->Events.Count()) return;
  // Names() gives the event and Values() the handler bound to it: OnClick with OkClick leads to
  // GotoHandler("OkClick").
  const std::string name = FPopupEvents->Events.Names(index);
  GotoHandler(FPopupEvents->Events.Values(name));
}

std::string TDraftVForm::HandlerClassName() const {
  static const std::string mainWindow = "BCBTarnwickForm";
  // This tests a prefix: a form name that adds "2" to mainWindow still gives "T" + mainWindow,
  // while "Form1" gives "TForm1".
  if (FormName.compare(0, mainWindow.size(), mainWindow) == 0) return "T" + mainWindow;
  return "T" + FormName;
}

void TDraftVForm::GotoHandler(const std::string& handlerName) {
  if (OnGotoHandler) OnGotoHandler(*this, HandlerClassName(), handlerName);
}

void TDraftVForm::ControlMouseUp(TVclControl& sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) {
  if (button != Qt::LeftButton || !(shift & Qt::ShiftModifier) || !sender.Widget()) return;
  ShowEventsMenu(sender, sender.Widget()->mapToGlobal(QPoint(x, y)));
  // From here on eventFilter swallows presses and releases, so the widgets stop reacting on their
  // own, while releases still reach HandleRelease.
  SetDesign(true, true);
}

void TDraftVForm::ControlClick(TVclControl& sender) {
  TComponentEvents* entry = FindEvents(&sender);
  if (!entry) return;
  const std::string handler = entry->Events.Values("OnClick");
  // A bound OnClick is opened directly. Without one, or with Shift held, the user picks from the
  // control's other events.
  if (handler.empty() || ShiftKeyDown()) {
    // At the click; a click that came from no mouse (a key, a test) opens at the control.
    const QPoint at = FClickAt ? *FClickAt
                      : sender.Widget() ? sender.Widget()->mapToGlobal(QPoint(2, 2))
                                        : QPoint(2, 2);
    ShowEventsMenu(sender, at);
    return;
  }
  GotoHandler(handler);
}

void TDraftVForm::ActionExecute(TVclAction& sender) {
  TComponentEvents* entry = FindEvents(&sender);
  if (!entry) return;
  const std::string handler = entry->Events.Values("OnExecute");
  // Unlike a control, an action opens no popup: without an OnExecute handler nothing happens.
  if (!handler.empty()) GotoHandler(handler);
}

void TDraftVForm::SetPopupRunner(TPopupRunner runner) { PopupRunner() = std::move(runner); }

// ---- mouse: a click or a release on any widget of a control goes to that control

void TDraftVForm::WatchMouse() {
  // Rebuilt from scratch, so that the map matches the components present now. The window and its
  // client area both stand for the form itself.
  FControlOfWidget.clear();
  FControlOfWidget.insert(this, this);
  FControlOfWidget.insert(FClient, this);
  for (TVclComponent* component : FComponents)
    if (auto* control = dynamic_cast<TVclControl*>(component))
      if (control->Widget()) FControlOfWidget.insert(control->Widget(), control);
  // Installing the same filter twice does not make Qt call it twice, so WatchMouse can be
  // repeated.
  installEventFilter(this);
  for (QWidget* widget : findChildren<QWidget*>())
    if (!IsMenuWidget(widget)) widget->installEventFilter(this);
}

TVclControl* TDraftVForm::ControlOfWidget(QObject* object) const {
  // Inner widgets, such as the viewport of a scrolling control, have no entry of their own and are
  // found through the nearest mapped parent.
  for (; object; object = object->parent()) {
    const auto found = FControlOfWidget.constFind(object);
    if (found != FControlOfWidget.constEnd()) return found.value();
  }
  return nullptr;
}

void TDraftVForm::HandleRelease(TVclControl& control, const QMouseEvent& event) {
  QWidget* widget = control.Widget();
  // Taken from the screen position, because the event may have been sent to an inner widget with
  // coordinates of its own.
  const QPoint local = widget->mapFromGlobal(event.globalPosition().toPoint());
  // The handlers called below may delete the control or the whole window. The guard is tested
  // first, then the map, from which ControlDestroyed removes the widget of a control that is gone.
  QPointer<TDraftVForm> alive(this);
  control.MouseUp(event.button(), event.modifiers(), local.x(), local.y());
  if (!alive || !FControlOfWidget.contains(widget)) return;
  // A Shift release has opened the popup already.
  if (event.button() == Qt::LeftButton && !(event.modifiers() & Qt::ShiftModifier) && widget->rect().contains(local)) {
    // A release outside the control is no click. The point is kept during Click() so that
    // ControlClick can open its popup there.
    FClickAt = event.globalPosition().toPoint();
    control.Click();
    if (alive) FClickAt.reset();
  }
}

bool TDraftVForm::eventFilter(QObject* watched, QEvent* event) {
  if (FDestroying || FControlOfWidget.isEmpty() || IsMenuWidget(watched)) return QWidget::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return QWidget::eventFilter(watched, event);
  // Read before the release is handled, so the Shift release that turns design mode on is itself
  // still passed to the widget.
  const bool swallow = Designing();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
    // The deepest widget sees a press first; the same press passed on to a parent (same time
    // and place) keeps it.
    const auto* press = static_cast<QMouseEvent*>(event);
    if (!FPressed || press->timestamp() != FPressTime || press->globalPosition() != FPressAt) {
      FPressed = ControlOfWidget(watched);
      FPressTime = press->timestamp();
      FPressAt = press->globalPosition();
    }
    return swallow;
  }
  TVclControl* control = FPressed;
  // Cleared before the call, so that the same release passed on to a parent widget does not click
  // a second time. The control that took the press gets the release, wherever the mouse is by
  // then.
  FPressed = nullptr;
  if (control) HandleRelease(*control, *static_cast<QMouseEvent*>(event));
  return swallow;
}
