#pragma once
// A widget whose look is drawn by its component (panels, bevels, shapes, draft controls).
#include <QPainter>
#include <QWidget>
#include <functional>

class TPaintedWidget : public QWidget {
public:
  using QWidget::QWidget;
  std::function<void(QPainter&)> OnPaint;

protected:
  void paintEvent(QPaintEvent*) override {
    if (!OnPaint) return;
    QPainter painter(this);
    OnPaint(painter);
  }
};
