#pragma once
// The 16-bit resource entry header that a form resource starts with:
// FF, the type (RT_RCDATA, a 16-bit 10), the name (8-bit characters ended by a zero byte),
// the memory flags (a 16-bit 0x1030) and the size of the form stream that follows (32 bits).
#include <cstdint>
#include <string>
#include <string_view>

#include "FormError.h"

inline constexpr std::uint16_t RT_RCDATA = 10;

struct TResHeader {
  std::string Name;
  std::uint16_t MemoryFlags = 0;
  std::uint32_t DataSize = 0;  // the form stream's length, at most what follows the header
  size_t HeaderSize = 0;       // where the form stream starts
};

// The header at the start of data; an error when it is not one, or when its size exceeds the
// bytes that follow it.
TFormResult<TResHeader> ReadResHeader(std::string_view data);
// The header of a form resource: the name is the root's class name in upper case (ASCII).
std::string WriteResHeader(const std::string& rootClassName, std::uint32_t dataSize);
