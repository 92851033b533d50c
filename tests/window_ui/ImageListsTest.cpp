/*
 * Draws the icons of the tree list, the command list and the application at 16 by 16 and judges
 * them by their pixels. The valid indices run from 0 to the list's count less one, and the indices
 * just outside must give null icons. Comparing the drawn images catches two tree indices that
 * share a picture, or a used command index left with the neutral one.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <vector>

#include "ImageLists.h"

namespace {

QImage Rendered(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// One pixel that is not fully transparent is enough; a wholly transparent picture counts as not
// drawn.
bool HasVisiblePixels(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

void ExpectSixteenSquareAndDrawn(const QIcon& icon, const char* list, int index) {
  // A failed ASSERT leaves only this helper, so the caller's loop still checks the remaining
  // indices.
  ASSERT_FALSE(icon.isNull()) << list << " " << index;
  EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << list << " " << index;
  const QImage image = Rendered(icon);
  // QIcon may return a smaller pixmap than the one asked for, so the size is checked too.
  EXPECT_EQ(image.size(), QSize(16, 16)) << list << " " << index;
  EXPECT_TRUE(HasVisiblePixels(image)) << list << " " << index;
}

}  // namespace

TEST(ImageLists, EveryIndexGivesADrawnSixteenPixelPicture) {
  for (int i = 0; i < TreeImageCount; ++i) ExpectSixteenSquareAndDrawn(TreeImage(i), "tree", i);
  for (int i = 0; i < CommandImageCount; ++i)
    ExpectSixteenSquareAndDrawn(CommandImage(i), "command", i);
  ExpectSixteenSquareAndDrawn(AppIcon(), "app", 0);
  EXPECT_TRUE(AppIcon().availableSizes().contains(QSize(32, 32)));
}

TEST(ImageLists, IndicesOutsideTheListsGiveNullIcons) {
  for (int index : {-1, TreeImageCount}) EXPECT_TRUE(TreeImage(index).isNull()) << index;
  for (int index : {-1, CommandImageCount}) EXPECT_TRUE(CommandImage(index).isNull()) << index;
}

TEST(ImageLists, TreeImagesArePairwiseDifferent) {
  std::vector<QImage> images;
  for (int i = 0; i < TreeImageCount; ++i) images.push_back(Rendered(TreeImage(i)));
  for (int a = 0; a < TreeImageCount; ++a)
    for (int b = a + 1; b < TreeImageCount; ++b)
      EXPECT_NE(images[a], images[b]) << "tree images " << a << " and " << b;
}

TEST(ImageLists, CommandImagesDifferFromTheNeutralPicture) {
  // 6 and 25 are unused and share the neutral picture; every used index has its own.
  const QImage neutral = Rendered(CommandImage(6));
  EXPECT_EQ(Rendered(CommandImage(25)), neutral);
  for (int i = 0; i < CommandImageCount; ++i)
    if (i != 6 && i != 25) {
      EXPECT_NE(Rendered(CommandImage(i)), neutral) << i;
    }
}
