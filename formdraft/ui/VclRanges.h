/*
 * Both classes keep their range in fields of their own, because the Qt widget receives it only in
 * Loaded. The starting values apply when a form states none, and the default maximum differs: 100
 * for the progress bar, 10 for the track bar.
 */
#pragma once
// TProgressBar and TTrackBar: a position between a minimum and a maximum.
#include <QProgressBar>
#include <QSlider>

#include "VclControl.h"

class TVclProgressBar : public TVclControl {
public:
  TVclProgressBar(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QProgressBar* Bar() const { return static_cast<QProgressBar*>(Widget()); }
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
};

class TVclTrackBar : public TVclControl {
public:
  TVclTrackBar(std::string className, TDraftVForm* owner, TVclComponent* parent);
  QSlider* Slider() const { return static_cast<QSlider*>(Widget()); }
  void Loaded() override;

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  int FMin = 0;
  int FMax = 10;
  int FPosition = 0;
};
