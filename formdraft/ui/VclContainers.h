#pragma once
// Containers: TGroupBox, TRadioGroup, TScrollBox, TPageControl with its TTabSheets,
// TToolBar with its TToolButtons, and TStatusBar.
#include <QGroupBox>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

#include "PaintedWidget.h"
#include "VclCollection.h"
#include "VclControl.h"

class TVclGroupBox : public TVclControl {
public:
  TVclGroupBox(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QGroupBox* Box() const { return static_cast<QGroupBox*>(Widget()); }
  QRect AlignRect() const override;

protected:
  void CaptionChanged() override;
  bool ApplyProperty(const std::string& name, const TValue& value) override;
};

// Its radio buttons come from Items, laid out in Columns.
class TVclRadioGroup : public TVclGroupBox {
public:
  TVclRadioGroup(std::string className, TDraftVForm* owner, TVclComponent* parent);
  void Loaded() override;
  const QStringList& Items() const { return FItems; }
  int ItemIndex() const { return FItemIndex; }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  QStringList FItems;
  int FItemIndex = -1;
  int FColumns = 1;
};

class TVclScrollBox : public TVclControl {
public:
  TVclScrollBox(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QWidget* ClientWidget() const override { return FContent; }
  QRect AlignRect() const override;
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  QWidget* FContent;
};

class TVclTabSheet;
class TVclImageList;

// A tab widget that tells where its pages go before it is ever shown (Qt lays out only the
// current page, and only once shown).
class TDraftTabWidget : public QTabWidget {
public:
  using QTabWidget::QTabWidget;
  QRect PageRect() const;
};

class TVclPageControl : public TVclControl {
public:
  TVclPageControl(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QTabWidget* Tabs() const { return static_cast<QTabWidget*>(Widget()); }
  void AddSheet(TVclTabSheet& sheet);
  void SheetChanged(TVclTabSheet& sheet);
  void Loaded() override;
  void SetBounds(int left, int top, int width, int height) override;
  // Gives every sheet, shown or not, the page area, and lays out its controls.
  void LayoutSheets();

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override;
  bool ApplyReference(const std::string& name, TVclComponent* component) override;

private:
  TVclTabSheet* FActivePage = nullptr;
};

class TVclTabSheet : public TVclControl {
public:
  TVclTabSheet(std::string className, TDraftVForm* owner, TVclComponent* parent);
  ~TVclTabSheet() override;
  // The page control places its pages.
  void SetBounds(int, int, int, int) override {}
  bool TabVisible() const { return FTabVisible; }
  TVclPageControl* PageControl() const { return FPageControl; }

protected:
  void CaptionChanged() override;
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  friend class TVclPageControl;
  TVclPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

class TVclToolBar : public TVclControl {
public:
  TVclToolBar(std::string className, TDraftVForm* owner, TVclComponent* parent);
  void Loaded() override;
  int ButtonWidth() const { return FButtonWidth; }
  int ButtonHeight() const { return FButtonHeight; }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override;
  bool ApplyReference(const std::string& name, TVclComponent* component) override;

private:
  int FButtonWidth = 23;
  int FButtonHeight = 22;
  bool FShowCaptions = false;
  bool FFlat = false;
  bool FList = false;
  TVclImageList* FImages = nullptr;  // used while loading only
};

class TVclToolButton : public TVclControl {
public:
  TVclToolButton(std::string className, TDraftVForm* owner, TVclComponent* parent);
  bool WidthGiven() const { return FWidthGiven; }
  bool Separator() const { return FSeparator; }
  // A tool bar shows its buttons' captions only when its ShowCaptions is set.
  void SetCaptionShown(bool shown);
  int ImageIndex() const { return FImageIndex; }

protected:
  void CaptionChanged() override;
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  bool FWidthGiven = false;
  bool FSeparator = false;
  bool FCaptionShown = true;
  int FImageIndex = -1;
};

// TCoolBar: a bar at the top holding its bands' controls where the file places them.
class TVclCoolBar : public TVclControl {
public:
  TVclCoolBar(std::string className, TDraftVForm* owner, TVclComponent* parent);

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  TCollectionLike* CollectionProperty(const std::string& name) override;
  TPropertyKind PropertyKind(const std::string& name) override;

private:
  TVclCollection FBands;
};

class TVclStatusBar : public TVclControl {
public:
  TVclStatusBar(std::string className, TDraftVForm* owner, TVclComponent* parent);
  void Paint(QPainter& painter);
  const TVclCollection& Panels() const { return FPanels; }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  TCollectionLike* CollectionProperty(const std::string& name) override;
  TPropertyKind PropertyKind(const std::string& name) override;

private:
  TVclCollection FPanels;
  bool FSimplePanel = false;
  QString FSimpleText;
};
