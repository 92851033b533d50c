#pragma once
// The shared base of the visual components: a Qt widget placed in its parent's client area,
// with the VCL's geometry, alignment, visibility, enabled state, hint, caption, colour and
// font, an optional linked action, and the click and mouse-up handlers the draft installs.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "VclComponent.h"

class TVclAction;
class TVclPopupMenu;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// The Anchors set: the parent's edges a control keeps its distance to.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

// Constraints: a width or height of 0 is no limit.
struct TSizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
  int ConstrainWidth(int width) const;
  int ConstrainHeight(int height) const;
};

// The font properties the file gives (Font.Name, Font.Height, ...), applied once the form is
// read, when the form's PixelsPerInch is known.
struct TFontDescription {
  std::optional<QString> Name;
  std::optional<std::int64_t> Height;
  std::optional<std::int64_t> Size;
  std::optional<QColor> Color;
  std::optional<std::vector<std::string>> Style;

  bool Empty() const { return !Name && !Height && !Size && !Color && !Style; }
  // Font.Size wins over Font.Height; a negative height is the character height in pixels.
  // The name becomes its free substitute (FontSubstitutes.h); the pixel size of a scaled
  // substitute (familyScaled when no name is given) is multiplied by scale.
  QFont Applied(QFont font, int pixelsPerInch, double scale = 1.0, bool familyScaled = false) const;
};

class TVclControl : public TVclComponent {
public:
  // parent: the component whose children are being read; a control is placed in it when it
  // is a control, else in the window. widget becomes the control's own (not for the window).
  TVclControl(std::string className, TDraftVForm* owner, TVclComponent* parent, QWidget* widget);
  ~TVclControl() override;

  QWidget* Widget() const { return FWidget; }
  TVclControl* ParentControl() const { return FParentControl; }
  const std::vector<TVclControl*>& Controls() const { return FControls; }
  // Where child controls are placed, and the part of it that alignment fills.
  virtual QWidget* ClientWidget() const { return FWidget; }
  virtual QRect AlignRect() const;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  virtual void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return FAlign; }
  TAnchors Anchors() const { return FAnchors; }
  const TSizeConstraints& Constraints() const { return FConstraints; }
  // Places the aligned child controls as the VCL does: top, bottom, left, right, then client,
  // each group in creation order; then moves or stretches the anchored ones.
  void AlignControls();
  // Notes each child's distance to this control's right and bottom edges as the file gives
  // them, which akRight and akBottom keep from then on; recursively.
  void CaptureAnchorRules();

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  const QString& Hint() const { return FHint; }
  void SetHint(const QString& hint);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool show);
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  bool Enabled() const { return FEnabled; }
  // The raw TColor the file gave (clNone when none); the widget shows it where it can.
  std::int64_t Color() const { return FColor; }
  void SetColor(std::int64_t color);
  bool ParentFont() const { return FParentFont; }
  TVclAction* Action() const { return FAction; }

  // Installed by the draft window.
  std::function<void(TVclControl&)> OnClick;
  std::function<void(TVclControl&, Qt::MouseButton, Qt::KeyboardModifiers, int, int)> OnMouseUp;
  // A click: the linked action's execution, else the click handler.
  void Click();
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

  void Loaded() override;
  // Called by the action when one of its properties changes, and once when it is linked.
  virtual void ActionChanged();
  // The linked action is being destroyed.
  void ActionGone() { FAction = nullptr; }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override;
  bool ApplyReference(const std::string& name, TVclComponent* component) override;
  void NameChanged() override;
  // How the class shows its caption and colour; the defaults set the widget's window text
  // and background.
  virtual void CaptionChanged() {}
  virtual void ColorChanged();
  void ApplyFont();
  const TFontDescription& FontDescription() const { return FFont; }
  // BorderStyle of a framed control (memo, list, tree, grid, scroll box): bsSingle, the
  // default, keeps the frame; bsNone drops it. False for any other value.
  static bool ApplyFrameBorderStyle(QFrame& frame, const TValue& value);
  // Narrows widget's font where text is wider than room pixels.
  static void FitCaption(QWidget& widget, const QString& text, int room);
  void SetWidgetForWindow(QWidget* widget) { FWidget = widget; }
  // The class's own default, which the file states only when it differs.
  void SetDefaultAlign(TAlign align) { FAlign = align; }
  void SetParentColorDefault(bool parentColor) { FParentColor = parentColor; }

private:
  friend class TDraftVForm;
  void AddControl(TVclControl& child) { FControls.push_back(&child); }
  void RemoveControl(TVclControl& child);
  void PlaceWidget();
  void ApplyAnchors(const QRect& area);

  QPointer<QWidget> FWidget;
  bool FOwnsWidget;
  TVclControl* FParentControl = nullptr;
  std::vector<TVclControl*> FControls;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = TAlign::alNone;
  TAnchors FAnchors = akLeft | akTop;
  TSizeConstraints FConstraints;
  // The design distances the anchors keep, taken by CaptureAnchorRules.
  bool FAnchorRulesKnown = false;
  QSize FDesignArea;     // the parent's client area
  QPoint FDesignOrigin;  // left and top
  int FRightDistance = 0;
  int FBottomDistance = 0;
  QString FCaption;
  QString FHint;
  bool FShowHint = false;
  bool FVisible = true;
  bool FEnabled = true;
  std::int64_t FColor = clNoneColor;
  bool FParentColor = true;
  bool FParentFont = true;
  TFontDescription FFont;
  TVclAction* FAction = nullptr;
  QObject* FAlignWatcher = nullptr;

public:
  static constexpr std::int64_t clNoneColor = 0x1FFFFFFF;
};

// GetShortHint, the short part of a hint, is the action list's (ActionList.h).
#include "ActionList.h"
