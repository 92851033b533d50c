// Conversions between text, binary and resource forms, checked against the bytes of an
// independent converter (fixtures/*.bin, *.res) and by round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FormBinary.h"
#include "FormConvert.h"
#include "FormTestUtil.h"
#include "FormText.h"
#include "ResHeader.h"
#include "StreamFormat.h"

namespace {

// On failure it records a non-fatal failure with the text and the parser's message, then returns
// an empty string. The calling test runs on, so a table loop still checks its remaining rows.
std::string Convert(const std::string& text) {
  TFormResult<std::string> binary = ObjectTextToBinary(text);
  EXPECT_TRUE(binary.Ok()) << text << "\n" << (binary.Ok() ? "" : binary.Error().Message);
  return binary.Ok() ? binary.Value() : std::string();
}

// The reverse of Convert, with the same handling of failure: the error is reported here and the
// caller gets an empty string. Nested calls such as Convert(ToText(binary)) may therefore report
// one fault twice, because the empty text then fails to parse as well.
std::string ToText(const std::string& binary) {
  TFormResult<std::string> text = ObjectBinaryToText(binary);
  EXPECT_TRUE(text.Ok()) << (text.Ok() ? "" : text.Error().Message);
  return text.Ok() ? text.Value() : std::string();
}

// The parameter is the base name of a fixture; the tests add .txt, .bin and .res to get the same
// form in its three representations.
class OracleFixture : public testing::TestWithParam<const char*> {};

TEST_P(OracleFixture, TextConvertsToTheOraclesBytes) {
  const std::string name = GetParam();
  const std::string text = ReadFixture(name + ".txt");
  const std::string binary = ReadFixture(name + ".bin");
  const std::string resource = ReadFixture(name + ".res");
  // An empty fixture would equal the empty string that Convert returns after a failure, so the
  // test stops here first.
  ASSERT_FALSE(binary.empty());
  EXPECT_EQ(ToHex(Convert(text)), ToHex(binary));

  // The format is an output of the call. It starts as unknown so that the check below proves it
  // was set, and the second call must then change it from sofText to sofBinary.
  TStreamOriginalFormat format = sofUnknown;
  TFormResult<std::string> fromText = ObjectTextToResource(text, format);
  ASSERT_TRUE(fromText.Ok());
  EXPECT_EQ(format, sofText);
  EXPECT_EQ(ToHex(fromText.Value()), ToHex(resource));
  // Binary input is accepted here too, and must give the same resource as the text did.
  TFormResult<std::string> fromBinary = ObjectTextToResource(binary, format);
  ASSERT_TRUE(fromBinary.Ok());
  EXPECT_EQ(format, sofBinary);
  EXPECT_EQ(fromBinary.Value(), resource);
}

// The resource goes through ReadFormBinary like the plain binary, so that reader has to step over
// the resource header by itself. Comparing object trees rather than bytes shows that nothing of
// the header or the source representation remains in the result.
TEST_P(OracleFixture, BinaryTextAndResourceReadAlike) {
  const std::string name = GetParam();
  TFormResult<TFormObject> fromText = ReadFormText(ReadFixture(name + ".txt"));
  TFormResult<TFormObject> fromBinary = ReadFormBinary(ReadFixture(name + ".bin"));
  TFormResult<TFormObject> fromResource = ReadFormBinary(ReadFixture(name + ".res"));
  ASSERT_TRUE(fromText.Ok() && fromBinary.Ok() && fromResource.Ok());
  EXPECT_TRUE(fromText.Value() == fromBinary.Value());
  EXPECT_TRUE(fromResource.Value() == fromBinary.Value());
}

// Both round trips end at the plain binary: text has no place for the resource header, so a form
// read from .res comes back without it.
TEST_P(OracleFixture, BinaryToTextToBinaryKeepsTheBytes) {
  const std::string name = GetParam();
  const std::string binary = ReadFixture(name + ".bin");
  EXPECT_EQ(ToHex(Convert(ToText(binary))), ToHex(binary));
  EXPECT_EQ(ToHex(Convert(ToText(ReadFixture(name + ".res")))), ToHex(binary));
}

// Each name needs all three files, .txt, .bin and .res.
INSTANTIATE_TEST_SUITE_P(Fixtures, OracleFixture, testing::Values("form", "values", "prefixes"));

// Value texts that the oracle cannot check (IDE-only forms), with the bytes they must give.
struct TValueCase {
  // Only the value; OnePropertyForm puts it after "P = " in a small form.
  const char* Text;
  // The value from its type byte on. OnePropertyBinary supplies the signature, class, names and
  // terminators around it.
  const char* Hex;
};

// Numbers and lengths are stored low byte first. 12.5c is 125000, hex 1E848, hence 48 E8 01 after
// the type byte. 0.00015c is 1.5 units and rounds to the even 2. A wide string's length counts
// UTF-16 units, not characters, so the single code #128512 has length 2. An item's order index
// comes before the 01 that opens its properties and is an integer value of its own: 3 takes 02 03,
// while 70000 needs the four-byte form.
const TValueCase IdeValueCases[] = {
    {"1.5s", "0F 00 00 C0 3F"},                          // vaSingle
    {"2s", "0F 00 00 00 40"},
    {"12.5c", "10 48 E8 01 00 00 00 00 00"},             // vaCurrency, times 10000
    {"-0.00005c", "10 00 00 00 00 00 00 00 00"},         // half a unit rounds to even
    {"0.00015c", "10 02 00 00 00 00 00 00 00"},
    {"922337203685477.5807c", "10 FF FF FF FF FF FF FF 7F"},
    {"36526.5d", "11 00 00 00 00 D0 D5 E1 40"},          // vaDate
    {"'caf'#233", "06 04 63 61 66 E9"},                  // a code below 256 keeps a byte string
    {"#128#255", "06 02 80 FF"},
    {"#256", "12 01 00 00 00 00 01"},                    // above 255: wide
    {"#128512", "12 02 00 00 00 3D D8 00 DE"},           // beyond U+FFFF: a surrogate pair
    {"#233 + #8364", "12 02 00 00 00 E9 00 AC 20"},      // one code above 255 makes all wide
    {"<\n item [3]\n end\n item\n end>", "0E 02 03 01 00 01 00 00"},  // order index
    {"<item[70000] Tag = 1 end>", "0E 04 70 11 01 00 01 03 54 61 67 02 01 00 00"},
    {"[1, 2]", "0B 01 31 01 32 00"},
};

TEST(FormText, IdeOnlyValuesGiveTheirBinaryEncoding) {
  for (const TValueCase& c : IdeValueCases) {
    const std::string binary = Convert(OnePropertyForm(c.Text));
    EXPECT_EQ(ToHex(binary), ToHex(OnePropertyBinary(FromHex(c.Hex)))) << c.Text;
    // and back: the text written for it reads as the same bytes
    EXPECT_EQ(ToHex(Convert(ToText(binary))), ToHex(binary)) << c.Text;
  }
}

// Binary values the text has no exact form for: what they become in text and back.
struct TNormalisedCase {
  // The value as the stream holds it, from its type byte on; it may differ from BackHex.
  const char* Hex;
  const char* Text;       // the value as written
  const char* BackHex;    // the value that text reads as
};

// The way back picks the encoding from the text alone: 5 fits one signed byte and becomes 02 05,
// but 128 does not and takes two. The long digits of 0.1 are needed because a double is read back
// as an 80-bit float. Plain 0.1 would give the nearest 80-bit number, with a mantissa ending in
// CCCD, while the double's own value ends in D000.
const TNormalisedCase NormalisedCases[] = {
    {"13 05 00 00 00 00 00 00 00", "5", "02 05"},                 // integer width
    {"04 80 00 00 00", "128", "03 80 00"},
    {"0C 02 00 00 00 68 69", "'hi'", "06 02 68 69"},               // a short vaLString
    {"12 02 00 00 00 68 00 E9 00", "'h'#233", "06 02 68 E9"},      // a wide string of bytes
    {"14 03 00 00 00 E2 82 AC", "#8364", "12 01 00 00 00 AC 20"},  // vaUTF8String, decoded
    {"14 01 00 00 00 FF", "#255", "06 01 FF"},                     // invalid UTF-8: its bytes
    {"15 00 00 00 00 00 00 F8 3F", "1.5", "05 00 00 00 00 00 00 00 C0 FF 3F"},  // vaDouble
    {"15 9A 99 99 99 99 99 B9 3F", "0.10000000000000000555",
     "05 00 D0 CC CC CC CC CC CC FB 3F"},                          // ... keeping its value
    {"07 04 54 52 55 45", "TRUE", "09"},                           // an identifier True
};

// The text must match exactly, and reading it must give BackHex, so a change in how a value is
// normalised shows up in one of the two checks.
TEST(FormText, ValuesWithoutAnExactTextFormKeepTheirValue) {
  for (const TNormalisedCase& c : NormalisedCases) {
    const std::string text = ToText(OnePropertyBinary(FromHex(c.Hex)));
    EXPECT_EQ(text, OnePropertyForm(c.Text)) << c.Hex;
    EXPECT_EQ(ToHex(Convert(text)), ToHex(OnePropertyBinary(FromHex(c.BackHex)))) << c.Hex;
  }
}

// Bytes above 127 come back as the same bytes, not as a wide string.
TEST(FormText, ByteStringsAbove127SurviveTheRoundTrip) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  // The length bytes 00 01 00 00 mean 256, one more than a one-byte length can hold, so the string
  // must come back with the same 0C type. The explicit count of 4 keeps the zero bytes, at the
  // first of which a plain literal would end.
  std::string encoded = "0C " + ToHex(std::string("\x00\x01\x00\x00", 4)) + " " + ToHex(bytes);
  const std::string binary = OnePropertyBinary(FromHex(encoded));
  const std::string text = ToText(binary);
  EXPECT_NE(text.find("#128"), std::string::npos);
  EXPECT_NE(text.find("#255"), std::string::npos);
  EXPECT_NE(text.find(" +\n    "), std::string::npos);  // a long string goes on several lines
  EXPECT_EQ(ToHex(Convert(text)), ToHex(binary));
}

TEST(FormText, FloatsReadBackAsTheSameValue) {
  // Extremes of the 80-bit range, a negative zero and fractions without a finite binary form.
  // 1e-4000L is too small for a double and becomes zero in the narrower properties.
  const long double extendedCases[] = {0.1L, 1.0L / 3, -0.0L, std::numeric_limits<long double>::max(),
                                       std::numeric_limits<long double>::denorm_min(),
                                       std::numeric_limits<long double>::min(), 1e-4000L, 123456789.0L};
  for (long double number : extendedCases) {
    TFormObject root;
    root.ClassName = "TA";
    root.Properties.push_back({"E", TValue::Float80(number)});
    // The largest long double turns into infinity when narrowed, and infinity has no text form, so
    // the single and date properties are left out where the number does not fit.
    if (std::isfinite(static_cast<float>(number)))
      root.Properties.push_back({"S", TValue::Float80(static_cast<float>(number), vaSingle)});
    if (std::isfinite(static_cast<double>(number)))
      root.Properties.push_back({"D", TValue::Float80(static_cast<double>(number), vaDate)});
    TFormResult<std::string> binary = WriteFormBinary(root);
    ASSERT_TRUE(binary.Ok());
    // Comparing bytes also catches a lost sign on -0.0, which compares equal to 0.0 as a number.
    EXPECT_EQ(ToHex(Convert(ToText(binary.Value()))), ToHex(binary.Value())) << static_cast<double>(number);
  }
}

// The text is already in the writer's own layout, so reading and writing it must change nothing.
// It covers doubled quotes, control codes outside the quotes, closing brackets on the last line of
// a list, empty values, an object without a name and a child with a position.
TEST(FormText, WritesTheDocumentedLayout) {
  const std::string text =
      "object Form1: TForm1\n"
      "  Caption = 'It''s'#13#10\n"
      "  Ratio = 0.25\n"
      "  Price = 3.5c\n"
      "  Style = [fsBold, fsItalic]\n"
      "  Lines.Strings = (\n"
      "    'a'\n"
      "    (\n"
      "      1\n"
      "      nil))\n"
      "  Empty = ()\n"
      "  Panels = <\n"
      "    item\n"
      "      Width = 50\n"
      "    end\n"
      "    item [2]\n"
      "      Text = 'x'\n"
      "    end>\n"
      "  None = <>\n"
      "  Data = {\n"
      "    0001FF}\n"
      "  NoData = {}\n"
      "  object TMenuItem\n"
      "  end\n"
      "  inherited Button1: TButton [3]\n"
      "    OnClick = Button1Click\n"
      "  end\n"
      "end\n";
  EXPECT_EQ(ToText(Convert(text)), text);
}

// 100 characters are split into pieces of 63 and 37, the second on a line of its own, indented by
// four spaces.
TEST(FormText, LongStringsAreJoinedWithPlus) {
  const std::string long100(100, 'x');
  const std::string text = ToText(Convert(OnePropertyForm("'" + long100 + "'")));
  EXPECT_EQ(text, "object A: TA\n  P = '" + std::string(63, 'x') + "' +\n    '" + std::string(37, 'x') + "'\nend\n");
}

struct TParserErrorCase {
  const char* Text;
  // Counted from 1, and the line where the parser notices the fault, which may come after the line
  // that caused it.
  int Line;
  // A part of the message; the test searches for it, so the rest of the wording is free.
  const char* Message;
};

const TParserErrorCase ParserErrors[] = {
    {"object A: TA\n  P 1\nend", 2, "'=' expected"},
    {"object A: TA\n  P = 'open\nend", 2, "Unterminated string"},
    {"object A: TA\n  P = {0A1}\nend", 2, "Odd number of digits"},
    {"object A: TA\n  P = {0 A}\nend", 2, "Blank inside a byte"},
    {"object A: TA\n  P = .5\nend", 2, "Value expected"},
    {"object A: TA\n  P = 9223372036854775808\nend", 2, "out of range"},
    {"object A: TA\n  P = $10000000000000000\nend", 2, "out of range"},
    {"object A: TA\n  P = -$10\nend", 2, "Invalid character"},
    {"object A: TA\n  P = #1114112\nend", 2, "Character code out of range"},
    {"object A: TA\n  P = 1E5000\nend", 2, "out of range"},
    {"object A: TA\n  P = 1E400s\nend", 2, "out of range"},
    {"object A: TA\n  P = 1E20c\nend", 2, "Currency value"},
    {"object A: TA\n  P = 5px\nend", 2, "Invalid number"},
    {"object A: TA\n  P = 'a' +\nend", 3, "String expected"},
    {"object A: TA\n  P = [a b]\nend", 2, "',' expected"},
    {"object A: TA\n  P = <thing>\nend", 2, "'item' expected"},
    {"object A: TA\n  object B: TB\n  end\n  P = 1\nend", 4, "'object' or 'end' expected"},
    {"object A: TA\n  P = 1\n", 3, "Property name expected but end of text found"},
    {"object A: TA [x]\nend", 1, "Integer expected"},
    {"object A: 5\nend", 1, "Identifier expected but number found"},
    {"thing A: TA\nend", 1, "'object' expected"},
    {"object A: TA\n  P = 'a' 'b'\nend", 2, "Property name expected but string found"},
    {"object A: TA\n  P = \x7F\nend", 2, "Invalid character #127"},
};

TEST(FormText, SyntaxErrorsGiveTheLineAndWhatWasWrong) {
  for (const TParserErrorCase& c : ParserErrors) {
    TFormResult<std::string> result = ObjectTextToBinary(c.Text);
    ASSERT_FALSE(result.Ok()) << c.Text;
    EXPECT_STREQ(result.Error().ClassName(), "EParserError") << c.Text;
    EXPECT_EQ(result.Error().Line, c.Line) << c.Text;
    EXPECT_NE(result.Error().Message.find(c.Message), std::string::npos) << c.Text << ": " << result.Error().Message;
  }
}

// Keywords are matched without regard to case, and what follows the final END, here the byte 1A,
// is ignored.
TEST(FormText, TextAcceptsByteOrderMarkCrLfAndTrailingText) {
  const std::string plain = Convert("object A: TA\n  P = 1\nend\n");
  EXPECT_EQ(Convert("\xEF\xBB\xBF" "OBJECT A: TA\r\n  P = 1\r\nEND\r\n\x1A"), plain);
}

// These streams can be read as binary, but their text could not be read back as the same value, so
// the conversion has to fail with a read error.
TEST(FormText, WhatTextCannotHoldIsAnErrorNotABadText) {
  const struct {
    const char* Hex;
    const char* Message;
  } cases[] = {
      {"05 00 00 00 00 00 00 00 80 FF 7F", "no text form"},  // infinity
      {"05 00 00 00 00 00 00 00 C0 FF 7F", "no text form"},  // NaN
      {"07 03 61 20 62", "Identifier \"a b\""},
      {"07 00", "Identifier \"\""},
      {"0B 02 61 2C 00", "Set element"},
  };
  for (const auto& c : cases) {
    TFormResult<std::string> text = ObjectBinaryToText(OnePropertyBinary(FromHex(c.Hex)));
    ASSERT_FALSE(text.Ok()) << c.Hex;
    EXPECT_STREQ(text.Error().ClassName(), "EReadError");
    EXPECT_NE(text.Error().Message.find(c.Message), std::string::npos) << text.Error().Message;
  }
  // A property named "end" would close the object when the text is read. The count of 17 keeps the
  // zero bytes, and the literal is split so that the hex escapes do not swallow the following "A"
  // and "e", which are hex digits too.
  const std::string propertyEnd = std::string("TPF0\x02TA\x01" "A\x03" "end\x02\x01\x00\x00", 17);
  EXPECT_FALSE(ObjectBinaryToText(propertyEnd).Ok());
}

// The class name has 245 characters, so its length byte would be F5. Bytes from F0 up at this
// place are read as an object prefix, so the writer must put an F0 without flags in front. Byte 4
// is the first one after the signature.
TEST(FormText, ALongClassNameGetsAPrefixSoItReadsBack) {
  const std::string className = "T" + std::string(244, 'x');
  const std::string binary = Convert("object A: " + className + "\nend\n");
  EXPECT_EQ(static_cast<unsigned char>(binary[4]), 0xF0);
  TFormResult<TFormObject> root = ReadFormBinary(binary);
  ASSERT_TRUE(root.Ok());
  EXPECT_EQ(root.Value().ClassName, className);
  EXPECT_EQ(root.Value().Flags, 0);
}

TEST(StreamFormat, TellsBinaryResourceTextAndUnknown) {
  const struct {
    // A std::string because resource data contain zero bytes, which would cut a C string short.
    std::string Data;
    TStreamOriginalFormat Format;
  } cases[] = {
      {ReadFixture("form.bin"), sofBinary},
      {ReadFixture("form.res"), sofBinary},
      {ReadFixture("form.txt"), sofText},
      {ReadFixture("prefixes.txt"), sofText},
      {"\xEF\xBB\xBF  \r\n\tInLine F: TF\nend", sofText},
      {"objects", sofUnknown},
      {"object", sofUnknown},
      {"<?xml version='1.0'?>", sofUnknown},
      {"", sofUnknown},
      {std::string("\xFF\x0A\x00" "TA\x00\x30\x10\x02\x00\x00\x00" "TP", 14), sofUnknown},  // no signature
      {std::string("\xFF\x0A\x00" "TA\x00\x30\x10\x09\x00\x00\x00" "TPF0", 16), sofUnknown},  // size too big
  };
  // Only the start of the data goes into the failure message, since some rows are whole fixtures.
  for (const auto& c : cases) EXPECT_EQ(TestStreamFormat(c.Data), c.Format) << ToHex(c.Data.substr(0, 20));
}

// The header takes 16 bytes here: 3 for the type, 7 for the name and its end, 2 for the flags and
// 4 for the data size. The name is stored in upper case.
TEST(ResHeader, ReadsWhatItWritesAndRefusesOtherResources) {
  const std::string header = WriteResHeader("TForm1", 4);
  EXPECT_EQ(ToHex(header), "FF 0A 00 54 46 4F 52 4D 31 00 30 10 04 00 00 00");
  // Four bytes must follow, because the reader refuses a header that claims more data than there
  // is.
  TFormResult<TResHeader> read = ReadResHeader(header + "TPF0");
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read.Value().Name, "TFORM1");
  EXPECT_EQ(read.Value().DataSize, 4u);
  EXPECT_EQ(read.Value().HeaderSize, 16u);
  EXPECT_EQ(read.Value().MemoryFlags, 0x1030);

  const std::string bad[] = {
      FromHex("FF 0B 00 41 00 30 10 00 00 00 00"),  // not RT_RCDATA
      FromHex("FF 0A 00 41 42 43"),                 // name without end
      FromHex("FF 0A 00 41 00 30 10 05 00 00 00"),  // more data claimed than follows
      FromHex("FF 0A 00 41 00 30"),                 // cut short
      "TPF0",
  };
  for (const std::string& data : bad) EXPECT_FALSE(ReadResHeader(data).Ok()) << ToHex(data);
}

// The result must not depend on the representation given, so one expected text, made from the
// binary, serves for all three.
TEST(FormToText, AcceptsEveryRepresentation) {
  const std::string expected = ToText(ReadFixture("form.bin"));
  for (const char* name : {"form.bin", "form.res", "form.txt"}) {
    TFormResult<std::string> text = FormToText(ReadFixture(name));
    ASSERT_TRUE(text.Ok()) << name;
    EXPECT_EQ(text.Value(), expected) << name;
  }
  TFormResult<std::string> unknown = FormToText("MZ\x90");
  ASSERT_FALSE(unknown.Ok());
  EXPECT_NE(unknown.Error().Message.find("Invalid stream format"), std::string::npos);
  // Starts with a wrong value, so the last check proves that a failing call still sets the format.
  TStreamOriginalFormat format = sofBinary;
  EXPECT_FALSE(ObjectTextToResource("MZ", format).Ok());
  EXPECT_EQ(format, sofUnknown);
}

}  // namespace

// Bounded reading keeps the first items, properties and objects and still checks the rest.
TEST(FormText, BoundsKeepTheFirstOfEach) {
  const std::string text =
      "object Form1: TForm1\n  Tag = 1\n  Tag = 2\n  Tag = 3\n"
      "  Items = (\n    'a'\n    'b'\n    'c')\n"
      "  Panels = <\n    item\n    end\n    item\n    end\n    item\n    end>\n"
      "  object A: TA\n    object B: TB\n    end\n  end\n  object C: TC\n  end\nend\n";
  // Of five properties the first four stay and Panels goes. Objects are counted through the whole
  // tree in the order of the text, without the root: A and the nested B use up the two, so C is
  // dropped although it is only the root's second child.
  TFormResult<TFormObject> root = ReadFormText(text, TFormTextBounds{2, 2, 4});
  ASSERT_TRUE(root.Ok());
  const TFormObject& form = root.Value();
  ASSERT_EQ(form.Properties.size(), 4u);  // three tags and the list
  EXPECT_EQ(form.Properties[3].Value.List.size(), 2u);
  ASSERT_EQ(form.Children.size(), 1u);  // A and B kept, C dropped
  EXPECT_EQ(form.Children[0].Children.size(), 1u);
  // The stray "=" stands beyond the one item that is kept, yet must still be an error: dropped
  // parts are parsed too.
  EXPECT_FALSE(ReadFormText("object Form1: TForm1\n  Items = ('a' 'b' 'c' =)\nend\n", TFormTextBounds{1, 1, 1}).Ok());

  TFormObject all = ReadFormText(text).Value();
  EXPECT_EQ(all.Properties.size(), 5u);
  const std::string binary = Convert(text);
  // The name is stored as a length byte and five letters, so adding 6 puts the input on the type
  // byte of the value.
  TBinaryInput input(binary, binary.find("\x05Items") + 6);  // the list's value
  const TValue list = ReadFormValue(input, 2);
  EXPECT_EQ(list.List.size(), 2u);
}
