/*
 * Builds a small menu tree over a QMenuBar and checks, after insertions and a deletion, that the
 * widgets show their entries in the tree's order.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "MenuItem.h"

namespace {
// Reads the widget's own actions, not the tree, so a mismatch between the two is seen.
QStringList Texts(QWidget* widget) {
  QStringList texts;
  for (QAction* action : widget->actions()) texts << (action->isSeparator() ? "-" : action->text());
  return texts;
}
}  // namespace

TEST(MenuItem, TheTreeAndTheMenusShowTheSameOrder) {
  QMenuBar bar;
  TMainMenu menu(&bar);
  auto* file = new TMenuItem("FileMenu", "&File");
  menu.Add(file);
  file->Add(new TMenuItem("Open", "Open"));
  file->Add(new TMenuItem("Exit", "Exit"));
  // The caption "-" makes a separator.
  file->Insert(1, new TMenuItem("Sep", "-"));
  QAction action("&Tarnwick ...");
  auto* bound = new TMenuItem("Bound");
  bound->SetAction(&action);
  // Goes behind Open at 0 and the separator at 1, moving Exit to 3.
  file->Insert(2, bound);
  auto* menuWidget = static_cast<QMenu*>(file->Container());
  EXPECT_EQ(Texts(menuWidget), QStringList({"Open", "-", "&Tarnwick ...", "Exit"}));
  EXPECT_EQ(Texts(&bar), QStringList({"&File"}));
  EXPECT_EQ(FindMenuItem(&menu, "Bound"), bound);
  EXPECT_EQ(FindMenuItem(&menu, "bound"), nullptr) << "names are exact";
  // The path drops the ampersands but keeps the dots.
  EXPECT_EQ(MenuItemPath(bound), "File > Tarnwick ...");

  delete bound;  // freeing an item takes it out of the menu; the action stays
  EXPECT_EQ(Texts(menuWidget), QStringList({"Open", "-", "Exit"}));
  EXPECT_EQ(file->Count(), 3);

  menu.Insert(0, new TMenuItem("Top", "Top"));  // a plain item on the bar itself
  EXPECT_EQ(Texts(&bar), QStringList({"Top", "&File"}));
}
