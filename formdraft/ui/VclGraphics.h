/*
 * Gives hand-drawn controls a common base that forwards the widget's painting to a virtual Paint.
 * The derived classes hold only the values their ApplyProperty has taken, and Paint reads them
 * each time, so a new property needs a field, a branch in ApplyProperty and its use in Paint.
 */
#pragma once
// Graphic controls drawn by hand: TBevel, TShape, TImage (its bitmap) and TSplitter.
#include <QImage>

#include "PaintedWidget.h"
#include "VclControl.h"

// The shared part: a painted widget that calls Paint.
class TVclGraphicControl : public TVclControl {
public:
  TVclGraphicControl(std::string className, TDraftVForm* owner, TVclComponent* parent);
  virtual void Paint(QPainter& painter) = 0;

protected:
  void ColorChanged() override;
};

class TVclBevel : public TVclGraphicControl {
public:
  using TVclGraphicControl::TVclGraphicControl;
  void Paint(QPainter& painter) override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  // Kept as the file's identifier and matched without a table; the default, like any name Paint
  // doesn't recognise, draws a box.
  std::string FShape = "bsBox";
  bool FRaised = false;
};

class TVclShape : public TVclGraphicControl {
public:
  using TVclGraphicControl::TVclGraphicControl;
  void Paint(QPainter& painter) override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  std::string FShape = "stRectangle";
  QColor FBrushColor = Qt::white;
  bool FBrushClear = false;
  QColor FPenColor = Qt::black;
  // Between 0 and 100; at 0 no outline is drawn, whatever the pen colour.
  int FPenWidth = 1;
  bool FPenClear = false;
};

class TVclImage : public TVclGraphicControl {
public:
  using TVclGraphicControl::TVclGraphicControl;
  void Paint(QPainter& painter) override;
  const QImage& Picture() const { return FPicture; }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  // Null until Picture.Data has been read successfully, and Paint then draws a dashed outline in
  // its place.
  QImage FPicture;
  bool FStretch = false;
  bool FCenter = false;
  // Has an effect only while FStretch is set.
  bool FProportional = false;
};

class TVclSplitter : public TVclGraphicControl {
public:
  TVclSplitter(std::string className, TDraftVForm* owner, TVclComponent* parent);
  void Paint(QPainter& painter) override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
};
