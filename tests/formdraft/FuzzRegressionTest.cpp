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
};

TEST(FuzzRegression, TextsKeepTheirBinaryThroughARoundTrip) {
  for (const TRegression& r : TextRegressions) {
    SCOPED_TRACE(r.What);
    ExpectTextPromise(r.Text);
  }
}

}  // namespace
