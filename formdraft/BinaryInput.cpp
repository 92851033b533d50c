/*
 * Walks through a byte view that it does not own, so the underlying data must outlive both the
 * reader and the views it returns. Multi-byte reads go through ReadBytes and single bytes through
 * PeekByte; both check Remaining() before FPosition moves, so a refused read leaves the position
 * alone. TLevel guards share the depth counter of the reader they were made for.
 */
#include "BinaryInput.h"

#include "FormError.h"

TBinaryInput::TBinaryInput(std::string_view data, size_t position) : FData(data) {
  SetPosition(position);
}

void TBinaryInput::SetPosition(size_t position) {
  // Keeps FPosition at or below the size, without which the unsigned subtraction in Remaining()
  // would wrap.
  FPosition = position < FData.size() ? position : FData.size();
}

void TBinaryInput::ThrowPastEnd(size_t wanted) const {
  ThrowReadError("Unexpected end of the form stream at offset %zu (%zu more bytes wanted)",
                 FPosition, wanted);
}

std::uint8_t TBinaryInput::PeekByte() const {
  if (Remaining() < 1) ThrowPastEnd(1);
  return static_cast<std::uint8_t>(FData[FPosition]);
}

std::uint8_t TBinaryInput::ReadByte() {
  const std::uint8_t byte = PeekByte();
  ++FPosition;
  return byte;
}

std::string_view TBinaryInput::ReadBytes(size_t count) {
  if (Remaining() < count) ThrowPastEnd(count);
  const std::string_view bytes = FData.substr(FPosition, count);
  FPosition += count;
  return bytes;
}

static std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  // Goes from the last byte to the first, so the bytes 34 12 give 0x1234.
  for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

std::uint16_t TBinaryInput::ReadUInt16() { return static_cast<std::uint16_t>(LittleEndian(ReadBytes(2))); }
std::uint32_t TBinaryInput::ReadUInt32() { return static_cast<std::uint32_t>(LittleEndian(ReadBytes(4))); }
std::uint64_t TBinaryInput::ReadUInt64() { return LittleEndian(ReadBytes(8)); }

std::string_view TBinaryInput::ReadCounted(std::uint64_t count, size_t unitSize) {
  // count comes from the stream: compare before multiplying, so nothing can overflow.
  if (count > Remaining() / unitSize)
    ThrowReadError("Length %llu at offset %zu exceeds the %zu bytes that remain",
                   static_cast<unsigned long long>(count), FPosition, Remaining());
  return ReadBytes(static_cast<size_t>(count) * unitSize);
}

std::string TBinaryInput::ReadShortString() {
  const std::uint8_t length = ReadByte();
  return std::string(ReadCounted(length, 1));
}

TBinaryInput::TLevel::TLevel(TBinaryInput& input) : FInput(input) {
  // Checked before the increment: a constructor that throws gets no destructor call, so a raised
  // count would never be lowered.
  if (FInput.FDepth >= MaxNesting)
    ThrowReadError("Objects, lists and collections nested deeper than %d levels at offset %zu",
                   MaxNesting, FInput.FPosition);
  ++FInput.FDepth;
}
