/*
 * Keeps the few timer and image list properties that a draft can use. Values are checked before
 * they are stored, so a refused one leaves the earlier setting as it was. The image list decodes
 * its Bitmap data once into separate images, and Icon then makes an icon from one of them on
 * request.
 */
#include "VclNonVisual.h"

#include <QPixmap>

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

// Null passes the cast check and sets images to null; on a component of another class images is
// left untouched.
bool TakeImageList(TVclComponent* component, TVclImageList*& images) {
  auto* list = dynamic_cast<TVclImageList*>(component);
  if (component && !list) return false;
  images = list;
  return true;
}

QIcon TVclImageList::Icon(int index) const {
  // Covers the -1 that menu items use for no image, and an empty list, where every index is out of
  // range.
  if (index < 0 || index >= Count()) return QIcon();
  return QIcon(QPixmap::fromImage(FImages[static_cast<size_t>(index)]));
}

bool TVclImageList::ApplyProperty(const std::string& name, const TValue& value) {
  if (name == "Width" || name == "Height") {
    std::optional<std::int64_t> size = IntegerOf(value);
    // The same limit of 256 that ImagesOfImageList puts on the cell size in the data.
    if (!size || *size < 1 || *size > 256) return false;
    (name == "Width" ? FWidth : FHeight) = static_cast<int>(*size);
    return true;
  }
  if (name == "Bitmap") {
    if (value.Type != vaBinary) return false;
    std::optional<std::vector<QImage>> images = ImagesOfImageList(value.Bytes, MaxDraftItems);
    if (!images) return false;
    FImages = std::move(*images);
    return true;
  }
  if (name == "ColorDepth" || name == "DrawingStyle" || name == "Masked" || name == "BkColor" ||
      name == "BlendColor" || name == "ImageType" || name == "AllocBy" || name == "ShareImages")
    return true;
  return TVclComponent::ApplyProperty(name, value);
}
