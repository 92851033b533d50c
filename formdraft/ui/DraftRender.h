#pragma once
// A picture of a draft window's client area, drawn offscreen as the window would show it:
// no frame and no menu bar, the controls aligned and anchored for the size asked.
#include <QImage>
#include <QSize>
#include <optional>

class TDraftVForm;

// clientSize: the size to lay the draft out at first (fixed-size forms too); none keeps the
// client size the file gives.
QImage RenderDraftClient(TDraftVForm& form, std::optional<QSize> clientSize = std::nullopt);
