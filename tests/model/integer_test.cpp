#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/integer.h"

namespace zw {
namespace {

struct Parsed {
  const char* text;
  std::int32_t value;
};

class IntegerSucceeds : public testing::TestWithParam<Parsed> {};

TEST_P(IntegerSucceeds, ReadsTheValue) {
  EXPECT_EQ(integer(GetParam().text), GetParam().value);
  EXPECT_EQ(tryInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerSucceeds,
                         testing::Values(Parsed{"3", 3}, Parsed{"0", 0}, Parsed{"-3", -3}, Parsed{"+17", 17},
                                         Parsed{" 3", 3}, Parsed{"    -42", -42}, Parsed{"0003", 3}, Parsed{"-0", 0},
                                         Parsed{"2147483647", 2147483647}, Parsed{"-2147483648", INT32_MIN},
                                         Parsed{"00000000002147483647", 2147483647}, Parsed{"$1D", 29},
                                         Parsed{"$1d", 29}, Parsed{"x1D", 29}, Parsed{"X1d", 29}, Parsed{"0x1D", 29},
                                         Parsed{"0X1D", 29}, Parsed{"  $ff", 255}, Parsed{"$7FFFFFFF", 2147483647},
                                         Parsed{"$80000000", INT32_MIN}, Parsed{"$FFFFFFFF", -1},
                                         Parsed{"0xFFFFFFFE", -2}, Parsed{"$000000000001", 1}));

class IntegerFails : public testing::TestWithParam<const char*> {};

TEST_P(IntegerFails, ReportsTheWholeText) {
  const std::string text = GetParam();
  EXPECT_EQ(tryInteger(text), std::nullopt);
  try {
    integer(text);
    FAIL() << "no error for '" << text << "'";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.text(), text);
    EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerFails,
                         testing::Values("", " ", "   ", "3 ", " 3 ", "-", "+", "--3", "+-3", "3x", "x", "$", "0x",
                                         "0X", "X", "-$1", "+0x1", "$G", "0x1G", "1.5", "1e3", "3\t", "\t3",
                                         "2147483648", "-2147483649", "99999999999999999999", "$100000000",
                                         "0x1FFFFFFFF", "abc", "ä", "٣" /* a digit of another script */));

// A field with a range reads a number too large for 32 bits as the nearest
// 32-bit value; what is no number stays none, and every other value is read
// as tryInteger reads it.
TEST(SaturatingInteger, ReadsNumbersBeyondThirtyTwoBitsAsTheirNearestValue) {
  const Parsed beyond[] = {{"2147483648", INT32_MAX},
                           {"99999999999999999999", INT32_MAX},
                           {"-2147483649", INT32_MIN},
                           {" -99999999999999999999", INT32_MIN},
                           {"+000099999999999", INT32_MAX},
                           {"$100000000", INT32_MAX},
                           {"0x1FFFFFFFFFFFFFFFFFFF", INT32_MAX}};
  for (const auto& [text, value] : beyond) EXPECT_EQ(trySaturatingInteger(text), value) << text;
  for (const char* text : {"3", "-3", "$FFFFFFFF", "2147483647", "-2147483648", " 10"}) {
    EXPECT_EQ(trySaturatingInteger(text), tryInteger(text)) << text;
  }
  for (const char* text : {"", "99999999999999999999x", "1e30", "--9", "$", "9 9"}) {
    EXPECT_EQ(trySaturatingInteger(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace zw
