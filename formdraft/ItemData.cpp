#include "ItemData.h"

#include "Unicode.h"

namespace {

// Reads little-endian fields from a byte range; any read past its end fails the whole layout.
class TItemBytes {
public:
  explicit TItemBytes(std::string_view data) : FData(data) {}
  size_t Left() const { return FData.size() - FPos; }
  bool AtEnd() const { return FPos == FData.size(); }
  size_t Position() const { return FPos; }
  std::optional<std::int32_t> Int32() {
    if (Left() < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(FData[FPos + i]);
    FPos += 4;
    return static_cast<std::int32_t>(value);
  }
  std::optional<std::uint8_t> Byte() {
    if (Left() < 1) return std::nullopt;
    return static_cast<std::uint8_t>(FData[FPos++]);
  }
  std::optional<std::string_view> Bytes(size_t count) {
    if (Left() < count) return std::nullopt;
    const std::string_view bytes = FData.substr(FPos, count);
    FPos += count;
    return bytes;
  }
  // A length byte and that many bytes.
  std::optional<TItemText> ShortString() {
    std::optional<std::uint8_t> length = Byte();
    if (!length) return std::nullopt;
    std::optional<std::string_view> bytes = Bytes(*length);
    if (!bytes) return std::nullopt;
    return TItemText{std::string(*bytes), false};
  }

private:
  std::string_view FData;
  size_t FPos = 0;
};

TItemText Utf16Text(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return TItemText{Utf16ToUtf8(units), true};
}

constexpr size_t NodeFields = 24;  // six 32-bit fields; the child count is the last
constexpr int MaxTreeDepth = 1000;

// The text at the end of a node record: the length byte's place depends on the layout.
// Items.Data: ANSI at 24. NodeData version 1: UTF-16 at 24; version 3 adds an expanded image
// index and an enabled flag (UTF-16 at 29), version 7 one more byte (UTF-16 at 30); other
// versions: the first place where a length byte and its UTF-16 text end the record exactly.
std::optional<TItemText> NodeText(std::string_view record, bool nodeData, int version) {
  auto lengthAt = [&](size_t at) { return static_cast<unsigned char>(record[at]); };
  if (!nodeData) {
    if (record.size() <= NodeFields || record.size() != NodeFields + 1 + lengthAt(NodeFields)) return std::nullopt;
    return TItemText{std::string(record.substr(NodeFields + 1)), false};
  }
  auto wideAt = [&](size_t at) -> std::optional<TItemText> {
    if (record.size() <= at || record.size() != at + 1 + 2 * size_t{lengthAt(at)}) return std::nullopt;
    return Utf16Text(record.substr(at + 1));
  };
  if (version == 1) return wideAt(NodeFields);
  if (version == 3) return wideAt(NodeFields + 5);
  if (version == 7) return wideAt(NodeFields + 6);
  for (size_t at = NodeFields; at < record.size(); ++at)
    if (std::optional<TItemText> text = wideAt(at)) return text;
  return std::nullopt;
}

class TTreeReader {
public:
  TTreeReader(TItemBytes& bytes, bool nodeData, int version, size_t maxNodes)
      : FBytes(bytes), FNodeData(nodeData), FVersion(version), FMaxNodes(maxNodes) {}

  // count nodes and their children into nodes (those past the maximum are dropped).
  bool ReadNodes(std::int32_t count, std::vector<TTreeNodeData>* nodes, int depth) {
    if (count < 0 || depth > MaxTreeDepth) return false;
    // Each node takes at least its size field and its fields: a count beyond that is false.
    if (static_cast<std::uint64_t>(count) * (4 + NodeFields) > FBytes.Left()) return false;
    for (std::int32_t i = 0; i < count; ++i) {
      std::optional<std::int32_t> size = FBytes.Int32();
      if (!size || *size < static_cast<std::int32_t>(NodeFields)) return false;
      std::optional<std::string_view> record = FBytes.Bytes(static_cast<size_t>(*size));
      if (!record) return false;
      // Version 7 puts a 16-bit field after each record; only 0 is known.
      if (FVersion >= 7) {
        std::optional<std::string_view> trailer = FBytes.Bytes(2);
        if (!trailer || *trailer != std::string_view("\0\0", 2)) return false;
      }
      TItemBytes fields(*record);
      TTreeNodeData node;
      node.ImageIndex = *fields.Int32();
      node.SelectedIndex = *fields.Int32();
      for (int skipped = 0; skipped < 3; ++skipped) fields.Int32();  // state, overlay, data
      const std::int32_t children = *fields.Int32();
      std::optional<TItemText> text = NodeText(*record, FNodeData, FVersion);
      if (!text) return false;
      node.Text = std::move(*text);
      const bool keep = nodes && FKept < FMaxNodes;
      if (keep) ++FKept;
      if (!ReadNodes(children, keep ? &node.Children : nullptr, depth + 1)) return false;
      if (keep) nodes->push_back(std::move(node));
    }
    return true;
  }

private:
  TItemBytes& FBytes;
  bool FNodeData;
  int FVersion;
  size_t FMaxNodes;
  size_t FKept = 0;
};

}  // namespace

std::optional<std::vector<TTreeNodeData>> ReadTreeViewItems(std::string_view data, bool nodeData, size_t maxNodes) {
  TItemBytes bytes(data);
  int version = 0;
  if (nodeData) {
    std::optional<std::uint8_t> versionByte = bytes.Byte();
    if (!versionByte) return std::nullopt;
    version = *versionByte;
  }
  std::optional<std::int32_t> count = bytes.Int32();
  if (!count) return std::nullopt;
  if (version >= 7) {  // the node class's name, UTF-16
    std::optional<std::uint8_t> length = bytes.Byte();
    if (!length || !bytes.Bytes(2 * size_t{*length})) return std::nullopt;
  }
  std::vector<TTreeNodeData> nodes;
  TTreeReader reader(bytes, nodeData, version, maxNodes);
  if (!reader.ReadNodes(*count, &nodes, 0) || !bytes.AtEnd()) return std::nullopt;
  return nodes;
}

std::optional<std::vector<TListItemData>> ReadListViewItems(std::string_view data, size_t maxItems) {
  TItemBytes header(data);
  std::optional<std::int32_t> size = header.Int32();
  std::optional<std::int32_t> count = header.Int32();
  if (!size || !count || *size < 8 || static_cast<size_t>(*size) > data.size() || *count < 0) return std::nullopt;
  constexpr size_t ItemFields = 20;
  if (static_cast<std::uint64_t>(*count) * (ItemFields + 1) > static_cast<size_t>(*size)) return std::nullopt;
  TItemBytes bytes(data.substr(8, static_cast<size_t>(*size) - 8));
  std::vector<TListItemData> items;
  std::uint64_t subItems = 0;
  for (std::int32_t i = 0; i < *count; ++i) {
    TListItemData item;
    std::optional<std::int32_t> image = bytes.Int32();
    bytes.Int32();  // state
    bytes.Int32();  // overlay
    std::optional<std::int32_t> subCount = bytes.Int32();
    std::optional<std::int32_t> pointer = bytes.Int32();
    std::optional<TItemText> caption = bytes.ShortString();
    if (!image || !subCount || !pointer || !caption || *subCount < 0 || static_cast<size_t>(*subCount) > bytes.Left())
      return std::nullopt;
    item.ImageIndex = *image;
    item.Caption = std::move(*caption);
    for (std::int32_t s = 0; s < *subCount; ++s) {
      std::optional<TItemText> sub = bytes.ShortString();
      if (!sub) return std::nullopt;
      item.SubItems.push_back(std::move(*sub));
    }
    subItems += static_cast<std::uint64_t>(*subCount);
    if (items.size() < maxItems) items.push_back(std::move(item));
  }
  // The block ends with its last item; after it, nothing or the sub-items' image indexes.
  const size_t rest = data.size() - static_cast<size_t>(*size);
  if (!bytes.AtEnd() || (rest != 0 && rest != 4 * subItems)) return std::nullopt;
  return items;
}
