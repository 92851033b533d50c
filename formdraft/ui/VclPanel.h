#pragma once
// TPanel: a container with bevels, a border and a centred caption.
#include "PaintedWidget.h"
#include "VclControl.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TVclPanel : public TVclControl {
public:
  TVclPanel(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QRect AlignRect() const override;
  // Draws the panel; a draft control replaces it.
  virtual void Paint(QPainter& painter);
  TPaintedWidget* PaintedWidget() const { return static_cast<TPaintedWidget*>(Widget()); }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  void CaptionChanged() override;
  void ColorChanged() override;
  QColor FaceColor() const;

private:
  void PaintBevel(QPainter& painter, QRect& rect, TBevelCut cut) const;

  TBevelCut FBevelInner = TBevelCut::bvNone;
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  bool FBorderSingle = false;
  Qt::Alignment FAlignment = Qt::AlignHCenter;
};
