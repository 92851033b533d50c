#pragma once
// The draft window: a module's form as read from its form file, with real controls where
// their classes are known and draft controls elsewhere. It runs none of the form's code:
// resting on a control shows its class, name and bound events; clicking it leads to a
// handler through OnGotoHandler.
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ComponentEvents.h"
#include "VclControl.h"

class QMenuBar;
class TVclAction;
class TVclMainMenu;

enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                       poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

class TDraftVForm : public QWidget, public TVclControl {
  Q_OBJECT

public:
  using TCloseEvent = std::function<void(TDraftVForm& sender, TCloseAction& action)>;
  // Shows the events popup at a screen point; tests replace it to pick an item.
  using TPopupRunner = std::function<void(QMenu& menu, const QPoint& screenPoint)>;

  // An empty window, without a form resource; the application owns it (no Qt parent).
  TDraftVForm();
  ~TDraftVForm() override;

  std::string FormName;       // the root object's name in the form file
  std::string FormClassName;  // the root object's class in the form file
  // The module's source (the .cpp or .pas beside the form file), for the main window.
  std::string SourceFileName;
  std::unique_ptr<TComponentEventsCollection> Events;
  TGotoHandlerEvent OnGotoHandler;
  TCloseEvent OnClose;
  QMenu* FPopup = nullptr;
  TComponentEvents* FPopupEvents = nullptr;

  // The components the window owns, in creation order.
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TVclComponent* Components(int index) const { return FComponents.at(index); }
  TComponentLike* FindComponent(const std::string& name) override;
  void AddComponent(TVclComponent& component);
  void DestroyComponent(TVclComponent& component);
  // A component's destructor reports here: it leaves the list, and the entries naming it
  // (the window's and, while loading, the reader's) forget it.
  void ComponentDestroyed(TVclComponent& component);
  // A control's destructor reports here while its widget still exists.
  void ControlDestroyed(TVclControl& control);
  // Keeps the name index of FindComponent (forms may hold thousands of components).
  void ComponentRenamed(TVclComponent& component, const std::string& oldName, const std::string& newName);
  void SetLoadingEvents(TComponentEventsCollection* events) { FLoadingEvents = events; }

  QWidget* ClientWidget() const override { return FClient; }
  QMenuBar* MenuBar() const { return FMenuBar; }
  int PixelsPerInch() const { return FPixelsPerInch; }
  // The window's font as the file gives it, with the VCL's default (MS Sans Serif, 8 points)
  // for what it leaves out.
  TFontDescription WindowFontDescription() const;
  // Whether the window's font is a scaled substitute, and the factor that keeps the file's
  // TextHeight (FontSubstitutes.h).
  bool FontScaled() const { return FFontScaled; }
  double FontScale() const { return FFontScale; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle style);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition position) { FPosition = position; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  // bsSingle, bsDialog and bsToolWindow windows cannot be resized by the user.
  bool FixedSize() const;
  // Gives the client area (below the menu bar) a new size, also of a fixed-size window, and
  // lays the controls out again.
  void ResizeClient(const QSize& size);

  virtual void CreateHandle();
  virtual void SetDesign(bool value, bool alsoChildren);
  void Show();

  void PrepareDraft();
  void UpdateHint(TVclControl& control);
  TComponentEvents* FindEvents(const TComponentLike* component) const;
  void ShowEventsMenu(TVclControl& control, const QPoint& screenPoint);
  void EventsMenuClick(QAction& item);
  std::string HandlerClassName() const;
  void GotoHandler(const std::string& handlerName);
  void ControlMouseUp(TVclControl& sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void ControlClick(TVclControl& sender);
  void ActionExecute(TVclAction& sender);

  void Loaded() override;
  static void SetPopupRunner(TPopupRunner runner);

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override;
  bool ApplyReference(const std::string& name, TVclComponent* component) override;
  void CaptionChanged() override;
  void ColorChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void PrepareControl(TVclControl& control);
  void WatchMouse();
  TVclControl* ControlOfWidget(QObject* object) const;
  void LayoutClient();
  void HandleRelease(TVclControl& control, const QMouseEvent& event);
  void ApplyBorderStyle();

  std::vector<TVclComponent*> FComponents;
  std::unordered_map<std::string, TVclComponent*> FNameIndex;  // lower-case names
  TComponentEventsCollection* FLoadingEvents = nullptr;
  QWidget* FClient;
  QMenuBar* FMenuBar;
  TVclMainMenu* FMenu = nullptr;
  int FPixelsPerInch = 96;
  int FTextHeight = 0;
  bool FFontScaled = false;
  double FFontScale = 1.0;
  TFormStyle FFormStyle = TFormStyle::fsNormal;
  TPosition FPosition = TPosition::poDesigned;
  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  unsigned FBorderIcons = biSystemMenu | biMinimize | biMaximize;
  // The screen point of the click being handled, where its events popup opens.
  std::optional<QPoint> FClickAt;
  int FClientWidth = -1;
  int FClientHeight = -1;
  QHash<QObject*, TVclControl*> FControlOfWidget;
  TVclControl* FPressed = nullptr;
  quint64 FPressTime = 0;
  QPointF FPressAt;
  bool FDestroying = false;
};
