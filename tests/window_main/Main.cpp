#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "WindowTestUtil.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Distinct colours for each role, so a test can tell which one a control took.
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Button, TestColours::Button);
  palette.setColor(QPalette::ToolTipBase, TestColours::ToolTipBase);
  palette.setColor(QPalette::Base, TestColours::Base);
  palette.setColor(QPalette::Text, TestColours::Text);
  palette.setColor(QPalette::WindowText, TestColours::Text);
  palette.setColor(QPalette::Highlight, TestColours::Highlight);
  palette.setColor(QPalette::HighlightedText, TestColours::HighlightedText);
  QApplication::setPalette(palette);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
