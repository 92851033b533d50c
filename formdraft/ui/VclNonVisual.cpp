#include "VclNonVisual.h"

#include "VclValues.h"

TVclTimer::TVclTimer(std::string className, TDraftVForm* owner, TVclComponent*)
    : TVclComponent(std::move(className), owner) {}

bool TVclTimer::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Interval") {
    std::optional<std::int64_t> interval = IntegerOf(value);
    if (!interval || *interval < 0) return false;
    FInterval = *interval;
    return true;
  }
  if (name == "Enabled") {
    std::optional<bool> flag = BooleanOf(value);
    if (!flag) return false;
    FEnabled = *flag;
    return true;
  }
  return TVclComponent::ApplyProperty(name, value);
}

TVclImageList::TVclImageList(std::string className, TDraftVForm* owner, TVclComponent*)
    : TVclComponent(std::move(className), owner) {}

// The image data (Bitmap) is the image list's own format: kept by the IDE, not shown here.
bool TVclImageList::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Width" || name == "Height") return value.IsInteger();
  return TVclComponent::ApplyProperty(name, value);
}
