/*
 * Checks helpers that keep integers, strings and whole lists as registry values under names built
 * from a prefix. A list is stored as a count and numbered items, and the count alone decides how
 * many items are read back. Writers sit in their own scopes, so their registry object is gone
 * before another one opens the key to read.
 */
#include <gtest/gtest.h>

#include "HistStringList.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "TempConfig.h"

namespace {

const char* const Key = "Software\\KLD\\BCB Tarnwick";

class RegistryHelpersTest : public ::testing::Test {
protected:
  TTempConfig config;
};

}  // namespace

TEST_F(RegistryHelpersTest, ValueNames) {
  EXPECT_EQ(RegValueName("DirHistory", "Count"), "DirHistory_Count");
  EXPECT_EQ(RegItemName("DirHistory", 12), "DirHistory_Value_12");
}

TEST_F(RegistryHelpersTest, ReadsGiveDefaultsForMissingAndWrongTypes) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    EXPECT_TRUE(RegWriteInteger(reg, "Filter", 12));
    EXPECT_TRUE(RegWriteString(reg, "Name", "text"));
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(Key, false));
  int number = 0;
  std::string text;
  EXPECT_TRUE(RegReadInteger(reg, "Filter", number, 63));
  EXPECT_EQ(number, 12);
  // The variable still holds 12 from the read before, so 63 shows that a failed read stores the
  // default instead of leaving the old value.
  EXPECT_FALSE(RegReadInteger(reg, "Missing", number, 63));
  EXPECT_EQ(number, 63);
  EXPECT_FALSE(RegReadInteger(reg, "Name", number, 7)) << "a string read as an integer";
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(RegReadString(reg, "Filter", text, "dflt"));
  EXPECT_EQ(text, "dflt");
  EXPECT_TRUE(RegReadString(reg, "Name", text, "dflt"));
  EXPECT_EQ(text, "text");
}

TEST_F(RegistryHelpersTest, WritesWithoutAnOpenKeyFail) {
  TRegistry reg;
  // No key has been opened, and the failure comes back as false, not as an exception.
  EXPECT_FALSE(RegWriteInteger(reg, "X", 1));
  EXPECT_FALSE(RegWriteString(reg, "X", "y"));
}

TEST_F(RegistryHelpersTest, ShorterListLeavesOlderEntriesAndReadsItsOwnCount) {
  TStringList five, three;
  for (const char* s : {"a", "b", "c", "d", "e"}) five.Append(s);
  for (const char* s : {"x", "y", "z"}) three.Append(s);
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    EXPECT_TRUE(RegWriteStrings(reg, "DirHistory", five));
  }
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    EXPECT_TRUE(RegWriteStrings(reg, "DirHistory", three));
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(Key, false));
  // The first write stored items 0 to 4, the second replaced 0 to 2 and set the count to 3. Items
  // 3 and 4 stay behind, so a reader must not go by which items exist.
  EXPECT_EQ(reg.ReadString("DirHistory_Value_4"), "e");
  TCHistStringList history(30);
  history.Append("stale");
  // The old entry is cleared first, and the stored order is kept. Reading through Add would put
  // each entry on top and give z, y, x.
  EXPECT_TRUE(RegReadStrings(reg, "DirHistory", history));
  EXPECT_EQ(history.Items(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(RegistryHelpersTest, ReadStringsStopsAtTheFirstBadEntry) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    // Written directly instead of through the helpers, so that the count can promise items of the
    // wrong type.
    reg.WriteInteger("MaskHistory_Count", 3);
    reg.WriteString("MaskHistory_Value_0", "Unit*");
    reg.WriteInteger("MaskHistory_Value_1", 5);  // hand-edited to the wrong type
    reg.WriteString("MaskHistory_Value_2", "*.h");
    reg.WriteString("Broken_Count", "three");
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(Key, false));
  TStringList list;
  // Item 0 is kept, item 1 is an integer and ends the reading, so the valid item 2 is not added.
  // On false the list may therefore hold a part of the stored entries.
  EXPECT_FALSE(RegReadStrings(reg, "MaskHistory", list));
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"Unit*"}));
  // The count itself is a string here. The list still held "Unit*" from the call above and must
  // come back empty.
  EXPECT_FALSE(RegReadStrings(reg, "Broken", list));
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(RegReadStrings(reg, "Absent", list));
}
