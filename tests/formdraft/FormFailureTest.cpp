// Damaged and hostile streams: each ends in a clear error, never a crash or a huge allocation.
#include <gtest/gtest.h>

#include "FormBinary.h"
#include "FormConvert.h"
#include "FormTestUtil.h"
#include "FormText.h"
#include "StreamFormat.h"

namespace {

// Returns void because ASSERT_FALSE needs that; a failed assertion leaves only this helper, and
// the calling test goes on. The message is matched as a part, and the conversion to text must
// refuse the same bytes.
void ExpectReadError(const std::string& binary, const std::string& message) {
  TFormResult<TFormObject> root = ReadFormBinary(binary);
  ASSERT_FALSE(root.Ok()) << message;
  EXPECT_STREQ(root.Error().ClassName(), "EReadError");
  EXPECT_NE(root.Error().Message.find(message), std::string::npos) << root.Error().Message;
  EXPECT_FALSE(ObjectBinaryToText(binary).Ok());
}

TEST(FormFailure, EveryCutOfABinaryStreamIsAnError) {
  for (const char* name : {"form.bin", "form.res", "values.bin", "prefixes.res"}) {
    const std::string whole = ReadFixture(name);
    // If the whole fixture did not read, every cut would fail as well and the loop would prove
    // nothing.
    ASSERT_TRUE(ReadFormBinary(whole).Ok()) << name;
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      const std::string part = whole.substr(0, cut);
      EXPECT_FALSE(ReadFormBinary(part).Ok()) << name << " cut at " << cut;
      EXPECT_FALSE(FormToText(part).Ok()) << name << " cut at " << cut;
    }
  }
}

TEST(FormFailure, EveryCutOfATextFormIsAnErrorOrAWholeForm) {
  const std::string whole = ReadFixture("values.txt");
  const size_t lastEnd = whole.rfind("end");
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    TFormResult<std::string> binary = ObjectTextToBinary(whole.substr(0, cut));
    // The form is complete once the three letters of its last "end" are there. A shorter cut must
    // fail, and a longer one loses only trailing text.
    EXPECT_EQ(binary.Ok(), cut >= lastEnd + 3) << "cut at " << cut;
    if (!binary.Ok()) {
      EXPECT_STREQ(binary.Error().ClassName(), "EParserError");
    }
  }
}

// In OnePropertyBinary the value starts at offset 11: 4 bytes of signature, 3 of class name, 2 of
// object name and 2 of property name. A four-byte length after the type byte puts the contents at
// 16, the offset reported for the huge long string.
TEST(FormFailure, DamagedStreamsNameTheFault) {
  const struct {
    const char* What;
    // Holds zero bytes, so rows with them are built by FromHex or with a count, not from a plain
    // literal.
    std::string Binary;
    const char* Message;
  } cases[] = {
      {"wrong signature", "TPF1" + OnePropertyBinary("\x02\x01").substr(4), "signature is missing"},
      {"unknown value type", OnePropertyBinary("\x16"), "Invalid value type 22 at offset 11"},
      {"type byte 255", OnePropertyBinary("\xFF"), "Invalid value type 255"},
      {"terminator as a value", OnePropertyBinary(std::string(1, '\0')), "Invalid value type 0"},
      {"huge long string", OnePropertyBinary(FromHex("0C FF FF FF FF 41")), "Length 4294967295 at offset 16"},
      {"huge wide string", OnePropertyBinary(FromHex("12 00 00 00 80 41 00")), "Length 2147483648"},
      {"huge binary", OnePropertyBinary(FromHex("0A 00 00 10 00")), "Length 1048576"},
      {"huge UTF-8 string", OnePropertyBinary(FromHex("14 10 00 00 00 41")), "Length 16"},
      {"short string past the end", FromHex("54 50 46 30 05 41"), "Length 5 at offset 5"},
      {"unknown prefix flag", FromHex("54 50 46 30 F8 02 54 41 00 00 00"), "Invalid object prefix $F8"},
      {"child position not an integer", FromHex("54 50 46 30 F2 06 00 02 54 41 00 00 00"), "Integer expected"},
      {"collection item not a list", OnePropertyBinary(FromHex("0E 02 05 00")), "Collection item expected"},
      {"nothing after the signature", "TPF0", "Unexpected end of the form stream at offset 4"},
  };
  for (const auto& c : cases) {
    // Names the row in failures, which otherwise all point to the same lines of the helper.
    SCOPED_TRACE(c.What);
    ExpectReadError(c.Binary, c.Message);
  }
}

// Each 01 opens a list inside the previous one, and each 00 closes one.
std::string NestedLists(int depth) {
  return OnePropertyBinary(std::string(static_cast<size_t>(depth), '\x01') + std::string(static_cast<size_t>(depth), '\0'));
}

// The root object counts as one level, so 999 lists fill the 1000.
TEST(FormFailure, NestingIsLimitedToAThousandLevels) {
  EXPECT_TRUE(ReadFormBinary(NestedLists(999)).Ok());
  ExpectReadError(NestedLists(1000), "nested deeper than 1000 levels");

  std::string collections;
  // One collection with one item, whose property P has the next collection as its value. Nothing
  // is closed, because the depth error must come before the data run out.
  for (int i = 0; i < 1000; ++i) collections += "\x0E\x01\x01P";
  ExpectReadError(OnePropertyBinary(collections), "nested deeper than 1000 levels");

  std::string objects = "TPF0";
  // Class TA, an empty name and no properties; the next object is then its child. The zeros added
  // below close all the child lists, so only the depth is wrong.
  for (int i = 0; i < 1001; ++i) objects += std::string("\x02TA\x00\x00", 5);
  ExpectReadError(objects + std::string(1001, '\0'), "nested deeper than 1000 levels");

  // The text parser keeps the same limit but reports it as its own error class: 1000 lists fail
  // and 999 pass.
  const std::string deepText = OnePropertyForm(std::string(1000, '(') + std::string(1000, ')'));
  TFormResult<std::string> parsed = ObjectTextToBinary(deepText);
  ASSERT_FALSE(parsed.Ok());
  EXPECT_STREQ(parsed.Error().ClassName(), "EParserError");
  EXPECT_TRUE(ObjectTextToBinary(OnePropertyForm(std::string(999, '(') + std::string(999, ')'))).Ok());
}

TEST(FormFailure, ResourceWithADamagedHeaderIsNotAForm) {
  std::string resource = ReadFixture("form.res");
  // With a six-letter resource name such as TFORM1 the size field starts at 12, after 3 bytes of
  // type, 7 of name and 2 of flags.
  resource[12] = '\xFF';  // a size larger than the file
  // The format test only answers unknown; the binary reader is the one that names the header as
  // the fault.
  EXPECT_EQ(TestStreamFormat(resource), sofUnknown);
  ExpectReadError(resource, "Invalid resource header");
}

}  // namespace
