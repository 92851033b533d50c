#pragma once
// The values of a streamed form, as a plain tree: what a property holds once it is read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The type byte in front of each value of a binary form stream, numbered as the IDE numbers it.
enum TValueType : std::uint8_t {
  vaNull = 0,  // ends property lists, child lists, lists, collections and their items
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,  // 80-bit x87 extended
  vaString = 6,    // byte string of up to 255 bytes
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,  // byte string with a 32-bit length
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,  // 64-bit integer, the amount times 10000
  vaDate = 17,      // double, days since 30 December 1899
  vaWString = 18,   // UTF-16LE with a 32-bit count of code units
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21,
};
constexpr int vaLastValueType = vaDouble;

struct TValue;
struct TFormProperty;

// One item of a collection value; Delphi may store an order index in front of it.
struct TCollectionItemValue {
  std::optional<std::int32_t> OrderIndex;
  std::vector<TFormProperty> Properties;

  bool operator==(const TCollectionItemValue& other) const;
};

struct TValue {
  TValueType Type = vaNull;
  std::int64_t Int = 0;      // vaInt8 to vaInt64; vaCurrency: the amount times 10000
  long double Float = 0;     // vaExtended, vaSingle, vaDouble, vaDate
  std::string Bytes;         // vaString, vaLString, vaIdent, vaBinary; vaUTF8String: its UTF-8
  std::u16string Wide;       // vaWString
  std::vector<std::string> Names;            // vaSet: the elements
  std::vector<TValue> List;                  // vaList
  std::vector<TCollectionItemValue> Items;   // vaCollection

  // The smallest integer type that holds value, as the IDE's writer picks it.
  static TValue Integer(std::int64_t value);
  static TValue Float80(long double value, TValueType type = vaExtended);
  // A byte string: vaString up to 255 bytes, vaLString from 256 on.
  static TValue ByteString(std::string bytes);
  static TValue WideString(std::u16string units);
  static TValue Ident(std::string name);
  static TValue Boolean(bool value);
  static TValue Of(TValueType type);

  bool IsInteger() const { return Type == vaInt8 || Type == vaInt16 || Type == vaInt32 || Type == vaInt64; }
  bool IsFloat() const {
    return Type == vaExtended || Type == vaSingle || Type == vaDouble || Type == vaDate;
  }
  bool IsString() const {
    return Type == vaString || Type == vaLString || Type == vaWString || Type == vaUTF8String;
  }
  // The text of a string value as UTF-8: wide and UTF-8 strings decoded, byte strings taken as
  // UTF-8 when they are valid UTF-8 and as Windows-1252 otherwise (the legacy code page of
  // most form files). Empty for values that are not strings.
  std::string StringAsUtf8() const;

  bool operator==(const TValue& other) const;
};

struct TFormProperty {
  std::string Name;  // may be dotted: Font.Name
  TValue Value;

  bool operator==(const TFormProperty& other) const = default;
};

// The smallest of vaInt8, vaInt16, vaInt32 and vaInt64 that holds value.
TValueType MinimalIntegerType(std::int64_t value);
