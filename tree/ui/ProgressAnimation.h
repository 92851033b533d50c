#pragma once
// The progress window's animation, drawn by us in place of the platform's standard ones: a
// magnifying glass sweeping over a folder (folder search) or over a page of text (file search).
#include <QTimer>
#include <QWidget>

enum TProgressAnimationKind { aviNone = 0, aviFindFolder = 1, aviFindFile = 2 };

class TProgressAnimation : public QWidget {
  Q_OBJECT
public:
  static constexpr int FrameCount = 30;
  static constexpr int StopFrame = 29;

  explicit TProgressAnimation(QWidget* parent = nullptr);

  void SetAnimation(TProgressAnimationKind kind);
  TProgressAnimationKind Animation() const { return FKind; }
  bool Active() const { return FTimer.isActive(); }
  int Frame() const { return FFrame; }
  QSize sizeHint() const override { return QSize(80, 50); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void DrawFolder(class QPainter& painter, const QRectF& area) const;
  void DrawPage(class QPainter& painter, const QRectF& area) const;
  void DrawGlass(class QPainter& painter, const QRectF& area) const;

  TProgressAnimationKind FKind = aviNone;
  int FFrame = StopFrame;
  QTimer FTimer;
};
