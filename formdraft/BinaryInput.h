#pragma once
// A bounds-checked cursor over the bytes of a binary form stream. Every read that would pass
// the end, and every length that exceeds what remains, throws EFormError (EReadError) before
// anything is allocated; the nesting of objects, lists and collections is limited.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TBinaryInput {
public:
  static constexpr int MaxNesting = 1000;

  explicit TBinaryInput(std::string_view data, size_t position = 0);

  size_t Position() const { return FPosition; }
  void SetPosition(size_t position);  // clamped to the end
  size_t Remaining() const { return FData.size() - FPosition; }
  std::string_view Data() const { return FData; }

  std::uint8_t PeekByte() const;
  std::uint8_t ReadByte();
  std::uint16_t ReadUInt16();
  std::uint32_t ReadUInt32();
  std::uint64_t ReadUInt64();
  std::string_view ReadBytes(size_t count);
  // count units of unitSize bytes, checked against the remaining bytes first.
  std::string_view ReadCounted(std::uint64_t count, size_t unitSize);
  // A length byte and that many bytes (names, class names, set elements).
  std::string ReadShortString();

  // One more level of nesting for the lifetime of the guard.
  class TLevel {
  public:
    explicit TLevel(TBinaryInput& input);
    ~TLevel() { --FInput.FDepth; }
    TLevel(const TLevel&) = delete;
    TLevel& operator=(const TLevel&) = delete;

  private:
    TBinaryInput& FInput;
  };

private:
  [[noreturn]] void ThrowPastEnd(size_t wanted) const;

  std::string_view FData;
  size_t FPosition = 0;
  int FDepth = 0;
};
