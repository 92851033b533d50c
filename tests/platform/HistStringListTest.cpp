/*
 * Checks a history list that puts the newest entry first, moves a repeated entry to the top
 * instead of keeping it twice, and limits its length when adding.
 */
#include <gtest/gtest.h>

#include "HistStringList.h"

static std::vector<std::string> Entries(const TStringList& list) { return list.Items(); }

TEST(HistStringList, AddMovesAnEntryFoundIgnoringCaseToTheTop) {
  TCHistStringList masks(20);
  masks.Add("Unit*");
  masks.Add("*.h");
  // The result is the entry's new index, and the newly typed spelling replaces the old one.
  EXPECT_EQ(masks.Add("UNIT*"), 0);
  EXPECT_EQ(Entries(masks), (std::vector<std::string>{"UNIT*", "*.h"}));
}

TEST(HistStringList, CaseSensitiveListKeepsFoldersThatDifferInCase) {
  TCHistStringList folders(30);
  folders.SetCaseSensitive(true);
  folders.Add("/p/src");
  folders.Add("/p/Src");
  folders.Add("/p/src");
  EXPECT_EQ(Entries(folders), (std::vector<std::string>{"/p/src", "/p/Src"}));
}

TEST(HistStringList, DropsTheOldestOnlyAtExactlyMaxCount) {
  TCHistStringList list(30);
  for (int i = 0; i < 31; ++i) list.Add("f" + std::to_string(i));
  ASSERT_EQ(list.Count(), 30);
  EXPECT_EQ(list[0], "f30");
  EXPECT_EQ(list[29], "f1");  // f0 went

  TCHistStringList longer(30);  // as read from the registry with the plain append
  // Append ignores the limit. With 35 entries the count is not equal to 30, so Add drops nothing
  // and the list grows to 36.
  for (int i = 0; i < 35; ++i) longer.Append("g" + std::to_string(i));
  longer.Add("new");
  EXPECT_EQ(longer.Count(), 36);
  EXPECT_EQ(longer[0], "new");
}
