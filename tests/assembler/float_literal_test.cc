// Decimal floating literals packed into IEEE single and double and the x87
// extended format, as 16-bit words with the most significant first.
#include <gtest/gtest.h>

#include <vector>

#include "assembler/as.h"

using namespace assembler;

namespace {

// Each literal is converted into a zeroed buffer of eight words, and its leading words, two for
// single, four for double and five for extended, are compared with a written-out pattern or with
// another conversion. The return value of atof_ieee and the code it sets are not looked at.
std::vector<uint16_t> convert(const char *text, int kind, int words) {
  uint16_t w[8] = {};
  int code = 0;
  atof_ieee(text, kind, w, &code);
  return std::vector<uint16_t>(w, w + words);
}

using W = std::vector<uint16_t>;

TEST(FloatLiterals, RoundedValues) {
  EXPECT_EQ(convert("1.0", 'd', 4), (W{0x3ff0, 0, 0, 0}));
  EXPECT_EQ(convert("0.1", 'f', 2), (W{0x3dcc, 0xcccd}));
  EXPECT_EQ(convert("-2.5", 'f', 2), (W{0xc020, 0}));
  EXPECT_EQ(convert("1.0", 'x', 5), (W{0x3fff, 0x8000, 0, 0, 0}));
  EXPECT_EQ(convert("2.500000000000000000000000", 'd', 4), convert("2.5", 'd', 4));
  EXPECT_EQ(convert("0", 'd', 4), (W{0, 0, 0, 0}));
  // Below the normal range the result is a denormal: 1e-40 is about 71362.4 units of 2^-149, and
  // 71362 is 0x116c2.
  EXPECT_EQ(convert("1e-40", 'f', 2), (W{0x0001, 0x16c2}));
}

TEST(FloatLiterals, InfinitiesAndNotANumber) {
  EXPECT_EQ(convert("inf", 'x', 5), (W{0x7fff, 0x8000, 0, 0, 0}));
  EXPECT_EQ(convert("-Infinity", 'x', 5), (W{0xffff, 0x8000, 0, 0, 0}));
  EXPECT_EQ(convert("nan", 'x', 5), (W{0xffff, 0xc000, 0, 0, 0}));
  EXPECT_EQ(convert("NaN", 'd', 4), (W{0x7fff, 0xffff, 0xffff, 0xffff}));
  EXPECT_EQ(convert("inf", 'f', 2), (W{0x7f80, 0}));
}

TEST(FloatLiterals, OutOfRangeGivesTheInvalidPattern) {
  EXPECT_EQ(convert("1e400", 'd', 4), (W{0x7fff, 0xffff, 0xffff, 0xffff}));
  EXPECT_EQ(errors_counted(), 1);
}

}  // namespace
