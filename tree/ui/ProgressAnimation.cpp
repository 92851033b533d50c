/*
 * Plays a looping picture of a magnifying glass circling over a folder or a page. A timer advances
 * the frame counter and asks for a repaint; painting only reads the kind and the frame, so an
 * extra repaint does not move the glass. Choosing a kind starts the loop at frame 0, and choosing
 * none stops the timer and leaves the widget blank.
 */
#include "ProgressAnimation.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

TProgressAnimation::TProgressAnimation(QWidget* parent) : QWidget(parent) {
  setFixedSize(80, 50);
  FTimer.setInterval(60);
  connect(&FTimer, &QTimer::timeout, this, [this] {
    // Wraps within 0 to 29: after frame 29 comes (29 + 1) % 30 = 0.
    FFrame = (FFrame + 1) % FrameCount;
    update();
  });
}

void TProgressAnimation::SetAnimation(TProgressAnimationKind kind) {
  FKind = kind;
  FFrame = kind == aviNone ? StopFrame : 0;
  // Starting a timer that already runs restarts its interval, so frame 0 of a new kind is not cut
  // short.
  if (kind == aviNone)
    FTimer.stop();
  else
    FTimer.start();
  update();
}

void TProgressAnimation::paintEvent(QPaintEvent*) {
  if (FKind == aviNone) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area(8, 6, 44, 38);
  if (FKind == aviFindFolder)
    DrawFolder(painter, area);
  else
    DrawPage(painter, area);
  DrawGlass(painter, area);
}

void TProgressAnimation::DrawFolder(QPainter& painter, const QRectF& area) const {
  painter.setPen(QPen(QColor(150, 110, 20), 1));
  painter.setBrush(QColor(240, 200, 90));
  QPainterPath tab;
  tab.addRoundedRect(QRectF(area.left(), area.top() + 4, area.width() * 0.45, 8), 2, 2);
  painter.drawPath(tab);
  painter.drawRoundedRect(QRectF(area.left(), area.top() + 9, area.width(), area.height() - 9), 3, 3);
}

void TProgressAnimation::DrawPage(QPainter& painter, const QRectF& area) const {
  const QRectF page(area.left() + 6, area.top(), area.width() - 12, area.height());
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(page);
  painter.setPen(QPen(QColor(120, 120, 160), 1.5));
  for (int line = 0; line < 6; ++line) {
    const double y = page.top() + 6 + line * 5.5;
    const double width = (line % 3 == 2) ? page.width() * 0.5 : page.width() - 8;
    painter.drawLine(QPointF(page.left() + 4, y), QPointF(page.left() + 4 + width, y));
  }
}

void TProgressAnimation::DrawGlass(QPainter& painter, const QRectF& area) const {
  // The glass moves along an ellipse over the picture, one turn per FrameCount frames.
  const double angle = 2 * M_PI * FFrame / FrameCount;
  // With the area's centre at (30, 25), the glass moves between x 26 and 54 and between y 19 and
  // 35.
  const QPointF centre(area.center().x() + 10 + 14 * std::cos(angle),
                       area.center().y() + 2 + 8 * std::sin(angle));
  const double radius = 9;
  painter.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
  // The handle goes first, so that the rim drawn after it covers its inner end.
  painter.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
                   centre + QPointF(radius * 1.6, radius * 1.6));
  painter.setPen(QPen(QColor(40, 40, 40), 2));
  painter.setBrush(QColor(180, 220, 255, 140));
  painter.drawEllipse(centre, radius, radius);
}
