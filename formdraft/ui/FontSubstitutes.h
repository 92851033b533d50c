#pragma once
// The free fonts that stand in for the Windows fonts a form names, so that a caption fits
// where it fitted on Windows: Arial, Times New Roman and Courier New become the metric-
// compatible Liberation fonts; MS Sans Serif, Tahoma, Segoe UI and other names this system
// lacks become a sans-serif font sized to the form's own text height.
#include <QFont>
#include <QString>

struct TFontSubstitute {
  QString Family;
  // Not metric-compatible: sized so that the form's text height holds (FontScale).
  bool Scaled = false;
};

TFontSubstitute SubstituteFont(const QString& windowsName);

// The factor for the pixel sizes of scaled substitutes: the one that gives font (the form's
// own, already substituted) the line height textHeight, which the IDE stored as the form's
// TextHeight. 1 without a text height or for a font that is not scaled.
double FontScale(const QFont& font, bool scaled, int textHeight);

// font, narrowed (down to half its width) until text fits room pixels; font itself when it fits.
QFont FontFittingWidth(QFont font, const QString& text, int room);
