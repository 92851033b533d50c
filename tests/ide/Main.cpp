#include <gtest/gtest.h>

#include <QApplication>

#include "ExpertImages.h"
#include "PackageContext.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The package's process-wide state, as the package's unit start makes it.
  TPackageContext package;
  InitExpertImages();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
