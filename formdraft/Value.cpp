/*
 * Builds and compares form values and turns string values into UTF-8. The factories start from Of,
 * which sets the type and leaves the other fields at their defaults, then fill the field that type
 * uses, if any. Equality depends on that: it compares every field whatever the type, so a leftover
 * in an unused field makes two values differ.
 */
#include "Value.h"

#include <cmath>
#include <limits>

#include "Unicode.h"

bool TCollectionItemValue::operator==(const TCollectionItemValue& other) const {
  return OrderIndex == other.OrderIndex && Properties == other.Properties;
}

// NaN is unequal to itself, so without the second test a value holding NaN would differ from its
// own copy.
static bool SameFloat(long double a, long double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool TValue::operator==(const TValue& other) const {
  // The type counts too: 5 as vaInt8 differs from 5 as vaInt16.
  return Type == other.Type && Int == other.Int && SameFloat(Float, other.Float) &&
         Bytes == other.Bytes && Wide == other.Wide && Names == other.Names &&
         List == other.List && Items == other.Items;
}

// Tries the signed ranges from narrow to wide: 127 gives vaInt8, 128 vaInt16, -32769 vaInt32.
TValueType MinimalIntegerType(std::int64_t value) {
  if (value >= std::numeric_limits<std::int8_t>::min() && value <= std::numeric_limits<std::int8_t>::max())
    return vaInt8;
  if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
    return vaInt16;
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
    return vaInt32;
  return vaInt64;
}

TValue TValue::Of(TValueType type) {
  TValue value;
  value.Type = type;
  return value;
}

TValue TValue::Boolean(bool value) { return Of(value ? vaTrue : vaFalse); }

TValue TValue::Integer(std::int64_t number) {
  TValue value = Of(MinimalIntegerType(number));
  value.Int = number;
  return value;
}

// The type is only a label here: the number is kept at full precision, even for vaSingle.
TValue TValue::Float80(long double number, TValueType type) {
  TValue value = Of(type);
  value.Float = number;
  return value;
}

TValue TValue::ByteString(std::string bytes) {
  // The size must be tested before the move below empties bytes.
  TValue value = Of(bytes.size() > 255 ? vaLString : vaString);
  value.Bytes = std::move(bytes);
  return value;
}

TValue TValue::WideString(std::u16string units) {
  TValue value = Of(vaWString);
  value.Wide = std::move(units);
  return value;
}

TValue TValue::Ident(std::string name) {
  TValue value = Of(vaIdent);
  value.Bytes = std::move(name);
  return value;
}

std::string TValue::StringAsUtf8() const {
  switch (Type) {
    case vaWString:
      return Utf16ToUtf8(Wide);
    case vaUTF8String:
    case vaString:
    case vaLString: {
      // One invalid sequence sends the whole string to the byte-by-byte fallback: a vaString
      // holding the single byte E9 becomes C3 A9.
      if (DecodeUtf8(Bytes)) return Bytes;
      std::string out;
      for (unsigned char byte : Bytes)
        AppendUtf8(out, Type == vaUTF8String ? char32_t(0xFFFD) : Windows1252ToCode(byte));
      return out;
    }
    default:
      return std::string();
  }
}
