/*
 * Paints a flat placeholder whose text is composed once, in Loaded, from the class name and the
 * component name; Paint then reads that caption back. FDraftClassName must therefore be set before
 * Loaded runs.
 */
#include "DraftControl.h"

#include <QFontMetrics>

#include "VclValues.h"

namespace {
constexpr int CaptionBufferSize = 1024;
const QColor Navy(0, 0, 128);
}  // namespace

TCDraftControl::TCDraftControl(TDraftVForm* owner, TVclComponent* parent)
    : TVclPanel("TCDraftControl", owner, parent) {}

void TCDraftControl::ReadState() { SetBounds(Left(), Top(), 0, 0); }

void TCDraftControl::Loaded() {
  TVclPanel::Loaded();
  const QString text = QString::fromStdString(FDraftClassName + "* " + Name());
  SetShowHint(true);
  SetHint(text);
  SetCaption(text);
  if (Color() == clNoneColor) SetColor(0x8000000F);  // clBtnFace
}

void TCDraftControl::Paint(QPainter& painter) {
  QRect rect = Widget()->rect();
  painter.setBrush(FaceColor());
  painter.setPen(QPen(Navy, 1, Qt::DotLine));
  painter.drawRect(rect.adjusted(0, 0, -1, -1));

  QString caption = Caption().left(CaptionBufferSize - 1);
  const int flags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic;
  const QSize extent = QFontMetrics(Widget()->font()).size(flags, caption);
  if (extent.height() > Height()) return;
  const qsizetype blank = caption.indexOf(' ');
  // The first blank follows the star, so a text too wide for the control loses its class name:
  // "TGauge* Level" shrinks to " Level".
  if (extent.width() > Width() && blank >= 0) caption = caption.mid(blank);
  rect.adjust(1, 0, -1, 0);
  painter.setPen(Navy);
  painter.drawText(rect, flags | Qt::AlignHCenter | Qt::AlignVCenter, caption);
}
