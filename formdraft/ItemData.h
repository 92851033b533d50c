#pragma once
// The items a tree view or a list view keeps in its form file, in the common controls' own
// binary layouts (Items.Data of the IDE versions of C++Builder 5/6 and Delphi 5-7, and the
// later Items.NodeData with UTF-16 texts). Every size and count is checked against the bytes
// before it is used; a layout that does not add up gives no items at all, never a part.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A text as stored: the bytes of the form's code page, or UTF-8 (converted from UTF-16).
struct TItemText {
  std::string Bytes;
  bool Utf8 = false;
};

struct TTreeNodeData {
  TItemText Text;
  std::int32_t ImageIndex = -1;
  std::int32_t SelectedIndex = -1;
  std::vector<TTreeNodeData> Children;
};

struct TListItemData {
  TItemText Caption;
  std::int32_t ImageIndex = -1;
  std::vector<TItemText> SubItems;
};

// Items.Data: a count of top-level nodes, then per node, depth first, a 32-bit record size
// and the record (image, selected, state and overlay index, data, child count, 32 bits each;
// the text as a length byte and characters). nodeData: Items.NodeData, a version byte in front
// and UTF-16 texts (version 7 also the node class's name after the count, and two zero bytes
// after each record). Nodes past maxNodes are checked and dropped.
std::optional<std::vector<TTreeNodeData>> ReadTreeViewItems(std::string_view data, bool nodeData, size_t maxNodes);

// Items.Data of a list view: the 32-bit size of the item block and the item count, then per
// item its image, state and overlay index, its sub-item count and data (32 bits each), its
// caption and sub-items as short strings; after the block, optionally, one 32-bit image index
// per sub-item. Items past maxItems are checked and dropped.
std::optional<std::vector<TListItemData>> ReadListViewItems(std::string_view data, size_t maxItems);
