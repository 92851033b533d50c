#pragma once
// Non-visual components without a look of their own: TTimer and TImageList. They keep the
// properties the draft can use and skip the rest.
#include "VclComponent.h"

class TVclTimer : public TVclComponent {
public:
  TVclTimer(std::string className, TDraftVForm* owner, TVclComponent* parent);
  std::int64_t Interval() const { return FInterval; }
  bool Enabled() const { return FEnabled; }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  std::int64_t FInterval = 1000;
  bool FEnabled = true;
};

class TVclImageList : public TVclComponent {
public:
  TVclImageList(std::string className, TDraftVForm* owner, TVclComponent* parent);

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;
};
