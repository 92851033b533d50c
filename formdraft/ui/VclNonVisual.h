#pragma once
// Non-visual components without a look of their own: TTimer and TImageList. They keep the
// properties the draft can use and skip the rest.
#include <QIcon>
#include <QImage>
#include <vector>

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

class TVclImageList;

// A reference property naming an image list: images is set to it (null for nil); false when
// the component is something else.
bool TakeImageList(TVclComponent* component, TVclImageList*& images);

// Its images, for the tool buttons, tree and list views and menu items that name it.
class TVclImageList : public TVclComponent {
public:
  TVclImageList(std::string className, TDraftVForm* owner, TVclComponent* parent);
  int Count() const { return static_cast<int>(FImages.size()); }
  // A null icon for an index that names no image.
  QIcon Icon(int index) const;
  QSize ImageSize() const { return QSize(FWidth, FHeight); }

protected:
  bool ApplyProperty(const std::string& name, const TValue& value) override;

private:
  std::vector<QImage> FImages;
  int FWidth = 16;
  int FHeight = 16;
};
