/*
 * Parses and builds the 16-bit resource header in front of a form stream. Reading consumes the
 * fields in order through one TBinaryInput, whose position after the last field becomes the header
 * size; writing appends the same fields byte by byte. Reading accepts whatever memory flags it
 * finds, while writing emits one fixed value.
 */
#include "ResHeader.h"

#include "BinaryInput.h"
#include "FormBinary.h"

namespace {
constexpr std::uint8_t OrdinalMarker = 0xFF;
constexpr std::uint16_t FormMemoryFlags = 0x1030;  // moveable, pure, discardable
}  // namespace

TFormResult<TResHeader> ReadResHeader(std::string_view data) {
  return CatchFormErrors<TResHeader>([&] {
    TBinaryInput input(data);
    if (input.ReadByte() != OrdinalMarker || input.ReadUInt16() != RT_RCDATA)
      ThrowReadError("Invalid resource header: not a form resource (RT_RCDATA)");
    TResHeader header;
    // The search starts after the three marker and type bytes, so the name's length is known
    // before it is read. An empty name is accepted.
    const size_t nameEnd = data.find('\0', input.Position());
    if (nameEnd == std::string_view::npos) ThrowReadError("Invalid resource header: the name has no end");
    header.Name = std::string(input.ReadBytes(nameEnd - input.Position()));
    // Steps over the name's zero byte; without this the flags and size would be read one byte
    // early.
    input.ReadByte();
    header.MemoryFlags = input.ReadUInt16();
    header.DataSize = input.ReadUInt32();
    // For the name TFORM1 this is 3 + 7 + 2 + 4 = 16.
    header.HeaderSize = input.Position();
    if (header.DataSize > input.Remaining())
      ThrowReadError("Invalid resource header: a size of %u bytes, but %zu follow", header.DataSize,
                     input.Remaining());
    return header;
  });
}

std::string WriteResHeader(const std::string& rootClassName, std::uint32_t dataSize) {
  std::string header;
  header += static_cast<char>(OrdinalMarker);
  header += static_cast<char>(RT_RCDATA & 0xFF);
  header += static_cast<char>(RT_RCDATA >> 8);
  for (char c : rootClassName) header += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  header += '\0';
  header += static_cast<char>(FormMemoryFlags & 0xFF);
  header += static_cast<char>(FormMemoryFlags >> 8);
  // Low byte first: a size of 0x1234 is written as 34 12 00 00.
  for (int i = 0; i < 4; ++i) header += static_cast<char>(dataSize >> (8 * i));
  return header;
}
