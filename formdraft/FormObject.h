#pragma once
// A streamed form as a plain tree: each object with its prefix, class, name, properties and
// children. Both representations (binary and text) convert to and from it.
#include <cstdint>
#include <string>
#include <vector>

#include "Value.h"

// The filer flags of an object's prefix byte (F0 + flags).
enum TFilerFlag : std::uint8_t { ffInherited = 1, ffChildPos = 2, ffInline = 4 };
using TFilerFlags = std::uint8_t;
constexpr TFilerFlags AllFilerFlags = ffInherited | ffChildPos | ffInline;

struct TFormObject {
  TFilerFlags Flags = 0;
  std::int32_t ChildPos = 0;  // meaningful with ffChildPos
  std::string ClassName;
  std::string Name;  // empty for an unnamed object
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;

  bool operator==(const TFormObject& other) const = default;
};
