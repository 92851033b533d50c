/*
 * Turns a binary form stream into a tree of TFormObject and writes such a tree back.
 * ReadFormBinary unwraps a resource if there is one, checks the signature and lets ReadFormObject
 * recurse through properties, values and children. The writers emit the same parts in the same
 * order, so a format change has to be made on both sides. Property lists, value lists, collections
 * and child lists end with a vaNull byte. Errors are thrown at any depth and become a TFormResult
 * in the two outer functions.
 */
#include "FormBinary.h"

#include <bit>
#include <limits>

#include "Extended.h"
#include "ResHeader.h"

// ---- reading

std::int32_t ReadSmallInteger(TBinaryInput& input) {
  // Taken before the type byte is consumed, so the error names where the integer should have
  // started.
  const size_t at = input.Position();
  switch (input.ReadByte()) {
    case vaInt8:
      // The cast to a signed type comes first so that the byte FF widens to -1 and not to 255.
      return static_cast<std::int8_t>(input.ReadByte());
    case vaInt16:
      return static_cast<std::int16_t>(input.ReadUInt16());
    case vaInt32:
      return static_cast<std::int32_t>(input.ReadUInt32());
    default:
      ThrowReadError("Integer expected at offset %zu", at);
  }
}

static void ReadPropertyList(TBinaryInput& input, std::vector<TFormProperty>& properties,
                             size_t maxListItems = SIZE_MAX) {
  // Only peeks, because a byte other than the terminator is the length byte of the next property
  // name.
  while (input.PeekByte() != vaNull) {
    TFormProperty property;
    property.Name = input.ReadShortString();
    property.Value = ReadFormValue(input, maxListItems);
    properties.push_back(std::move(property));
  }
  input.ReadByte();
}

// A collection keeps its first maxItems items, like a list.
static void ReadCollectionItems(TBinaryInput& input, std::vector<TCollectionItemValue>& items, size_t maxItems) {
  while (input.PeekByte() != vaNull) {
    TCollectionItemValue item;
    const std::uint8_t next = input.PeekByte();
    // The order index is optional; without one OrderIndex stays empty, and WriteCollection then
    // writes none.
    if (next == vaInt8 || next == vaInt16 || next == vaInt32) item.OrderIndex = ReadSmallInteger(input);
    const size_t at = input.Position();
    if (input.ReadByte() != vaList) ThrowReadError("Collection item expected at offset %zu", at);
    ReadPropertyList(input, item.Properties, maxItems);
    // Items beyond the limit are still read in full, since only that brings the cursor to the end
    // of the collection.
    if (items.size() < maxItems) items.push_back(std::move(item));
  }
  input.ReadByte();
}

static long double ReadSingle(TBinaryInput& input) {
  // Reinterprets the stored bits as an IEEE single; the widening to long double that follows does
  // not change a finite value.
  return std::bit_cast<float>(input.ReadUInt32());
}

static long double ReadDouble(TBinaryInput& input) {
  return std::bit_cast<double>(input.ReadUInt64());
}

static long double ReadExtended(TBinaryInput& input) {
  const std::string_view raw = input.ReadBytes(10);
  TExtendedBytes bytes;
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(raw[i]);
  return ExtendedFromBytes(bytes);
}

static std::u16string ReadWide(TBinaryInput& input) {
  // The stored count is in 16-bit units, not bytes. ReadCounted checks it before the string below
  // is allocated.
  const std::string_view raw = input.ReadCounted(input.ReadUInt32(), 2);
  std::u16string units(raw.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                     (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
  return units;
}

TValue ReadFormValue(TBinaryInput& input, size_t maxListItems) {
  const size_t at = input.Position();
  TValue value = TValue::Of(static_cast<TValueType>(input.ReadByte()));
  switch (value.Type) {
    case vaList: {
      // Lists can contain lists, and each one is another recursive call; the guard stops deep
      // nesting before the stack runs out.
      TBinaryInput::TLevel level(input);
      while (input.PeekByte() != vaNull) {
        TValue item = ReadFormValue(input, maxListItems);
        // Surplus elements are parsed and then discarded, which keeps the cursor in step with the
        // stream.
        if (value.List.size() < maxListItems) value.List.push_back(std::move(item));
      }
      input.ReadByte();
      break;
    }
    case vaCollection: {
      TBinaryInput::TLevel level(input);
      ReadCollectionItems(input, value.Items, maxListItems);
      break;
    }
    case vaInt8:
      value.Int = static_cast<std::int8_t>(input.ReadByte());
      break;
    case vaInt16:
      value.Int = static_cast<std::int16_t>(input.ReadUInt16());
      break;
    case vaInt32:
      value.Int = static_cast<std::int32_t>(input.ReadUInt32());
      break;
    case vaInt64:
    case vaCurrency:
      // Currency stays an integer count of 1/10000 units, so no rounding takes place.
      value.Int = static_cast<std::int64_t>(input.ReadUInt64());
      break;
    case vaExtended:
      value.Float = ReadExtended(input);
      break;
    case vaSingle:
      value.Float = ReadSingle(input);
      break;
    case vaDouble:
    case vaDate:
      value.Float = ReadDouble(input);
      break;
    case vaString:
    case vaIdent:
      value.Bytes = input.ReadShortString();
      break;
    case vaLString:
    case vaBinary:
    case vaUTF8String:
      // These types carry a four-byte length, unlike the single length byte of vaString and
      // vaIdent.
      value.Bytes = std::string(input.ReadCounted(input.ReadUInt32(), 1));
      break;
    case vaWString:
      value.Wide = ReadWide(input);
      break;
    case vaSet:
      // A set has no count; an empty name, which is a single zero byte, ends it.
      for (std::string element = input.ReadShortString(); !element.empty(); element = input.ReadShortString())
        value.Names.push_back(std::move(element));
      break;
    case vaFalse:
    case vaTrue:
    case vaNil:
      // The type byte alone is the whole value.
      break;
    default:  // vaNull is a terminator, never a value; above vaDouble the type is unknown
      ThrowReadError("Invalid value type %d at offset %zu", static_cast<int>(value.Type), at);
  }
  return value;
}

void ReadFilerPrefix(TBinaryInput& input, TFilerFlags& flags, std::int32_t& childPos) {
  flags = 0;
  childPos = 0;
  const std::uint8_t prefix = input.PeekByte();
  // A high half of F marks a prefix. Another byte is the length of the class name, such as 07
  // before TButton, and is left unread for the caller.
  if ((prefix & 0xF0) != 0xF0) return;
  const size_t at = input.Position();
  input.ReadByte();
  // The low half holds the flags, so a prefix of F2 gives flags 2.
  flags = prefix & 0x0F;
  if (flags & ~AllFilerFlags) ThrowReadError("Invalid object prefix $%02X at offset %zu", prefix, at);
  if (flags & ffChildPos) childPos = ReadSmallInteger(input);
}

TFormObject ReadFormObject(TBinaryInput& input) {
  TBinaryInput::TLevel level(input);
  TFormObject object;
  ReadFilerPrefix(input, object.Flags, object.ChildPos);
  object.ClassName = input.ReadShortString();
  object.Name = input.ReadShortString();
  // This consumes the terminator of the properties; the children come next and have a terminator
  // of their own.
  ReadPropertyList(input, object.Properties);
  while (input.PeekByte() != vaNull) object.Children.push_back(ReadFormObject(input));
  input.ReadByte();
  return object;
}

// A plain stream as it is; a resource (starting FF) as the stream behind its header.
static std::string_view FormStreamOf(std::string_view data) {
  // The cast matters where char is signed, since the byte would then never equal 0xFF. Empty data
  // passes through and fails the signature test instead.
  if (data.empty() || static_cast<unsigned char>(data[0]) != 0xFF) return data;
  TFormResult<TResHeader> header = ReadResHeader(data);
  // Rethrown so that a bad header reaches the caller of ReadFormBinary the same way as an error in
  // the stream itself.
  if (!header) ThrowFormError(header.Error().Kind, header.Error().Message);
  // Cutting at DataSize keeps the reader from running into bytes behind the resource's data.
  return data.substr(header.Value().HeaderSize, header.Value().DataSize);
}

TFormResult<TFormObject> ReadFormBinary(std::string_view data) {
  return CatchFormErrors<TFormObject>([&] {
    TBinaryInput input(FormStreamOf(data));
    // The length test comes first so that a very short stream is reported as lacking the
    // signature, not as ending unexpectedly.
    if (input.Remaining() < FilerSignature.size() || input.ReadBytes(FilerSignature.size()) != FilerSignature)
      ThrowReadError("Invalid stream format: the form signature is missing");
    return ReadFormObject(input);
  });
}

// ---- writing

static void WriteLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  // Takes the low byte first and drops the bits above the requested size, so -2 in one byte is FE.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

static void WriteShortString(std::string& out, const std::string& text, const char* what) {
  // The length has to fit the single byte written in front of the text.
  if (text.size() > 255) ThrowReadError("%s of %zu bytes is longer than 255", what, text.size());
  out += static_cast<char>(text.size());
  out += text;
}

static void WriteLong(std::string& out, TValueType type, const std::string& bytes) {
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) ThrowReadError("Value too long");
  out += static_cast<char>(type);
  WriteLittleEndian(out, bytes.size(), 4);
  out += bytes;
}

static int IntegerSize(TValueType type) {
  return type == vaInt8 ? 1 : type == vaInt16 ? 2 : type == vaInt32 ? 4 : 8;
}

// The stated type when the number fits it, else the smallest that does.
static void WriteInteger(std::string& out, std::int64_t number, TValueType stated) {
  const TValueType minimal = MinimalIntegerType(number);
  // A number is never cut to fit: 300 stated as vaInt8 is written as vaInt16, while 5 stated as
  // vaInt32 keeps its four bytes.
  const TValueType type = IntegerSize(stated) >= IntegerSize(minimal) ? stated : minimal;
  out += static_cast<char>(type);
  WriteLittleEndian(out, static_cast<std::uint64_t>(number), IntegerSize(type));
}

static void WritePropertyList(std::string& out, const std::vector<TFormProperty>& properties) {
  for (const TFormProperty& property : properties) {
    // An empty name would be written as a lone zero byte, which a reader takes for the end of the
    // list.
    if (property.Name.empty()) ThrowReadError("A property name is empty");
    WriteShortString(out, property.Name, "Property name");
    WriteFormValue(out, property.Value);
  }
  out += static_cast<char>(vaNull);
}

static void WriteCollection(std::string& out, const std::vector<TCollectionItemValue>& items) {
  out += static_cast<char>(vaCollection);
  for (const TCollectionItemValue& item : items) {
    // Stating vaInt8 lets WriteInteger choose the smallest type that holds the index.
    if (item.OrderIndex) WriteInteger(out, *item.OrderIndex, vaInt8);
    // Opens the item; the vaNull that WritePropertyList adds closes it, and the one after the loop
    // closes the collection.
    out += static_cast<char>(vaList);
    WritePropertyList(out, item.Properties);
  }
  out += static_cast<char>(vaNull);
}

static void WriteSet(std::string& out, const std::vector<std::string>& names) {
  out += static_cast<char>(vaSet);
  for (const std::string& name : names) {
    // An empty element would read back as the end of the set, and the names after it would be
    // misread.
    if (name.empty()) ThrowReadError("A set element is empty");
    WriteShortString(out, name, "Set element");
  }
  out += '\0';
}

static void WriteWide(std::string& out, const std::u16string& units) {
  if (units.size() > std::numeric_limits<std::uint32_t>::max()) ThrowReadError("Value too long");
  out += static_cast<char>(vaWString);
  // Counts units, not bytes, to match ReadWide.
  WriteLittleEndian(out, units.size(), 4);
  for (char16_t unit : units) WriteLittleEndian(out, unit, 2);
}

void WriteFormValue(std::string& out, const TValue& value) {
  switch (value.Type) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      WriteInteger(out, value.Int, value.Type);
      return;
    case vaString:
      // The one-byte length ends at 255, so longer text changes type and reads back as vaLString.
      if (value.Bytes.size() > 255) return WriteLong(out, vaLString, value.Bytes);
      out += static_cast<char>(vaString);
      return WriteShortString(out, value.Bytes, "String");
    case vaIdent:
      out += static_cast<char>(vaIdent);
      return WriteShortString(out, value.Bytes, "Identifier");
    case vaLString:
    case vaBinary:
    case vaUTF8String:
      return WriteLong(out, value.Type, value.Bytes);
    case vaWString:
      return WriteWide(out, value.Wide);
    case vaExtended: {
      out += static_cast<char>(vaExtended);
      for (std::uint8_t byte : ExtendedToBytes(value.Float)) out += static_cast<char>(byte);
      return;
    }
    case vaSingle:
      out += static_cast<char>(vaSingle);
      // Narrowing to float before taking the bits gives the four-byte pattern that ReadSingle
      // expects.
      return WriteLittleEndian(out, std::bit_cast<std::uint32_t>(static_cast<float>(value.Float)), 4);
    case vaDouble:
    case vaDate:
      out += static_cast<char>(value.Type);
      return WriteLittleEndian(out, std::bit_cast<std::uint64_t>(static_cast<double>(value.Float)), 8);
    case vaCurrency:
      out += static_cast<char>(vaCurrency);
      return WriteLittleEndian(out, static_cast<std::uint64_t>(value.Int), 8);
    case vaSet:
      return WriteSet(out, value.Names);
    case vaList:
      out += static_cast<char>(vaList);
      for (const TValue& element : value.List) WriteFormValue(out, element);
      out += static_cast<char>(vaNull);
      return;
    case vaCollection:
      return WriteCollection(out, value.Items);
    case vaFalse:
    case vaTrue:
    case vaNil:
      out += static_cast<char>(value.Type);
      return;
    // Inside a list this byte would end the list early, so it is refused below.
    case vaNull:
      break;
  }
  ThrowReadError("Value type %d cannot be written", static_cast<int>(value.Type));
}

void WriteFormObject(std::string& out, const TFormObject& object) {
  // Stray bits would spill into the high half of the prefix or be refused by ReadFilerPrefix.
  if (object.Flags & ~AllFilerFlags) ThrowReadError("Invalid filer flags %d", object.Flags);
  // A class name of 240 bytes or more starts with a length byte that reads as a prefix, so
  // such an object always gets one (flags 0 when it has none).
  if (object.Flags != 0 || object.ClassName.size() >= 0xF0) out += static_cast<char>(0xF0 | object.Flags);
  // Follows the prefix directly, which is certain to have been written because the flags are not
  // zero here.
  if (object.Flags & ffChildPos) WriteInteger(out, object.ChildPos, vaInt8);
  WriteShortString(out, object.ClassName, "Class name");
  WriteShortString(out, object.Name, "Object name");
  WritePropertyList(out, object.Properties);
  for (const TFormObject& child : object.Children) WriteFormObject(out, child);
  out += static_cast<char>(vaNull);
}

TFormResult<std::string> WriteFormBinary(const TFormObject& root) {
  return CatchFormErrors<std::string>([&] {
    // The buffer is local, so an error halfway through leaves the caller with no partial stream.
    std::string out(FilerSignature);
    WriteFormObject(out, root);
    return out;
  });
}
