// Target floating values: arithmetic, rounding, conversions and decimal text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/real.h"
#include "compiler/core/real_internal.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {
namespace {

// Checks the compiler's software floating point, from decimal text through arithmetic to target
// words and back to text. Short helpers read a literal in a chosen mode, apply one operation, or
// expose the result as raw bits, so that tests can see signs and NaN payloads that a numeric
// comparison hides. The peer tests compare the same literals with an external assembler and with
// the host's strtold, and a last test pins the cases where the results differ on purpose. The
// constants here hide the RTL codes of the same names, since earith takes tree codes.
constexpr int PLUS = PLUS_EXPR, MINUS = MINUS_EXPR, MULT = MULT_EXPR, RDIV = RDIV_EXPR,
              MIN = MIN_EXPR, MAX = MAX_EXPR;

// The mode decides the rounding done while reading, so sf and df give values already rounded to
// their target format.
real_value sf(const char *s) { return ereal_atof(s, SFmode); }
real_value df(const char *s) { return ereal_atof(s, DFmode); }
real_value xf(const char *s) { return ereal_atof(s, XFmode); }
// VOIDmode names no target format. The value keeps the working precision, whose significand has 80
// bits, more than the 64 of XFmode.
real_value wide(const char *s) { return ereal_atof(s, VOIDmode); }

// The code goes through unchecked, which lets a test also pass a number that is not one of the six
// operations.
real_value arith(int code, real_value a, real_value b) {
  real_value r;
  earith(&r, code, a, b);
  return r;
}

// The longest finite text expected below has a few more than 20 digits, a sign and a four-digit
// exponent, about 30 characters, well within the 64.
std::string decimal(real_value x) {
  char buf[64];
  ereal_to_decimal(x, buf);
  return buf;
}

// etardouble stores the low word first. The casts to uint32_t keep a negative low word such as -1
// from sign-extending over the high half.
uint64_t double_bits(real_value x) {
  int w[2];
  etardouble(x, w);
  return (static_cast<uint64_t>(static_cast<uint32_t>(w[1])) << 32) | static_cast<uint32_t>(w[0]);
}

uint32_t single_bits(real_value x) { return static_cast<uint32_t>(etarsingle(x)); }

// ereal_cmp treats both zeros as equal, so the sign needs its own check. An exact cancellation
// such as 5 - 5 gives +0, and a sum of zeros is negative only if both operands are.
TEST(RealArith, SignedZerosAndCancellation) {
  real_value z = wide("0"), mz = ereal_negate(z), five = wide("5");
  real_value r = arith(MINUS, five, five);
  EXPECT_FALSE(ereal_isneg(r));
  EXPECT_EQ(ereal_cmp(r, z), 0);
  EXPECT_TRUE(ereal_isneg(arith(PLUS, mz, mz)));
  EXPECT_FALSE(ereal_isneg(arith(PLUS, z, mz)));
  EXPECT_EQ(ereal_cmp(z, mz), 0);
}

TEST(RealArith, InfinitiesAndNaNs) {
  real_value one = wide("1"), zero = wide("0");
  real_value inf = arith(RDIV, one, zero);
  EXPECT_TRUE(target_isinf(inf));
  EXPECT_FALSE(ereal_isneg(inf));
  EXPECT_TRUE(target_isinf(arith(RDIV, ereal_negate(one), zero)));
  EXPECT_TRUE(ereal_isneg(arith(RDIV, ereal_negate(one), zero)));
  EXPECT_TRUE(target_isnan(arith(RDIV, zero, zero)));

  // An invalid operation gives a positive quiet NaN: exponent word 0x7FFF and top significand word
  // 0xC000. Negation flips just the sign bit, giving 0xFFFF.
  real_value nan = arith(MINUS, inf, inf);
  EXPECT_EQ(nan.r[4], 0xC000);
  EXPECT_EQ(nan.r[5], 0x7FFF);
  // -2 is the unordered result, distinct from the 0 and 1 expected of ordered pairs elsewhere in
  // these tests.
  EXPECT_EQ(ereal_cmp(nan, one), -2);
  EXPECT_EQ(ereal_negate(nan).r[5], 0xFFFF);

  // A NaN operand comes back bit for bit, payload included.
  real_value payload = nan;
  payload.r[0] = 0x1234;
  // Both operand positions are tried, since each operation, MIN and MAX included, has to look for
  // a NaN on either side before computing.
  for (int code : {PLUS, MINUS, MULT, RDIV, MIN, MAX}) {
    real_value r = arith(code, payload, one);
    EXPECT_EQ(std::memcmp(&r, &payload, sizeof r), 0) << code;
    r = arith(code, one, payload);
    EXPECT_EQ(std::memcmp(&r, &payload, sizeof r), 0) << code;
  }

  // r[5] holds sign and exponent, and r[0] to r[4] the significand, lowest word first. 0x7FFE is
  // the highest finite exponent, so doubling moves to 0x7FFF, which is reserved for infinities and
  // NaNs.
  real_value largest = {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFE}};
  real_value twice = arith(PLUS, largest, largest);
  EXPECT_TRUE(target_isinf(twice));
  EXPECT_EQ(twice.r[5], 0x7FFF);
  EXPECT_TRUE(target_isinf(arith(MULT, largest, wide("2"))));
}

TEST(RealArith, UnderflowToSignedZero) {
  // 2^-16400 is itself a denormal. Its square, 2^-32800, lies far below the smallest one, so only
  // the sign of the product survives.
  real_value tiny = ereal_ldexp(wide("1"), -16400);
  real_value r = arith(MULT, tiny, ereal_negate(tiny));
  EXPECT_EQ(ereal_cmp(r, wide("0")), 0);
  EXPECT_TRUE(ereal_isneg(r));
}

TEST(RealArith, MinMaxAndOtherCodes) {
  real_value a = wide("2"), b = wide("3");
  EXPECT_EQ(ereal_cmp(arith(MIN, a, b), a), 0);
  EXPECT_EQ(ereal_cmp(arith(MAX, a, b), b), 0);
  // Code 1 is not one of the operations above; the expected result is +0 rather than leftover
  // contents of the result variable.
  real_value r = arith(1, a, b);
  EXPECT_EQ(ereal_cmp(r, wide("0")), 0);
  EXPECT_FALSE(ereal_isneg(r));
  EXPECT_EQ(ereal_cmp(arith(MULT, a, b), wide("6")), 0);
  EXPECT_EQ(ereal_cmp(arith(RDIV, wide("7"), a), wide("3.5")), 0);
}

TEST(RealArith, HalfwayRoundsToEvenAtWorkingPrecision) {
  // 1 + 2^-80 is halfway between 1 and the next value: even is 1.
  real_value one = wide("1");
  // With 80 significand bits the last bit of 1 is worth 2^-79, so 2^-80 is exactly half of it.
  real_value half_ulp = ereal_ldexp(one, -80);
  EXPECT_EQ(ereal_cmp(arith(PLUS, one, half_ulp), one), 0);
  // Just above halfway (an extra lost bit) rounds up; below rounds down.
  real_value above = arith(PLUS, half_ulp, ereal_ldexp(one, -150));
  // The sum of 2^-80 and 2^-150 spans 71 bits and is therefore exact. When it is added to 1, the
  // lower bit is shifted far out of range and must still be remembered to break the tie upwards.
  EXPECT_EQ(ereal_cmp(arith(PLUS, one, above), one), 1);
  real_value next = ereal_ldexp(one, -79);
  real_value one_up = arith(PLUS, one, next);
  // 1 + 2^-79 has an odd last bit, so the same half unit now rounds up, to 1 + 2^-78.
  EXPECT_EQ(ereal_cmp(arith(PLUS, one_up, half_ulp), arith(PLUS, one_up, next)), 0);
}

// Floor goes towards minus infinity, so -0.25 becomes -1, unlike the truncating conversions. 1e30
// exceeds 2^80 and has no fraction bits left to clear.
TEST(RealArith, Floor) {
  struct {
    const char *in, *out;
  } cases[] = {{"2.5", "2"}, {"-2.5", "-3"}, {"-0.25", "-1"}, {"0.75", "0"},
               {"-3", "-3"}, {"123456789.5", "123456789"}, {"1e30", "1e30"}};
  for (auto &c : cases) {
    real_value x = wide(c.in), y;
    efloor(&x, &y);
    EXPECT_EQ(ereal_cmp(y, wide(c.out)), 0) << c.in;
  }
  real_value mz = ereal_negate(wide("0")), y;
  efloor(&mz, &y);
  // The sign of a negative zero is dropped by efloor.
  EXPECT_FALSE(ereal_isneg(y));
}

TEST(RealArith, LdexpAndTinyValues) {
  real_value one = wide("1");
  real_value big = ereal_ldexp(one, 32);
  EXPECT_EQ(ereal_cmp(big, wide("4294967296")), 0);
  // The exponent bias is 16383, so 2^-16383 reaches exponent field 0 with the top significand bit
  // still set. One power lower the field can't shrink further and the significand shifts right, to
  // 0x4000.
  real_value t1 = ereal_ldexp(one, -16383);
  EXPECT_EQ(t1.r[5], 0);
  EXPECT_EQ(t1.r[4], 0x8000);
  real_value t2 = ereal_ldexp(one, -16384);
  EXPECT_EQ(t2.r[5], 0);
  EXPECT_EQ(t2.r[4], 0x4000);
  real_value nan = arith(RDIV, wide("0"), wide("0"));
  EXPECT_TRUE(target_isnan(ereal_ldexp(nan, 3)));
}

// With -W the arithmetic and the conversions report what they met.
TEST(RealReports, WarningsUnderExtraWarnings) {
  real_value one = wide("1"), zero = wide("0");
  real_value largest = {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFE}};
  real_value inf = wide("inf");
  // The results are thrown away, as only the text matters. The calls cover, in order, a division
  // by zero, four invalid operations, an overflow and two integers out of range: 3e9 exceeds 2^31
  // - 1 and 5e9 exceeds 2^32 - 1.
  auto reports = [&] {
    return testing::diagnostics_of([&] {
      arith(RDIV, one, zero);
      arith(MINUS, inf, inf);
      arith(PLUS, inf, ereal_negate(inf));
      arith(MULT, inf, zero);
      arith(RDIV, zero, zero);
      arith(MULT, largest, largest);
      efixi(wide("3e9"));
      efixui(wide("5e9"));
    });
  };
  extra_warnings = 0;
  EXPECT_EQ(reports(), "");
  extra_warnings = 1;
  std::string text = reports();
  // Switched off again before the NaN conversions below, which have to report without it.
  extra_warnings = 0;
  for (const char *m : {" ediv singularity error", " esub invalid operation error",
                        " eadd invalid operation error", " emul invalid operation error",
                        " ediv invalid operation error", "floating point overflow",
                        "overflow on truncation to integer",
                        "overflow on truncation to unsigned integer"})
    EXPECT_NE(text.find(m), std::string::npos) << m;

  // A NaN converted to an integer is reported even without -W.
  real_value nan = arith(RDIV, zero, zero);
  int lo, hi;
  text = testing::diagnostics_of([&] {
    efixi(nan);
    efixui(nan);
    ereal_to_int(&lo, &hi, nan);
  });
  EXPECT_NE(text.find("conversion from NaN to int"), std::string::npos);
  EXPECT_NE(text.find("conversion from NaN to unsigned int"), std::string::npos);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, -1);
}

TEST(RealConvert, TruncationAndSaturation) {
  // Conversion truncates towards zero and then saturates: -3.7 gives -3 as signed but 0 as
  // unsigned, and 3e9 gives the largest int. 2147483647.9 is still in range because its fraction
  // is dropped.
  EXPECT_EQ(efixi(wide("-3.7")), -3);
  EXPECT_EQ(efixui(wide("-3.7")), 0u);
  EXPECT_EQ(efixi(wide("3e9")), 0x7FFFFFFF);
  EXPECT_EQ(efixi(wide("-2147483648")), static_cast<int>(0x80000000u));
  EXPECT_EQ(efixi(wide("2147483647.9")), 0x7FFFFFFF);
  EXPECT_EQ(efixui(wide("4294967295.5")), 0xFFFFFFFFu);
  EXPECT_EQ(efixui(wide("5e9")), 0xFFFFFFFFu);
  EXPECT_EQ(efixi(wide("123456.99")), 123456);
  EXPECT_EQ(efixi(wide("65536")), 65536);
  EXPECT_EQ(efixi(wide("0.999")), 0);
  EXPECT_EQ(ereal_cmp(etrunci(wide("-7.9")), wide("-7")), 0);
  EXPECT_EQ(ereal_cmp(etruncui(wide("7.9")), wide("7")), 0);
  EXPECT_EQ(ereal_cmp(real_value_truncate(SImode, wide("12.5")), wide("12")), 0);

  real_value nan = arith(RDIV, wide("0"), wide("0"));
  // A NaN gives all ones, not the largest int that an overflow gives.
  EXPECT_EQ(efixi(nan), -1);
  EXPECT_EQ(efixui(nan), 0xFFFFFFFFu);
}

TEST(RealConvert, DoubleWordIntegers) {
  real_value r;
  // The low word comes first and the high word carries the sign, so (0, 0x80000000) is -2^63.
  ereal_from_int(&r, 0, static_cast<int>(0x80000000u));
  EXPECT_EQ(ereal_cmp(r, ereal_negate(ereal_ldexp(wide("1"), 63))), 0);
  int lo, hi;
  // -1.5 truncates to -1, which in two's complement fills both words with ones.
  ereal_to_int(&lo, &hi, wide("-1.5"));
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, -1);
  ereal_to_int(&lo, &hi, wide("81985529216486895"));  // 0x0123456789ABCDEF
  EXPECT_EQ(static_cast<uint32_t>(lo), 0x89ABCDEFu);
  EXPECT_EQ(hi, 0x01234567);
  // The unsigned form reads the same all-ones words as 2^64 - 1, where the signed form would read
  // -1.
  ereal_from_uint(&r, 0xFFFFFFFFu, 0xFFFFFFFFu);
  EXPECT_EQ(ereal_cmp(r, wide("18446744073709551615")), 0);
  ereal_from_int(&r, -5, -1);
  EXPECT_EQ(ereal_cmp(r, wide("-5")), 0);
  ereal_to_int(&lo, &hi, ereal_ldexp(wide("1"), 32));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 1);
}

TEST(RealConvert, FloorAndTargetWords) {
  EXPECT_EQ(single_bits(wide("1")), 0x3F800000u);
  int d[2];
  etardouble(wide("1"), d);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[1], 0x3FF00000);
  int x[3];
  // The extended format takes three words: low significand, high significand with its explicit
  // leading 1, then sign and exponent.
  etarldouble(wide("1"), x);
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(static_cast<uint32_t>(x[1]), 0x80000000u);
  EXPECT_EQ(x[2], 0x3FFF);

  real_value nan = arith(RDIV, wide("0"), wide("0"));
  etarldouble(nan, x);
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(static_cast<uint32_t>(x[1]), 0xC0000000u);
  EXPECT_EQ(x[2], 0xFFFF);
  // The target's default NaN has its sign bit set, so a positive working NaN already yields
  // 0xFFFF. In the extended form a negated NaN also sets bit 31 of the third word; the single form
  // is the same for both signs.
  etarldouble(ereal_negate(nan), x);
  EXPECT_EQ(static_cast<uint32_t>(x[2]), 0x8000FFFFu);
  EXPECT_EQ(single_bits(nan), 0xFFC00000u);
  EXPECT_EQ(single_bits(ereal_negate(nan)), 0xFFC00000u);
  EXPECT_EQ(double_bits(nan), 0xFFF8000000000000u);

  // Both inputs are ties at 24 bits. 16777217 lies between 16777216 and 16777218, and 16777219
  // between 16777218 and 16777220; each goes to the neighbour with an even last bit.
  EXPECT_EQ(ereal_cmp(real_value_truncate(SFmode, wide("16777217")), wide("16777216")), 0);
  EXPECT_EQ(ereal_cmp(real_value_truncate(SFmode, wide("16777219")), wide("16777220")), 0);
  EXPECT_TRUE(target_isnan(real_value_truncate(SFmode, nan)));

  // The largest DF denormal plus half its last unit becomes the smallest normal.
  int big_denormal[2] = {-1, 0x000FFFFF};
  real_value v = ereal_from_double(big_denormal);
  real_value half_unit = ereal_ldexp(wide("1"), -1075);
  // The sum is a tie between an odd denormal and the even value above it. Rounding up carries out
  // of the fraction into the exponent field, which is what makes the result the smallest normal.
  EXPECT_EQ(double_bits(arith(PLUS, v, half_unit)), 0x0010000000000000u);

  // The argument is a bit pattern, not a number: pattern 1 is the smallest single denormal,
  // 2^-149.
  real_value smallest = ereal_from_float(1);
  EXPECT_EQ(ereal_cmp(smallest, ereal_ldexp(wide("1"), -149)), 0);
  EXPECT_EQ(single_bits(smallest), 1u);
  // The sizes count the leading bit, including the one that single and double leave implicit.
  EXPECT_EQ(significand_size(SFmode), 24);
  EXPECT_EQ(significand_size(DFmode), 53);
  EXPECT_EQ(significand_size(XFmode), 64);
}

TEST(RealConvert, DecimalInputEdges) {
  EXPECT_TRUE(target_isinf(df("1e5000")));
  EXPECT_FALSE(ereal_isneg(df("1e5000")));
  EXPECT_TRUE(target_isinf(df("-1e5000")));
  EXPECT_TRUE(ereal_isneg(df("-1e5000")));
  // Underflow gives a zero that keeps the sign of the text, and overflow likewise keeps it on the
  // infinity.
  EXPECT_EQ(double_bits(df("1e-5000")), 0u);
  EXPECT_EQ(double_bits(df("-1e-5000")), 0x8000000000000000u);
  for (const char *s : {"inf", "Infinity", "i"}) {
    EXPECT_TRUE(target_isinf(df(s))) << s;
    EXPECT_TRUE(target_isinf(wide(s))) << s;
  }
  // Stray characters directly after the digits make the whole literal a NaN, in contrast to
  // "1e5junk" below, where text after a complete exponent is ignored.
  for (const char *s : {"1.5q", "1..5", "--1", "+-1", "abc", "1.5x3"}) {
    EXPECT_TRUE(target_isnan(df(s))) << s;
    EXPECT_TRUE(ereal_isneg(df(s))) << s;  // the target's NaN is negative
  }
  EXPECT_EQ(double_bits(df("1e5junk")), double_bits(df("100000")));
  EXPECT_EQ(double_bits(df("  2.5")), double_bits(df("2.5")));
  EXPECT_EQ(double_bits(df("2.5,")), double_bits(df("2.5")));
  // Leading and trailing zeros must not affect a single bit, hence memcmp rather than ereal_cmp.
  real_value a = wide("000123.4500000e2"), b = wide("12345e0");
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(RealConvert, DecimalOutput) {
  // Output has one digit before the point and 20 after. 1 + 2^-21 is 1.000000476837158203125, a
  // tie at the last place that goes to the even digit 2. The long row of nines rounds up and
  // carries into a new leading digit, so its exponent becomes 1. The names of NaNs and infinities
  // end in a space.
  struct {
    real_value v;
    const char *text;
  } cases[] = {
      {wide("1"), "1.00000000000000000000e0"},
      {wide("-0.5"), "-5.00000000000000000000e-1"},
      {wide("0"), "0.00000000000000000000e0"},
      {ereal_negate(wide("0")), "-0.00000000000000000000e0"},
      {arith(RDIV, wide("0"), wide("0")), "NaN "},
      {ereal_negate(wide("inf")), "-Infinity "},
      {wide("inf"), "Infinity "},
      {arith(PLUS, wide("1"), ereal_ldexp(wide("1"), -21)), "1.00000047683715820312e0"},
      {arith(PLUS, wide("1"), ereal_ldexp(wide("1"), -20)), "1.00000095367431640625e0"},
      {wide("1000"), "1.00000000000000000000e3"},
      {wide("123.25"), "1.23250000000000000000e2"},
      {wide("0.001"), "1.00000000000000000000e-3"},
      {wide("9.99999999999999999999999"), "1.00000000000000000000e1"},
      {wide("6.02214076e23"), "6.02214076000000000000e23"},
      {wide("1e-300"), "1.00000000000000000000e-300"},
      {ereal_ldexp(wide("1"), -16400), "1.28254056667789211512e-4937"},
  };
  for (auto &c : cases) EXPECT_EQ(decimal(c.v), c.text);
}

// The .data bytes that llvm-mc assembles from the given lines, or empty
// when the assembler or llvm-objcopy is missing or rejects the text.
std::vector<unsigned char> peer_bytes(const std::string &lines) {
  // mkdtemp replaces the X characters in place, so the template has to be a writable array.
  char dir[] = "/tmp/real_test_XXXXXX";
  if (!mkdtemp(dir)) return {};
  std::string d = dir;
  {
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the assembler reads it.
    std::ofstream(d + "/in.s") << ".data\n" << lines;
  }
  std::string cmd = "llvm-mc -triple=i386-unknown-elf -filetype=obj -o " + d + "/in.o " + d +
                    "/in.s 2>/dev/null && llvm-objcopy -O binary --only-section=.data " + d +
                    "/in.o " + d + "/out.bin 2>/dev/null";
  std::vector<unsigned char> bytes;
  // A failure in either tool leaves bytes empty, and the directory is removed in both cases.
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream in(d + "/out.bin", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::system(("rm -rf " + d).c_str());
  return bytes;
}

// Goes from the highest byte down, so 00 00 80 3F becomes 0x3F800000. The caller has to ensure
// that at + n stays within the vector.
uint64_t little_endian(const std::vector<unsigned char> &b, size_t at, size_t n) {
  uint64_t v = 0;
  for (size_t i = n; i-- > 0;) v = (v << 8) | b[at + i];
  return v;
}

// Assumes that the host's long double is the little-endian x87 format, with its value in the first
// 10 bytes.
void xf_words_of_host(const char *text, int out[3]) {
  long double v = std::strtold(text, nullptr);
  unsigned char bytes[16] = {};
  // Copies just those 10 bytes; the padding of a long double has no defined contents and would
  // spoil the third word.
  std::memcpy(bytes, &v, 10);
  for (int k = 0; k < 3; k++) {
    uint32_t w = 0;
    for (int j = 3; j >= 0; j--) w = (w << 8) | bytes[4 * k + j];
    out[k] = static_cast<int>(w);
  }
  out[2] &= 0xFFFF;
}

// Both peer tests use this list, so a literal belongs here only if its single, double and extended
// results all match a correctly rounding reader. Exact ties such as 16777217 qualify, as do values
// that overflow or underflow in one of the formats.
const char *const agreeing_literals[] = {
    "0.1", "1", "-2", "3.14159265358979323846", "1e10", "1e-10", "123456789",
    "1.17549435e-38", "3.40282347e38", "1e-45", "1.4e-45", "7e-46",
    "2.2250738585072014e-308", "4.9406564584124654e-324", "1.7976931348623157e308",
    "1.23456789012345678901234567890e29", "0.000001234", "6.02214076e23", "1e300",
    "1e-300", "9007199254740993", "16777217", "0.30000000000000004", "2.5e-310",
    "1e39", "1e309", "5e-324", "2.4703282292062328e-324", "1e-400", "0",
    "-0", "65504", "1e22", "1e23", "8.5e-38", "33554431", "0.7", "1.5e300",
};

TEST(RealPeer, SingleAndDoubleMatchTheAssembler) {
  std::string lines;
  for (const char *s : agreeing_literals) lines += std::string(".float ") + s + "\n";
  for (const char *s : agreeing_literals) lines += std::string(".double ") + s + "\n";
  auto bytes = peer_bytes(lines);
  if (bytes.empty()) GTEST_SKIP() << "llvm-mc or llvm-objcopy not available";
  const size_t n = std::size(agreeing_literals);
  // The singles come first at 4 bytes each, then the doubles at 8, so n literals take 12n bytes
  // and double i starts at 4n + 8i. The assertion protects those offsets.
  ASSERT_EQ(bytes.size(), 12 * n);
  for (size_t i = 0; i < n; i++) {
    const char *s = agreeing_literals[i];
    EXPECT_EQ(single_bits(sf(s)), little_endian(bytes, 4 * i, 4)) << ".float " << s;
    EXPECT_EQ(double_bits(df(s)), little_endian(bytes, 4 * n + 8 * i, 8)) << ".double " << s;
  }
}

TEST(RealPeer, ExtendedMatchesHostStrtold) {
  for (const char *s : agreeing_literals) {
    int ours[3], host[3];
    // The extended result is compared word by word with the host, so this test doesn't depend on
    // the external tools.
    etarldouble(xf(s), ours);
    xf_words_of_host(s, host);
    EXPECT_EQ(ours[0], host[0]) << s;
    EXPECT_EQ(ours[1], host[1]) << s;
    EXPECT_EQ(ours[2], host[2]) << s;
  }
}

// Where the rules of this compiler differ from a correctly rounding reader:
// rounding to 80 bits first turns a value just above a tie into the tie,
// which then rounds to even; a power of ten computed in working precision
// can move a value just above a tie onto it; NaNs are negative; a decimal
// exponent beyond the limit decides the result whatever the digits.
TEST(RealPeer, CasesWhereTheRulesDiffer) {
  // At this size the 80-bit significand ends at 2^-55, about 2.8e-17, so the trailing 1e-20 is
  // lost. What remains is the tie 2^24 + 1, which goes to the even 2^24.
  EXPECT_EQ(single_bits(sf("16777217.00000000000000000001")), 0x4B800000u);  // not ...01
  EXPECT_EQ(double_bits(df("9007199254740993.000000000000000000001")),
            0x4340000000000000u);  // not ...01
  int x[3];
  // The same happens at 64 bits: the value shrinks to the tie 2^64 + 1 and rounds to 2^64, whose
  // exponent field is 0x3FFF + 64 = 0x403F.
  etarldouble(xf("18446744073709551617.00000000000000000001"), x);  // 2^64 + 1
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(static_cast<uint32_t>(x[1]), 0x80000000u);
  EXPECT_EQ(x[2], 0x403F);
  // Its 80-bit significand is 0x95C5DEA46395411E8001 and a bit more: just
  // above the tie at 64 bits.
  etarldouble(xf("739567963706772.2167e1739"), x);
  // The low 16 bits, 0x8001, would round up, but the inexact power of ten brings them down to the
  // tie 0x8000, and 0x...1E is already even.
  EXPECT_EQ(static_cast<uint32_t>(x[0]), 0x6395411Eu);  // not ...1F
  EXPECT_EQ(static_cast<uint32_t>(x[1]), 0x95C5DEA4u);
  EXPECT_EQ(single_bits(sf("nan")), 0xFFC00000u);
  EXPECT_EQ(double_bits(df("nan")), 0xFFF8000000000000u);
  // The exponent limit is applied before the digits count, so even a zero becomes an infinity.
  EXPECT_TRUE(target_isinf(df("0e5000")));
  EXPECT_EQ(double_bits(df("1000000000000000000000e-4960")), 0u);
}

}  // namespace
}  // namespace compiler
