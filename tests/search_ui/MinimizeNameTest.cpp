/*
 * Checks how a path is shortened to a width in pixels: folders are given up before the file name,
 * which is cut only if it does not fit by itself. Limits are measured from texts in the
 * application's font instead of being fixed numbers, so the cases do not hang on one font. A
 * QApplication has to exist before these tests run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "MinimizeName.h"

namespace {

TEST(MinimizeNameTest, DropsFoldersNearestTheRootFirst) {
  const QFontMetrics metrics(QApplication::font());
  const auto width = [&metrics](const char* text) { return metrics.horizontalAdvance(text); };
  struct TCase {
    const char* Path;
    const char* Expected;
    // 0 demands that a text exactly as wide as the limit is accepted; 1 shows that a spare pixel
    // does not bring back "src/".
    int Extra;  // pixels beyond the width of Expected
  } cases[] = {
      {"/home/user/src/proj/unit.cpp", "/home/user/src/proj/unit.cpp", 0},
      {"/home/user/src/proj/unit.cpp", "/home/user/src/proj/unit.cpp", 50},
      {"/home/user/src/proj/unit.cpp", "/.../src/proj/unit.cpp", 0},
      {"/home/user/src/proj/unit.cpp", "/.../proj/unit.cpp", 0},
      {"/home/user/src/proj/unit.cpp", "/.../proj/unit.cpp", 1},
      {"/home/user/src/proj/unit.cpp", "/.../unit.cpp", 0},
      {"/home/user/src/proj/unit.cpp", ".../unit.cpp", 0},
      {"src/proj/unit.cpp", ".../proj/unit.cpp", 0},
      {"src/proj/unit.cpp", ".../unit.cpp", 0},
      {"//home//user/unit.cpp", "/.../user/unit.cpp", 0},
      {"/home/user/src/proj/", "/.../proj/", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " -> " + c.Expected);
    EXPECT_EQ(MinimizeName(c.Path, metrics, width(c.Expected) + c.Extra), c.Expected);
  }
}

TEST(MinimizeNameTest, NameLosesItsMiddleWhenNothingElseFits) {
  const QFontMetrics metrics(QApplication::font());
  const QString name = "AVeryLongUnitNameOfTheProject.cpp";
  for (const QString& path : {"/home/user/" + name, name, "/" + name}) {
    // One pixel too few already forces the cut, and half the width a deep one; in both the start
    // and the extension must survive.
    for (const int maxWidth : {metrics.horizontalAdvance(name) - 1,
                               metrics.horizontalAdvance(name) / 2}) {
      const QString shortened = MinimizeName(path, metrics, maxWidth);
      SCOPED_TRACE((path + " -> " + shortened).toStdString());
      EXPECT_LE(metrics.horizontalAdvance(shortened), maxWidth);
      EXPECT_FALSE(shortened.contains('/'));
      EXPECT_TRUE(shortened.startsWith("AVery"));
      EXPECT_TRUE(shortened.endsWith(".cpp"));
    }
  }
  for (const int maxWidth : {0, -10})  // a column with no room: no text, no failure
    EXPECT_LE(metrics.horizontalAdvance(MinimizeName("/a/b/" + name, metrics, maxWidth)), 0);
}

}  // namespace
