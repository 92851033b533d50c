// The text form's parser: a tokenizer and a recursive descent over objects and values.
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "BinaryInput.h"
#include "FloatText.h"
#include "FormBinary.h"
#include "FormText.h"
#include "FormTextNames.h"
#include "Unicode.h"

namespace {

// Integer covers decimal and $hex numbers, Float a number with a point, an exponent or a suffix,
// and Binary a whole block in braces. Keywords come as Ident; the parser tells them by their text
// and place, so an object may still be named End.
enum class TTokenKind { End, Symbol, Ident, Integer, Float, String, Binary };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  std::string Text;           // identifier, symbol, number without suffix, binary bytes
  std::u32string Codes;       // a string's character codes (raw bytes count as their value)
  std::int64_t Integer = 0;
  char Suffix = 0;            // s, c or d after a float, lower case
  int Line = 1;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The digit's value, 0 to 15, or -1 for any other character. HexNumber takes -1 as the end of the
// number, Binary as an error.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Cuts the text into tokens on demand, with FPos moving forward only. FText is a view, so the text
// must outlive the tokenizer. Peek gives a zero character past the end, which is no digit, quote
// or sign, so loops built on it stop there without an end check of their own.
class TTokenizer {
public:
  explicit TTokenizer(std::string_view text) : FText(text) {
    // The mark must go before the first token: its bytes are above 127, count as letters and would
    // become part of an identifier.
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
  }

  TToken Next();
  int Line() const { return FLine; }

  [[noreturn]] void Fail(int line, const std::string& what) const {
    ThrowFormError(TFormErrorKind::ParserError, what, line);
  }

private:
  bool AtEnd() const { return FPos >= FText.size(); }
  char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }
  void SkipBlanks();
  TToken Identifier();
  TToken Number();
  TToken HexNumber();
  TToken String();
  void QuotedPart(std::u32string& codes);
  void CodePart(std::u32string& codes);
  TToken Binary();
  void EndOfNumber();

  std::string_view FText;
  size_t FPos = 0;
  int FLine = 1;
};

// A zero byte is not a blank, so Next reports it as an invalid character. The unsigned cast
// matters where char is signed: bytes above 127 would be negative there and pass as blanks. Lines
// are counted here alone, which is enough because strings may not cross a line end and Binary
// skips its blanks through this method.
void TTokenizer::SkipBlanks() {
  while (!AtEnd() && FText[FPos] != '\0' && static_cast<unsigned char>(FText[FPos]) <= ' ') {
    if (FText[FPos] == '\n') ++FLine;
    ++FPos;
  }
}

TToken TTokenizer::Next() {
  SkipBlanks();
  if (AtEnd()) return TToken{TTokenKind::End, "", {}, 0, 0, FLine};
  const char c = Peek();
  if (IsIdentStart(static_cast<unsigned char>(c))) return Identifier();
  // A minus belongs to the number and needs a digit right behind it; a lone minus falls through to
  // the error at the end.
  if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) return Number();
  if (c == '$') return HexNumber();
  if (c == '\'' || c == '#') return String();
  if (c == '{') return Binary();
  static const std::string_view symbols = "=:.,[]()<>+";
  if (symbols.find(c) != std::string_view::npos) {
    ++FPos;
    return TToken{TTokenKind::Symbol, std::string(1, c), {}, 0, 0, FLine};
  }
  Fail(FLine, StringPrintf("Invalid character #%d", static_cast<unsigned char>(c)));
}

TToken TTokenizer::Identifier() {
  const size_t start = FPos;
  while (!AtEnd() && IsIdentChar(static_cast<unsigned char>(FText[FPos]))) ++FPos;
  return TToken{TTokenKind::Ident, std::string(FText.substr(start, FPos - start)), {}, 0, 0, FLine};
}

// A number may not run straight into a name: 5px is an error, not 5 and px.
void TTokenizer::EndOfNumber() {
  // A point is refused too, so 1.2.3 fails after 1.2 instead of giving a float and stray symbols.
  if (!AtEnd() && (IsIdentChar(static_cast<unsigned char>(Peek())) || Peek() == '.'))
    Fail(FLine, "Invalid number");
}

TToken TTokenizer::Number() {
  TToken token{TTokenKind::Integer, "", {}, 0, 0, FLine};
  const size_t start = FPos;
  if (Peek() == '-') ++FPos;
  while (IsDigit(Peek())) ++FPos;
  bool isFloat = false;
  if (Peek() == '.') {
    isFloat = true;
    ++FPos;
    while (IsDigit(Peek())) ++FPos;
  }
  // An e starts an exponent only when a digit follows, with or without a sign between. In 2e the
  // number ends at 2, and EndOfNumber then rejects the e.
  if ((Peek() == 'e' || Peek() == 'E') &&
      (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
    isFloat = true;
    // Skips the e and the sign or first digit after it; the loop takes the remaining digits, if
    // there are more.
    FPos += 2;
    while (IsDigit(Peek())) ++FPos;
  }
  token.Text = std::string(FText.substr(start, FPos - start));
  // Setting bit 0x20 turns an upper-case letter into lower case, so 5C and 5c are the same. A
  // suffix makes the number a float even without a point.
  const char suffix = static_cast<char>(Peek() | 0x20);
  if (suffix == 's' || suffix == 'c' || suffix == 'd') {
    token.Suffix = suffix;
    isFloat = true;
    ++FPos;
  }
  EndOfNumber();
  if (isFloat) {
    // Only the text is kept: the type it is to be read in depends on the suffix, and the parser's
    // Float converts it.
    token.Kind = TTokenKind::Float;
    return token;
  }
  const bool negative = token.Text[0] == '-';
  std::uint64_t magnitude = 0;
  const char* first = token.Text.data() + (negative ? 1 : 0);
  const auto result = std::from_chars(first, token.Text.data() + token.Text.size(), magnitude);
  // The negative side reaches one further: -9223372036854775808 is accepted, 9223372036854775808
  // is not. The digits are read without their sign because that lowest value has no positive
  // counterpart in 64 signed bits.
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  if (result.ec != std::errc() || magnitude > limit) Fail(FLine, "Integer " + token.Text + " out of range");
  // The negation is done in unsigned arithmetic, where it wraps. Negating a signed value would
  // overflow for the lowest number.
  token.Integer = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return token;
}

// $hex: up to 16 digits, taken as the 64-bit pattern ($FFFFFFFFFFFFFFFF is -1).
TToken TTokenizer::HexNumber() {
  TToken token{TTokenKind::Integer, "", {}, 0, 0, FLine};
  ++FPos;
  const size_t start = FPos;
  std::uint64_t bits = 0;
  int significant = 0;
  for (int digit; (digit = HexDigit(Peek())) >= 0; ++FPos) {
    // Leading zeros do not count towards the limit of 16 digits: seventeen digits that are sixteen
    // zeros and a 1 still give 1. Without the count, further digits would push the upper bits out
    // unnoticed.
    if (bits != 0 || digit != 0) ++significant;
    bits = (bits << 4) | static_cast<unsigned>(digit);
  }
  if (FPos == start) Fail(FLine, "Hexadecimal digits expected after $");
  if (significant > 16) Fail(FLine, "Hexadecimal number out of range");
  EndOfNumber();
  token.Text = "$" + std::string(FText.substr(start, FPos - start));
  token.Integer = static_cast<std::int64_t>(bits);
  return token;
}

// Adds one code per byte, so a letter of two UTF-8 bytes gives two codes below 256. Two quotes in
// a row stand for one: 'it''s' yields it's. A line end before the closing quote is an error, which
// keeps a forgotten quote from swallowing the lines below.
void TTokenizer::QuotedPart(std::u32string& codes) {
  ++FPos;
  for (;;) {
    if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(FLine, "Unterminated string");
    const char c = FText[FPos++];
    if (c == '\'') {
      if (Peek() != '\'') return;
      ++FPos;
    }
    codes += static_cast<char32_t>(static_cast<unsigned char>(c));
  }
}

void TTokenizer::CodePart(std::u32string& codes) {
  ++FPos;
  if (!IsDigit(Peek())) Fail(FLine, "Character code expected after #");
  std::uint32_t code = 0;
  while (IsDigit(Peek())) {
    code = code * 10 + static_cast<std::uint32_t>(FText[FPos++] - '0');
    // Tested after each digit, so the value is at most ten times the limit plus nine before the
    // next test and cannot overflow 32 bits.
    if (code > 0x10FFFF) Fail(FLine, "Character code out of range");
  }
  codes += static_cast<char32_t>(code);
}

// Quoted parts and #codes written next to each other make one string: 'a'#13#10'b'.
TToken TTokenizer::String() {
  TToken token{TTokenKind::String, "", {}, 0, 0, FLine};
  while (Peek() == '\'' || Peek() == '#') {
    if (Peek() == '\'')
      QuotedPart(token.Codes);
    else
      CodePart(token.Codes);
  }
  return token;
}

TToken TTokenizer::Binary() {
  TToken token{TTokenKind::Binary, "", {}, 0, 0, FLine};
  ++FPos;
  int pending = -1;  // the high nibble read so far
  for (;;) {
    SkipBlanks();
    // Reports the line of the opening brace, as the end of the text says nothing about which block
    // was left open.
    if (AtEnd()) Fail(token.Line, "Unterminated binary data");
    const char c = FText[FPos++];
    if (c == '}') break;
    const int digit = HexDigit(c);
    if (digit < 0) Fail(FLine, "Invalid character in binary data");
    if (pending < 0) {
      pending = digit;
      continue;
    }
    // FPos is already behind the low digit, so FPos - 2 is the character before it. A blank there
    // means the pair was split: {0A FF} passes, {0 A} does not.
    if (FPos >= 2 && static_cast<unsigned char>(FText[FPos - 2]) <= ' ')
      Fail(FLine, "Blank inside a byte of binary data");
    token.Text += static_cast<char>((pending << 4) | digit);
    pending = -1;
  }
  if (pending >= 0) Fail(FLine, "Odd number of digits in binary data");
  return token;
}

// Recursive descent with one token of lookahead. FToken is the next token not yet consumed; each
// parsing method begins on the first token of its construct and leaves FToken on the one behind
// its last. A new method has to keep to this, or its caller will skip or reread a token. Errors
// are thrown, and ReadFormText turns them into a result.
class TTextParser {
public:
  TTextParser(std::string_view text, TFormTextBounds bounds) : FTokens(text), FBounds(bounds) { Advance(); }
  TFormObject Root() { return Object(); }

private:
  void Advance() { FToken = FTokens.Next(); }
  bool IsSymbol(char c) const { return FToken.Kind == TTokenKind::Symbol && FToken.Text[0] == c; }
  bool IsKeyword(std::string_view keyword) const {
    return FToken.Kind == TTokenKind::Ident && SameKeyword(FToken.Text, keyword);
  }
  bool IsObjectStart() const { return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"); }
  [[noreturn]] void Expected(const std::string& what) const;
  void ExpectSymbol(char c);
  std::string Identifier();
  std::string DottedIdentifier();
  std::int32_t BracketedInteger();

  TFormObject Object();
  void Property(std::vector<TFormProperty>& properties);
  TValue Value();
  TValue Float();
  TValue StringValue();
  TValue Set();
  TValue List();
  TValue Collection();

  // One level of nesting, with the binary reader's limit.
  class TLevel {
  public:
    // Each level is a recursive call, so the limit also bounds the use of the call stack. The test
    // comes before the increment because a constructor that throws gets no destructor call, and
    // FDepth would stay one too high.
    explicit TLevel(TTextParser& parser) : FParser(parser) {
      if (FParser.FDepth >= TBinaryInput::MaxNesting)
        FParser.FTokens.Fail(FParser.FToken.Line, StringPrintf("Objects, lists and collections nested deeper than %d levels", TBinaryInput::MaxNesting));
      ++FParser.FDepth;
    }
    ~TLevel() { --FParser.FDepth; }

  private:
    TTextParser& FParser;
  };

  TTokenizer FTokens;
  TToken FToken;
  TFormTextBounds FBounds;
  size_t FObjects = 0;  // below the root, so far
  int FDepth = 0;
};

std::string Describe(const TToken& token) {
  switch (token.Kind) {
    case TTokenKind::End:
      return "end of text";
    case TTokenKind::Symbol:
      return "'" + token.Text + "'";
    case TTokenKind::Ident:
      return "'" + token.Text + "'";
    case TTokenKind::Integer:
    case TTokenKind::Float:
      return "number";
    case TTokenKind::String:
      return "string";
    case TTokenKind::Binary:
      return "binary data";
  }
  return "?";
}

// The line is that of the token found, not of the one before it, so a missing end shows up where
// the parser first meets something it cannot accept.
void TTextParser::Expected(const std::string& what) const {
  FTokens.Fail(FToken.Line, what + " expected but " + Describe(FToken) + " found");
}

void TTextParser::ExpectSymbol(char c) {
  if (!IsSymbol(c)) Expected(std::string("'") + c + "'");
  Advance();
}

std::string TTextParser::Identifier() {
  if (FToken.Kind != TTokenKind::Ident) Expected("Identifier");
  std::string name = FToken.Text;
  Advance();
  return name;
}

// Font.Name becomes a single name. Blanks around the points are lost, as the tokenizer has already
// skipped them.
std::string TTextParser::DottedIdentifier() {
  std::string name = Identifier();
  while (IsSymbol('.')) {
    Advance();
    name += "." + Identifier();
  }
  return name;
}

std::int32_t TTextParser::BracketedInteger() {
  ExpectSymbol('[');
  if (FToken.Kind != TTokenKind::Integer) Expected("Integer");
  // The token holds 64 bits, so the range has to be tested before the value is narrowed to 32.
  if (FToken.Integer < std::numeric_limits<std::int32_t>::min() || FToken.Integer > std::numeric_limits<std::int32_t>::max())
    FTokens.Fail(FToken.Line, "Index out of range");
  const auto index = static_cast<std::int32_t>(FToken.Integer);
  Advance();
  ExpectSymbol(']');
  return index;
}

TFormObject TTextParser::Object() {
  TLevel level(*this);
  TFormObject object;
  if (IsKeyword("inherited"))
    object.Flags = ffInherited;
  else if (IsKeyword("inline"))
    object.Flags = ffInline;
  else if (!IsKeyword("object"))
    Expected("'object'");
  Advance();
  object.ClassName = Identifier();
  // The first identifier is the name or the class, and only the colon tells which. With "Button1:
  // TButton" Button1 moves to Name and TButton is read as the class; with "TButton" alone Name
  // stays empty.
  if (IsSymbol(':')) {
    Advance();
    object.Name = std::move(object.ClassName);
    object.ClassName = Identifier();
  }
  if (IsSymbol('[')) {
    object.ChildPos = BracketedInteger();
    // The flag records that a position was written, so [0] remains distinct from no position at
    // all.
    object.Flags |= ffChildPos;
  }
  // At the end of the text no branch accepts the token, so a missing end gives an error and not an
  // endless loop.
  while (!IsKeyword("end")) {
    if (IsObjectStart()) {
      // Counted before the child is parsed, so a parent comes before its own children. With a
      // bound of 2 and a root holding A, which contains B, and then C, A and B get the counts 0
      // and 1 and stay; C gets 2 and is dropped. A dropped object is counted too, so nothing after
      // it is kept.
      const bool keep = FObjects++ < FBounds.MaxObjects;
      TFormObject child = Object();
      if (keep) object.Children.push_back(std::move(child));
    }
    else if (!object.Children.empty())
      Expected("'object' or 'end'");  // properties come before children
    else
      Property(object.Properties);
  }
  Advance();
  return object;
}

// Serves objects and collection items alike. The value is parsed before the bound is looked at,
// because its tokens must be consumed in either case. A name that occurs twice gives two entries,
// in the order written.
void TTextParser::Property(std::vector<TFormProperty>& properties) {
  if (FToken.Kind != TTokenKind::Ident) Expected("Property name");
  TFormProperty property;
  property.Name = DottedIdentifier();
  ExpectSymbol('=');
  property.Value = Value();
  if (properties.size() < FBounds.MaxProperties) properties.push_back(std::move(property));
}

TValue TTextParser::Value() {
  switch (FToken.Kind) {
    case TTokenKind::Integer: {
      TValue value = TValue::Integer(FToken.Integer);
      Advance();
      return value;
    }
    case TTokenKind::Float:
      return Float();
    case TTokenKind::String:
      return StringValue();
    case TTokenKind::Binary: {
      TValue value = TValue::Of(vaBinary);
      // The token's text may be moved out because Advance replaces FToken right after.
      value.Bytes = std::move(FToken.Text);
      Advance();
      return value;
    }
    case TTokenKind::Ident: {
      // True, False and nil alone; as the first part of a dotted name they are identifiers.
      std::string name = DottedIdentifier();
      if (SameKeyword(name, "true")) return TValue::Of(vaTrue);
      if (SameKeyword(name, "false")) return TValue::Of(vaFalse);
      if (SameKeyword(name, "nil")) return TValue::Of(vaNil);
      return TValue::Ident(std::move(name));
    }
    case TTokenKind::Symbol:
      if (IsSymbol('[')) return Set();
      if (IsSymbol('(')) return List();
      if (IsSymbol('<')) return Collection();
      break;
    case TTokenKind::End:
      break;
  }
  Expected("Value");
}

TValue TTextParser::Float() {
  // A float without a suffix is extended: 1.5 gives vaExtended, 1.5s gives vaSingle.
  const TValueType type = FToken.Suffix == 's'   ? vaSingle
                          : FToken.Suffix == 'c' ? vaCurrency
                          : FToken.Suffix == 'd' ? vaDate
                                                 : vaExtended;
  TValue value = TValue::Of(type);
  // Currency is stored as a scaled integer in Int, the other types as a number in Float. Both are
  // parsed from the token's text, so a currency value does not pass through the Float field.
  if (type == vaCurrency) {
    std::optional<std::int64_t> scaled = ParseCurrencyText(FToken.Text);
    if (!scaled) FTokens.Fail(FToken.Line, "Currency value " + FToken.Text + " out of range");
    value.Int = *scaled;
  } else {
    std::optional<long double> number = ParseFloatText(FToken.Text, type);
    if (!number) FTokens.Fail(FToken.Line, "Floating-point value " + FToken.Text + " out of range");
    value.Float = *number;
  }
  Advance();
  return value;
}

// String tokens joined by +, across lines. All codes below 256: a byte string of those bytes;
// any code above: a wide string, where raw bytes and codes alike become UTF-16 units.
TValue TTextParser::StringValue() {
  std::u32string codes = std::move(FToken.Codes);
  Advance();
  while (IsSymbol('+')) {
    Advance();
    if (FToken.Kind != TTokenKind::String) Expected("String");
    codes += FToken.Codes;
    Advance();
  }
  bool wide = false;
  // One code above 255 makes the whole string wide: 'a'#8364 gives the units 0061 and 20AC, while
  // 'a'#233 stays a byte string of 61 and E9. An empty string has no codes and so becomes an empty
  // byte string.
  for (char32_t code : codes) wide = wide || code > 0xFF;
  if (!wide) {
    std::string bytes(codes.size(), '\0');
    for (size_t i = 0; i < codes.size(); ++i) bytes[i] = static_cast<char>(codes[i]);
    return TValue::ByteString(std::move(bytes));
  }
  std::u16string units;
  for (char32_t code : codes) AppendUtf16(units, code);
  return TValue::WideString(std::move(units));
}

TValue TTextParser::Set() {
  TValue value = TValue::Of(vaSet);
  Advance();
  while (!IsSymbol(']')) {
    // Names is empty only before the first element, so each later one needs a comma in front. [a,
    // b] passes; [a b] fails for want of the comma and [a,] because a name must follow it.
    if (!value.Names.empty()) ExpectSymbol(',');
    // The token's text still shows how the number was written. A negative or $hex number goes to
    // Identifier instead, which rejects it.
    if (FToken.Kind == TTokenKind::Integer && FToken.Text[0] != '-' && FToken.Text[0] != '$') {
      value.Names.push_back(FToken.Text);  // a set of small integers names its elements by number
      Advance();
    } else {
      value.Names.push_back(Identifier());
    }
  }
  Advance();
  return value;
}

// Items follow each other without commas; a comma would reach Value and be refused. Strings
// therefore join only through a plus sign: ('a' 'b') has two items, ('a' + 'b') has one. Items may
// be of different types and may be lists themselves.
TValue TTextParser::List() {
  TLevel level(*this);
  TValue value = TValue::Of(vaList);
  Advance();
  while (!IsSymbol(')')) {
    TValue item = Value();
    if (value.List.size() < FBounds.MaxListItems) value.List.push_back(std::move(item));
  }
  Advance();
  return value;
}

// Each item runs from the word item to its own end, with an optional index in brackets, and >
// closes the collection. Since a property's value may be another collection, the recursion passes
// through Property and Value back to here, one TLevel at a time.
TValue TTextParser::Collection() {
  TLevel level(*this);
  TValue value = TValue::Of(vaCollection);
  Advance();
  while (!IsSymbol('>')) {
    if (!IsKeyword("item")) Expected("'item'");
    Advance();
    TCollectionItemValue item;
    if (IsSymbol('[')) item.OrderIndex = BracketedInteger();
    while (!IsKeyword("end")) Property(item.Properties);
    Advance();
    // The bound is applied after the item's end has been consumed, so a dropped item leaves the
    // parser at the same place as a kept one.
    if (value.Items.size() < FBounds.MaxListItems) value.Items.push_back(std::move(item));
  }
  Advance();
  return value;
}

}  // namespace

TFormResult<TFormObject> ReadFormText(std::string_view text, TFormTextBounds bounds) {
  // The parser is built inside the guarded call because its constructor already reads the first
  // token and can throw. An empty text fails with "'object' expected but end of text found".
  return CatchFormErrors<TFormObject>([&] { return TTextParser(text, bounds).Root(); });
}
