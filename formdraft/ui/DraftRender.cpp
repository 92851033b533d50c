#include "DraftRender.h"

#include <QPixmap>

#include "DraftVForm.h"

QImage RenderDraftClient(TDraftVForm& form, std::optional<QSize> clientSize) {
  if (clientSize) form.ResizeClient(*clientSize);
  // grab() delivers the resize events a window never shown still holds, then paints.
  return form.ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
