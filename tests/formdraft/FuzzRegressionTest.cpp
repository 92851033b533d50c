// Inputs the fuzzer (fuzz/) found breaking a promise of the conversions, reduced by hand.
// For each: a text that converts to binary converts back and forth to the same binary, and
// a binary that converts to text settles after one round.
#include <gtest/gtest.h>

#include "FormConvert.h"
#include "FormTestUtil.h"

namespace {

void ExpectTextPromise(const std::string& text) {
  TFormResult<std::string> binary = ObjectTextToBinary(text);
  ASSERT_TRUE(binary.Ok()) << binary.Error().Message;
  TFormResult<std::string> back = ObjectBinaryToText(binary.Value());
  ASSERT_TRUE(back.Ok()) << back.Error().Message;
  TFormResult<std::string> again = ObjectTextToBinary(back.Value());
  ASSERT_TRUE(again.Ok()) << again.Error().Message << "\n" << back.Value();
  EXPECT_EQ(ToHex(again.Value()), ToHex(binary.Value()));
}

struct TRegression {
  const char* What;
  const char* Text;
};

const TRegression TextRegressions[] = {
    {"a collection item's property named object", "object A: TA\n  C = <\n    item\n      object = 1\n    end>\nend\n"},
    {"identifiers that start with a keyword", "object A: TA\n  P = True.Value\n  Q = nil.x\n  R = (False.y)\nend\n"},
};

// Binary streams with no text form: each used to give text that did not read back, and now
// fails to convert instead.
const struct {
  const char* What;
  const char* Hex;  // the value of property P of a root TA named A
  const char* Name;  // the property's name, when not P
} BinaryRegressions[] = {
    {"a dotted property name starting with end", "02 01", "end.X"},
    {"a dotted property name starting with object", "02 01", "Object.Y"},
    {"a set element of 20 digits", "0B 14 31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 37 38 39 30 00", nullptr},
};

TEST(FuzzRegression, BinariesWithoutATextFormAreAnError) {
  for (const auto& r : BinaryRegressions) {
    SCOPED_TRACE(r.What);
    const std::string name = r.Name ? r.Name : "P";
    const std::string binary = std::string("TPF0\x02TA\x01" "A", 9) + static_cast<char>(name.size()) + name +
                               FromHex(r.Hex) + std::string(2, '\0');
    TFormResult<std::string> text = ObjectBinaryToText(binary);
    EXPECT_FALSE(text.Ok()) << text.Value();
  }
}

TEST(FuzzRegression, TextsKeepTheirBinaryThroughARoundTrip) {
  for (const TRegression& r : TextRegressions) {
    SCOPED_TRACE(r.What);
    ExpectTextPromise(r.Text);
  }
}

}  // namespace
