#pragma once
// TLabel and TStaticText: a caption shown without its accelerator marks.
#include <QLabel>

#include "VclControl.h"

class TVclLabel : public TVclControl {
public:
  TVclLabel(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QLabel* Label() const { return static_cast<QLabel*>(Widget()); }
  TVclControl* FocusControl() const { return FFocusControl; }
  // An auto-sized label was as wide as its caption on Windows: its font is narrowed where the
  // substitute font is wider, so the caption fits there again.
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
  bool IsReferenceProperty(const std::string& name) const override;
  bool ApplyReference(const std::string& name, TVclComponent* component) override;
  void CaptionChanged() override;
  void ColorChanged() override;

private:
  TVclControl* FFocusControl = nullptr;
  bool FTransparent = false;
  bool FAutoSize = true;
};
