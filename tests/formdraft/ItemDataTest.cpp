// Tree view and list view items from their binary layouts, written here by our own writer:
// the layouts that add up give their items, every other gives none.
#include <gtest/gtest.h>

#include "ItemData.h"

namespace {

// Writes the low byte first, so 2 gives 02 00 00 00. The cast to unsigned makes the shifts of a
// negative value work on its bit pattern: -1 gives FF FF FF FF.
std::string Int32(std::int32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

// The length has one byte, so text must stay within 255 characters.
std::string Short(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

// text as UTF-16 (ASCII only here), after its length byte.
std::string Wide(const std::string& text) {
  // The length counts characters, not bytes: "First" gives 5 and then ten bytes.
  std::string bytes(1, static_cast<char>(text.size()));
  // The braces build a two-character string from a list, c and then its zero high byte.
  for (char c : text) bytes += std::string{c, '\0'};
  return bytes;
}

// One node record with its size in front: version 0 is Items.Data (ANSI), 1, 3 and 7 NodeData.
std::string Node(const std::string& text, int children, int image = 0, int version = 0) {
  // Six integers, 24 bytes. The selected index is written as image + 1, so a reader that mixes up
  // the two fields is noticed; the child count comes last.
  std::string record = Int32(image) + Int32(image + 1) + Int32(-1) + Int32(-1) + Int32(0) + Int32(children);
  if (version == 3) record += Int32(-1) + std::string(1, '\1');
  if (version == 7) record += Int32(-1) + std::string("\0\1", 2);
  record += version == 0 ? Short(text) : Wide(text);
  // The size counts the record without itself and without the two bytes that follow a version 7
  // record. "First" gives 24 + 6 = 30 in version 0, 35 in version 1, 40 in version 3 and 41 in
  // version 7.
  return Int32(static_cast<std::int32_t>(record.size())) + record + (version == 7 ? std::string(2, '\0') : "");
}

// Flattens the tree depth first. Each level puts one more space in front, so a plain list
// comparison also checks the nesting.
std::vector<std::string> Texts(const std::vector<TTreeNodeData>& nodes) {
  std::vector<std::string> texts;
  for (const TTreeNodeData& node : nodes) {
    texts.push_back(node.Text.Bytes);
    for (const std::string& child : Texts(node.Children)) texts.push_back(" " + child);
  }
  return texts;
}

}  // namespace

TEST(ItemData, TreeLayoutsThatAddUp) {
  // Version 0 has no version byte. The leading count of 2 covers the top-level nodes alone; Child1
  // and Child2 follow their parent directly and are claimed by its child count.
  for (int version : {0, 1, 3, 7}) {
    SCOPED_TRACE(version);
    std::string data = version ? std::string(1, static_cast<char>(version)) : std::string();
    data += Int32(2);
    if (version == 7) data += Wide("TTreeNode");
    data += Node("First", 0, 0, version) + Node("Second", 2, 3, version) + Node("Child1", 0, 0, version) +
            Node("Child2", 0, 0, version);
    std::optional<std::vector<TTreeNodeData>> nodes = ReadTreeViewItems(data, version != 0, 100);
    ASSERT_TRUE(nodes);
    EXPECT_EQ(Texts(*nodes), (std::vector<std::string>{"First", "Second", " Child1", " Child2"}));
    EXPECT_EQ((*nodes)[1].ImageIndex, 3);
    EXPECT_EQ((*nodes)[1].SelectedIndex, 4);
    EXPECT_EQ((*nodes)[0].Text.Utf8, version != 0);
    // Past the maximum: checked, dropped.
    nodes = ReadTreeViewItems(data, version != 0, 2);
    ASSERT_TRUE(nodes);
    // First and Second use up the limit of 2, so the children are gone although Second's record
    // counts two of them.
    EXPECT_EQ(Texts(*nodes), (std::vector<std::string>{"First", "Second"}));
  }
}

TEST(ItemData, TreeLayoutsThatDoNotAddUpGiveNothing) {
  const std::string one = Node("First", 0);
  std::string wrongSize = one;
  // Raises the low byte of the size from 30 to 31, one more than the bytes that are left.
  wrongSize[0] = static_cast<char>(wrongSize[0] + 1);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"more nodes than bytes", Int32(3) + one},
      {"a child that is missing", Int32(1) + Node("Parent", 1)},
      {"a huge child count", Int32(1) + Node("Parent", 0x7FFFFFFF)},
      {"a negative count", Int32(-1)},
      {"a size beyond the data", Int32(1) + wrongSize},
      {"bytes left over", Int32(1) + one + "x"},
      {"wide text read as ANSI", Int32(1) + Node("Wide", 0, 0, 1)},
  };
  // In the last case the length 4 covers four of the eight text bytes when read as ANSI, so the
  // record does not come out at its size.
  for (const auto& [name, data] : cases) EXPECT_FALSE(ReadTreeViewItems(data, false, 100)) << name;
  // The reverse: a length of 5 needs ten bytes as UTF-16, and the record has five.
  EXPECT_FALSE(ReadTreeViewItems(std::string(1, '\1') + Int32(1) + one, true, 100)) << "ANSI read as wide";
}

TEST(ItemData, ListViewItemsWithSubItems) {
  // Five integers, with the number of sub-items in fourth place, then the caption and the sub-item
  // texts without any separator.
  auto item = [](const std::string& caption, std::vector<std::string> subs, int image) {
    std::string bytes = Int32(image) + Int32(-1) + Int32(-1) + Int32(static_cast<int>(subs.size())) + Int32(0);
    bytes += Short(caption);
    for (const std::string& sub : subs) bytes += Short(sub);
    return bytes;
  };
  const std::string items = item("Alpha", {"1", "one"}, 2) + item("Beta", {}, 0);
  // The size counts itself and the item count, hence the 8: Alpha takes 32 bytes and Beta 25,
  // which makes 65.
  const std::string block = Int32(static_cast<std::int32_t>(8 + items.size())) + Int32(2) + items;
  // The second form has eight bytes after the items that the size does not count; both must give
  // the same rows.
  for (const std::string& data : {block, block + Int32(5) + Int32(6)}) {
    std::optional<std::vector<TListItemData>> rows = ReadListViewItems(data, 100);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].Caption.Bytes, "Alpha");
    EXPECT_EQ((*rows)[0].ImageIndex, 2);
    ASSERT_EQ((*rows)[0].SubItems.size(), 2u);
    EXPECT_EQ((*rows)[0].SubItems[1].Bytes, "one");
    EXPECT_EQ((*rows)[1].Caption.Bytes, "Beta");
  }
  EXPECT_EQ(ReadListViewItems(block, 1)->size(), 1u);
  // The size is right here, but the bytes hold two items and not three.
  const std::string wrongCount = Int32(static_cast<std::int32_t>(8 + items.size())) + Int32(3) + items;
  for (const std::string& data : {block + "x", wrongCount, block.substr(0, block.size() - 1), Int32(1000) + Int32(1)})
    EXPECT_FALSE(ReadListViewItems(data, 100));
}
