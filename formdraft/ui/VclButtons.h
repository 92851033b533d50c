#pragma once
// TButton, TBitBtn, TSpeedButton, TCheckBox and TRadioButton over Qt's buttons.
#include <QAbstractButton>

#include "VclControl.h"

// The shared part: the caption (with its '&' accelerator) is the button's text.
class TVclButtonControl : public TVclControl {
public:
  TVclButtonControl(std::string className, TDraftVForm* owner, TVclComponent* parent, QAbstractButton* button);
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(Widget()); }

protected:
  void CaptionChanged() override;
  void ColorChanged() override {}  // buttons keep the system's face, as on Windows
  // A check box's or radio button's caption fits beside its indicator where it did on Windows.
  void FitIndicatorCaption();
};

class TVclButton : public TVclButtonControl {
public:
  TVclButton(std::string className, TDraftVForm* owner, TVclComponent* parent);

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
};

// TBitBtn and TSpeedButton: a glyph (Glyph.Data, a bitmap; several images side by side
// when NumGlyphs > 1, of which the first is shown).
class TVclGlyphButton : public TVclButtonControl {
public:
  using TVclButtonControl::TVclButtonControl;
  bool HasGlyph() const { return !FGlyph.isNull(); }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  void Loaded() override;

private:
  QImage FGlyph;
  int FNumGlyphs = 1;
};

class TVclBitBtn : public TVclGlyphButton {
public:
  TVclBitBtn(std::string className, TDraftVForm* owner, TVclComponent* parent);
};

class TVclSpeedButton : public TVclGlyphButton {
public:
  TVclSpeedButton(std::string className, TDraftVForm* owner, TVclComponent* parent);

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
};

class TVclCheckBox : public TVclButtonControl {
public:
  TVclCheckBox(std::string className, TDraftVForm* owner, TVclComponent* parent);
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
};

class TVclRadioButton : public TVclButtonControl {
public:
  TVclRadioButton(std::string className, TDraftVForm* owner, TVclComponent* parent);
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
};
