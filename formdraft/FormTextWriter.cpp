// The text form's writer. The layout is described in docs/FORMTEXT.md; every value it writes
// reads back as the same binary value, except where the format has no way to tell two apart
// (the integer width, wide strings that fit in bytes, and the like: see there).
#include <optional>

#include "FloatText.h"
#include "FormBinary.h"
#include "FormText.h"
#include "FormTextNames.h"
#include "Unicode.h"

namespace {

constexpr size_t StringSegmentLength = 64;  // long strings go on several lines joined by +
constexpr size_t BinaryBytesPerLine = 32;

bool IsIdentifier(std::string_view name) {
  if (name.empty() || !IsIdentStart(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name)
    if (!IsIdentChar(c)) return false;
  return true;
}

bool IsDottedIdentifier(std::string_view name) {
  for (size_t start = 0;;) {
    const size_t dot = name.find('.', start);
    if (!IsIdentifier(name.substr(start, dot == std::string_view::npos ? dot : dot - start))) return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// A set element written as a number must read back as one: at most 18 digits always fit.
bool IsSmallNumber(std::string_view name) {
  return !name.empty() && name.size() <= 18 && name.find_first_not_of("0123456789") == std::string_view::npos;
}

// Words that cannot stand where a property name would: end closes an object or an item, and
// in an object (not in a collection item) object, inherited and inline start a child.
bool IsReservedInPropertyPlace(std::string_view name, bool inItem) {
  name = name.substr(0, name.find('.'));  // the parser decides on the first part alone
  if (SameKeyword(name, "end")) return true;
  return !inItem && (SameKeyword(name, "object") || SameKeyword(name, "inherited") || SameKeyword(name, "inline"));
}

class TTextWriter {
public:
  std::string Take() { return std::move(FOut); }
  void Object(const TFormObject& object, int level);

private:
  void Indent(int level) { FOut.append(static_cast<size_t>(level) * 2, ' '); }
  void Properties(const std::vector<TFormProperty>& properties, int level, bool inItem);
  void Value(const TValue& value, int level);
  void Codes(const std::u32string& codes, int level);
  void Float(const TValue& value);
  void Set(const std::vector<std::string>& names);
  void List(const std::vector<TValue>& values, int level);
  void Collection(const std::vector<TCollectionItemValue>& items, int level);
  void Binary(const std::string& bytes, int level);

  std::string FOut;
};

void TTextWriter::Object(const TFormObject& object, int level) {
  if (!IsIdentifier(object.ClassName)) ThrowReadError("Class name \"%s\" is not an identifier", object.ClassName.c_str());
  if (!object.Name.empty() && !IsIdentifier(object.Name))
    ThrowReadError("Object name \"%s\" is not an identifier", object.Name.c_str());
  Indent(level);
  // The text has one keyword: an object both inherited and inline is written as inherited.
  FOut += (object.Flags & ffInherited) ? "inherited " : (object.Flags & ffInline) ? "inline " : "object ";
  if (!object.Name.empty()) FOut += object.Name + ": ";
  FOut += object.ClassName;
  if (object.Flags & ffChildPos) FOut += " [" + std::to_string(object.ChildPos) + "]";
  FOut += '\n';
  Properties(object.Properties, level + 1, false);
  for (const TFormObject& child : object.Children) Object(child, level + 1);
  Indent(level);
  FOut += "end\n";
}

void TTextWriter::Properties(const std::vector<TFormProperty>& properties, int level, bool inItem) {
  for (const TFormProperty& property : properties) {
    if (!IsDottedIdentifier(property.Name) || IsReservedInPropertyPlace(property.Name, inItem))
      ThrowReadError("Property name \"%s\" cannot be written as text", property.Name.c_str());
    Indent(level);
    FOut += property.Name + " = ";
    Value(property.Value, level);
    FOut += '\n';
  }
}

std::u32string CodesOfBytes(const std::string& bytes) {
  std::u32string codes;
  for (unsigned char byte : bytes) codes += static_cast<char32_t>(byte);
  return codes;
}

std::u32string CodesOfUnits(const std::u16string& units) {
  return std::u32string(units.begin(), units.end());  // surrogates stay units, so they read back
}

void TTextWriter::Value(const TValue& value, int level) {
  switch (value.Type) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      FOut += std::to_string(value.Int);
      return;
    case vaExtended:
    case vaSingle:
    case vaDouble:
    case vaDate:
    case vaCurrency:
      return Float(value);
    case vaString:
    case vaLString:
      return Codes(CodesOfBytes(value.Bytes), level);
    case vaWString:
      return Codes(CodesOfUnits(value.Wide), level);
    case vaUTF8String: {
      std::optional<std::u32string> decoded = DecodeUtf8(value.Bytes);
      return Codes(decoded ? *decoded : CodesOfBytes(value.Bytes), level);
    }
    case vaIdent:
      if (!IsDottedIdentifier(value.Bytes))
        ThrowReadError("Identifier \"%s\" cannot be written as text", value.Bytes.c_str());
      FOut += value.Bytes;
      return;
    case vaFalse:
      FOut += "False";
      return;
    case vaTrue:
      FOut += "True";
      return;
    case vaNil:
      FOut += "nil";
      return;
    case vaSet:
      return Set(value.Names);
    case vaList:
      return List(value.List, level);
    case vaCollection:
      return Collection(value.Items, level);
    case vaBinary:
      return Binary(value.Bytes, level);
    case vaNull:
      break;
  }
  ThrowReadError("Value type %d cannot be written as text", static_cast<int>(value.Type));
}

void TTextWriter::Float(const TValue& value) {
  if (value.Type == vaCurrency) {
    FOut += FormatCurrencyText(value.Int) + "c";
    return;
  }
  std::optional<std::string> text = FormatFloatText(value.Float, value.Type);
  if (!text) ThrowReadError("A floating-point value that is infinite or not a number has no text form");
  FOut += *text;
  if (value.Type == vaSingle) FOut += 's';
  if (value.Type == vaDate) FOut += 'd';
}

// Printable ASCII inside quotes, everything else as #code; segments of about 64 characters,
// continued on the next line, one level deeper, after " +".
void TTextWriter::Codes(const std::u32string& codes, int level) {
  if (codes.empty()) {
    FOut += "''";
    return;
  }
  std::string segment;
  bool quoted = false;
  auto flush = [&](bool last) {
    if (quoted) segment += '\'';
    quoted = false;
    FOut += segment;
    segment.clear();
    if (!last) {
      FOut += " +\n";
      Indent(level + 1);
    }
  };
  for (char32_t code : codes) {
    if (segment.size() >= StringSegmentLength) flush(false);
    const bool printable = code >= 0x20 && code < 0x7F;
    if (printable != quoted) segment += '\'';
    quoted = printable;
    if (printable) {
      segment += static_cast<char>(code);
      if (code == '\'') segment += '\'';
    } else {
      segment += "#" + std::to_string(static_cast<unsigned long>(code));
    }
  }
  flush(true);
}

void TTextWriter::Set(const std::vector<std::string>& names) {
  FOut += '[';
  for (size_t i = 0; i < names.size(); ++i) {
    if (!IsIdentifier(names[i]) && !IsSmallNumber(names[i]))
      ThrowReadError("Set element \"%s\" cannot be written as text", names[i].c_str());
    FOut += (i ? ", " : "") + names[i];
  }
  FOut += ']';
}

void TTextWriter::List(const std::vector<TValue>& values, int level) {
  FOut += '(';
  for (const TValue& element : values) {
    FOut += '\n';
    Indent(level + 1);
    Value(element, level + 1);
  }
  FOut += ')';
}

void TTextWriter::Collection(const std::vector<TCollectionItemValue>& items, int level) {
  FOut += '<';
  for (const TCollectionItemValue& item : items) {
    FOut += '\n';
    Indent(level + 1);
    FOut += "item";
    if (item.OrderIndex) FOut += " [" + std::to_string(*item.OrderIndex) + "]";
    FOut += '\n';
    Properties(item.Properties, level + 2, true);
    Indent(level + 1);
    FOut += "end";
  }
  FOut += '>';
}

void TTextWriter::Binary(const std::string& bytes, int level) {
  static const char digits[] = "0123456789ABCDEF";
  FOut += '{';
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % BinaryBytesPerLine == 0) {
      FOut += '\n';
      Indent(level + 1);
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    FOut += digits[byte >> 4];
    FOut += digits[byte & 15];
  }
  FOut += '}';
}

}  // namespace

TFormResult<std::string> WriteFormText(const TFormObject& root) {
  return CatchFormErrors<std::string>([&] {
    TTextWriter writer;
    writer.Object(root, 0);
    return writer.Take();
  });
}
