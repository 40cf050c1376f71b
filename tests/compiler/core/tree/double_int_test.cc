// Double-word arithmetic against the host's 64-bit and 128-bit arithmetic,
// on boundary operands and on random ones, and the rules where this
// arithmetic differs from the host's operators.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "compiler/core/double_int.h"
#include "compiler/core/tree.h"
#include "tests/compiler/core/tree/tree_env.h"

namespace compiler {
namespace {

using u64 = unsigned long long;
using i64 = long long;
using i128 = __int128;

// lo and hi cut a 64-bit value into the unsigned low word and signed high word that the functions
// under test take and return.
unsigned lo(u64 v) { return static_cast<unsigned>(v); }
int hi(u64 v) { return static_cast<int>(v >> 32); }
// The low word is unsigned, so widening it fills with zeros and leaves the high half alone.
u64 join(unsigned l, int h) { return (static_cast<u64>(static_cast<unsigned>(h)) << 32) | l; }

std::vector<u64> operands() {
  std::vector<u64> v = {0,          1,          2,           3,           7,
                        65535,      65536,      65537,       0x7fffffff,  0x80000000,
                        0xffffffff, 0x100000000, 0x100000001, 0x7fffffffffffffffull,
                        0x8000000000000000ull, 0xffffffffffffffffull, 0xfffffffffffffffeull,
                        0x123456789abcdefull, 0x0000ffff0000ffffull, 0xffff0000ffff0000ull};
  // The fixed seed gives the same operands on every run, so a failure can be repeated.
  std::mt19937_64 rng(12345);
  for (int i = 0; i < 200; i++) {
    u64 r = rng();
    // Shifting by a random count varies the bit length. Without it nearly all values would use the
    // full 64 bits, and short operands would hardly occur. The next line adds the negatives of
    // such values.
    v.push_back(r >> (rng() % 64));
    v.push_back(0ull - (r >> (rng() % 64)));
  }
  return v;
}

// Signed overflow is judged by computing the exact result in 128 bits and asking whether it fits
// in 64.
bool fits_i64(i128 v) { return v >= static_cast<i128>(INT64_MIN) && v <= static_cast<i128>(INT64_MAX); }

TEST(DoubleInt, AddNegateMultiplyMatchWideArithmetic) {
  auto ops = operands();
  for (u64 a : ops) {
    unsigned l;
    int h;
    int ov = neg_double(lo(a), hi(a), &l, &h);
    EXPECT_EQ(join(l, h), 0ull - a);
    // -2^63 is the one value whose negative does not fit; it wraps back to itself.
    EXPECT_EQ(ov, a == 0x8000000000000000ull) << a;
    for (u64 b : ops) {
      ov = add_double(lo(a), hi(a), lo(b), hi(b), &l, &h);
      EXPECT_EQ(join(l, h), a + b);
      // Overflow is judged on the signed reading even though the bits are compared unsigned: ~0 +
      // 1 is -1 + 1, so it gives 0 with no overflow.
      EXPECT_EQ(ov, !fits_i64(static_cast<i128>(static_cast<i64>(a)) + static_cast<i64>(b)));
      ov = mul_double(lo(a), hi(a), lo(b), hi(b), &l, &h);
      EXPECT_EQ(join(l, h), a * b);
      EXPECT_EQ(ov, !fits_i64(static_cast<i128>(static_cast<i64>(a)) * static_cast<i64>(b)))
          << std::hex << a << " * " << b;
    }
  }
}

// The exact quotient rounded by each rule, from 128-bit arithmetic.
i128 rounded_quotient(int code, i128 n, i128 d) {
  // C++ division truncates toward zero and the remainder takes the sign of n: 7 / -2 gives q = -3
  // and r = 1. The cases below correct q from there.
  i128 q = n / d, r = n % d;
  // The sign comes from the operands because q may be 0: -1 / 2 truncates to 0, yet its floor is
  // -1.
  bool negative = (n < 0) != (d < 0);
  switch (code) {
    case FLOOR_DIV_EXPR:
      if (r != 0 && negative) q -= 1;
      break;
    case CEIL_DIV_EXPR:
      if (r != 0 && !negative) q += 1;
      break;
    case ROUND_DIV_EXPR: {
      // Magnitudes are compared, so one test serves all sign combinations. For -3 / 4, 2 * 3 > 4
      // moves q from 0 to -1; for 7 / -2, 2 * 1 > 2 is false and q stays -3.
      i128 ar = r < 0 ? -r : r, ad = d < 0 ? -d : d;
      if (2 * ar > ad) q += negative ? -1 : 1;  // an exact half rounds toward zero
      break;
    }
    default:
      break;
  }
  return q;
}

TEST(DoubleInt, DivisionRoundingsMatchWideArithmetic) {
  auto ops = operands();
  const int codes[] = {TRUNC_DIV_EXPR, FLOOR_DIV_EXPR, CEIL_DIV_EXPR, ROUND_DIV_EXPR};
  for (u64 a : ops)
    for (u64 b : ops) {
      // The reference division is undefined for a zero divisor, so such pairs are left out.
      if (b == 0) continue;
      for (int code : codes)
        for (int uns = 0; uns < 2; uns++) {
          // The same 64 bits are read both ways: ~0 is 2^64 - 1 when uns is set and -1 otherwise.
          i128 n = uns ? static_cast<i128>(a) : static_cast<i128>(static_cast<i64>(a));
          i128 d = uns ? static_cast<i128>(b) : static_cast<i128>(static_cast<i64>(b));
          i128 q = rounded_quotient(code, n, d);
          unsigned ql, rl;
          int qh, rh;
          int ov = div_and_round_double(code, uns, lo(a), hi(a), lo(b), hi(b), &ql, &qh, &rl, &rh);
          ASSERT_EQ(join(ql, qh), static_cast<u64>(q)) << std::hex << a << " / " << b << " code "
                                                       << code << " uns " << uns;
          // The remainder has to match the rounded quotient, not the truncated one: the floor of 7
          // / -2 is -4, which leaves 7 - 8 = -1.
          ASSERT_EQ(join(rl, rh), static_cast<u64>(n - q * d));
          // The one quotient that overflows is the signed -2^63 / -1, since 2^63 does not fit.
          // Unsigned division never reports overflow.
          ASSERT_EQ(ov, !uns && a == 0x8000000000000000ull && b == ~0ull);
        }
    }
}

TEST(DoubleInt, WorkedDivisionCases) {
  struct Case {
    int code;
    i64 n, d, q, r;
  };
  // DIV and MOD codes both deliver quotient and remainder; the code selects the rounding.
  // FLOOR_MOD_EXPR of -3 by 4 gives q = -1 and r = 1.
  const Case cases[] = {
      {TRUNC_DIV_EXPR, 7, -2, -3, 1},  {FLOOR_DIV_EXPR, 7, -2, -4, -1}, {CEIL_DIV_EXPR, 7, -2, -3, 1},
      {ROUND_DIV_EXPR, 7, -2, -3, 1},  {TRUNC_MOD_EXPR, -3, 4, 0, -3},  {FLOOR_MOD_EXPR, -3, 4, -1, 1},
      {CEIL_MOD_EXPR, -3, 4, 0, -3},   {ROUND_MOD_EXPR, -3, 4, -1, 1},
  };
  for (const Case &c : cases) {
    unsigned ql, rl;
    int qh, rh;
    div_and_round_double(c.code, 0, lo(c.n), hi(c.n), lo(c.d), hi(c.d), &ql, &qh, &rl, &rh);
    EXPECT_EQ(static_cast<i64>(join(ql, qh)), c.q) << c.code;
    EXPECT_EQ(static_cast<i64>(join(rl, rh)), c.r) << c.code;
  }
  // Short and long division agree on either side of a one-digit divisor.
  for (u64 den : {65535ull, 65536ull, 0x100000001ull, 3ull}) {
    unsigned ql, rl;
    int qh, rh;
    u64 n = ~0ull;
    div_and_round_double(TRUNC_DIV_EXPR, 1, lo(n), hi(n), lo(den), hi(den), &ql, &qh, &rl, &rh);
    EXPECT_EQ(join(ql, qh), n / den);
    EXPECT_EQ(join(rl, rh), n % den);
  }
}

TEST(DoubleInt, ShiftsTakeCountsBeyondTheWidth) {
  unsigned l;
  int h;
  for (u64 a : operands())
    for (int count = -70; count <= 70; count++) {
      // A negative count shifts right, and the final 1 makes that shift copy the sign bit.
      lshift_double(lo(a), hi(a), count, 64, &l, &h, 1);
      // The host's own shifts are undefined for counts of 64 or more, so the expected value spells
      // those out: 0, or all ones when a negative value is shifted right.
      u64 expect;
      if (count >= 0)
        expect = count >= 64 ? 0 : a << count;
      else
        expect = -count >= 64 ? (static_cast<i64>(a) < 0 ? ~0ull : 0)
                              : static_cast<u64>(static_cast<i64>(a) >> -count);
      ASSERT_EQ(join(l, h), expect) << std::hex << a << " << " << std::dec << count;
      if (count >= 0) {
        rshift_double(lo(a), hi(a), count, 64, &l, &h, 0);
        ASSERT_EQ(join(l, h), count >= 64 ? 0 : a >> count);
      }
    }
  // With a last argument of 0 the vacated bits are zero, so the top four ones come down as 15.
  // With 1, as in the next call, -8 stays negative and becomes -4.
  rshift_double(lo(~0ull), hi(~0ull), 60, 64, &l, &h, 0);
  EXPECT_EQ(join(l, h), 15u);
  rshift_double(lo(-8ll), hi(-8ll), 1, 64, &l, &h, 1);
  EXPECT_EQ(static_cast<i64>(join(l, h)), -4);
}

TEST(DoubleInt, RotatesMoveBitsAcrossTheDoubleWord) {
  unsigned l;
  int h;
  // Within 32 bits the caller's truncation keeps bit 0.
  lrotate_double(0x80000000u, 0, 1, 32, &l, &h);
  // Bit 31 appears twice: shifted left by 1 it lands on bit 32, and shifted right by 31 it lands
  // on bit 0. Bits above the precision are left for the caller to cut off.
  EXPECT_EQ(join(l, h), 0x100000001ull);
  u64 v = 0x12345;
  for (int prec : {8, 32, 64}) {
    // The operand is cut to the precision first, for example to 0x45 at 8 bits. Precision 64 takes
    // its own value, because 1ull << 64 is undefined.
    u64 x = prec == 64 ? 0x8123456789abcdefull : v & ((1ull << prec) - 1);
    // Rotating left by -1 must equal rotating left by prec - 1, including any bits left above the
    // precision. Counts of 0 and prec both return x unchanged.
    lrotate_double(lo(x), hi(x), -1, prec, &l, &h);
    unsigned l2;
    int h2;
    lrotate_double(lo(x), hi(x), prec - 1, prec, &l2, &h2);
    EXPECT_EQ(join(l, h), join(l2, h2));
    lrotate_double(lo(x), hi(x), 0, prec, &l, &h);
    EXPECT_EQ(join(l, h), x);
    lrotate_double(lo(x), hi(x), prec, prec, &l, &h);
    EXPECT_EQ(join(l, h), x);
  }
  u64 x = 0x8123456789abcdefull;
  rrotate_double(lo(x), hi(x), 8, 64, &l, &h);
  // The low byte 0xef wraps round to the top, giving 0xef8123456789abcd.
  EXPECT_EQ(join(l, h), (x >> 8) | (x << 56));
}

TEST(DoubleInt, ForceFitTypeTruncatesAndReportsSignedChange) {
  const auto &t = testing::trees();
  struct Case {
    tree type;
    i64 in, out;
    // given is an overflow the caller already knows of; overflow is the expected return value.
    int given, overflow;
  };
  // The low eight bits of 0x1ff are 0xff. As signed char that is -1, a changed value, so overflow
  // is reported; as unsigned char it is reported only if given was set. A given overflow is passed
  // on even when the value fits, as with 5.
  const Case cases[] = {
      {t.signed_char, 0x1ff, -1, 0, 1},          {t.unsigned_char, 0x1ff, 0xff, 0, 0},
      {t.unsigned_char, 0x1ff, 0xff, 1, 1},      {t.unsigned_int, -1, 0xffffffff, 0, 0},
      {t.int_type, 0x80000000, -0x80000000ll, 0, 1}, {t.int_type, 5, 5, 0, 0},
      {t.int_type, 5, 5, 1, 1},                  {t.long_long, -7, -7, 0, 0},
  };
  for (const Case &c : cases) {
    // force_fit_type changes the node in place, so each case builds its own constant and reads the
    // result back from it.
    tree cst = testing::int_cst(c.in, c.type);
    EXPECT_EQ(force_fit_type(cst, c.given), c.overflow) << c.in;
    EXPECT_EQ(testing::int_value(cst), c.out) << c.in;
  }
}

}  // namespace
}  // namespace compiler
