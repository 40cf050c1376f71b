// Double-word integer arithmetic.  Multiplication and division work on the
// digit form (base 65536) so that every intermediate fits in 32 unsigned
// bits.
#include "compiler/core/double_int.h"

#include <cstdlib>

#include "compiler/core/tree.h"

namespace compiler {

namespace {

// Digits stay below this value, so a digit product plus two more digits still fits in an unsigned
// int: 65535 * 65535 + 65535 + 65535 is exactly 0xFFFFFFFF. The multiplication and the long
// division both count on this bound.
constexpr unsigned int BASE = 65536;

unsigned int low_digit(unsigned int x) { return x & 0xFFFF; }
unsigned int high_digit(unsigned int x) { return x >> 16; }

// Whether the signed double word (l, h) is negative.
bool negative(int h) { return h < 0; }

}  // namespace

// The high word is made unsigned first, so that the shift brings in zeros and each cell ends up in
// 0 to 65535. For low 0x00012345 and high -1 the cells are 0x2345, 1, 0xFFFF and 0xFFFF.
void encode(unsigned int *digits, unsigned int low, int high) {
  unsigned int uh = static_cast<unsigned int>(high);
  digits[0] = low_digit(low);
  digits[1] = high_digit(low);
  digits[2] = low_digit(uh);
  digits[3] = high_digit(uh);
}

// Expects cells below BASE; a larger one would spill into its neighbour, as nothing is masked
// here.
void decode(const unsigned int *digits, unsigned int *low, int *high) {
  *low = digits[1] * BASE + digits[0];
  *high = static_cast<int>(digits[3] * BASE + digits[2]);
}

// Keeps the words as they came in, rewrites them to fit, and reports a change as overflow. For a
// signed 8-bit type, 200 has bit 7 set and becomes low 0xFFFFFFC8, high -1 (that is -56), so the
// result is 1. For an unsigned type the value wraps and the overflow passed in comes back
// unchanged.
int force_fit_type(tree t, int overflow) {
  // Other nodes have no value words to cut, so they are left alone.
  if (TREE_CODE(t) != INTEGER_CST) return overflow;
  unsigned int low = TREE_INT_CST_LOW(t);
  int high = TREE_INT_CST_HIGH(t);
  int prec = TREE_CODE(TREE_TYPE(t)) == POINTER_TYPE ? 32 : TYPE_PRECISION(TREE_TYPE(t));

  // Truncate to the precision.
  auto uhigh = static_cast<unsigned int>(TREE_INT_CST_HIGH(t));
  // A full-width value keeps both words; going through the next branch would shift by 32, which is
  // undefined.
  if (prec == 64) {
  } else if (prec > 32) {
    uhigh &= ~(~0u << (prec - 32));
  } else {
    uhigh = 0;
    // At exactly 32 bits the low word stays whole, again to avoid a shift by the full width.
    if (prec < 32) TREE_INT_CST_LOW(t) &= ~(~0u << prec);
  }
  TREE_INT_CST_HIGH(t) = static_cast<int>(uhigh);

  // Truncation is never overflow for an unsigned type.
  if (TREE_UNSIGNED(TREE_TYPE(t))) return overflow;

  // Sign-extend.
  if (prec > 0 && prec < 64) {
    // Above 32 bits the sign bit lies in the high word, at bit prec - 33: for a precision of 40 it
    // is bit 7 there.
    if (prec > 32) {
      if (uhigh & (1u << (prec - 33))) uhigh |= ~0u << (prec - 32);
    } else if (TREE_INT_CST_LOW(t) & (1u << (prec - 1))) {
      uhigh = ~0u;
      if (prec < 32) TREE_INT_CST_LOW(t) |= ~0u << prec;
    }
    TREE_INT_CST_HIGH(t) = static_cast<int>(uhigh);
  }

  return overflow || low != TREE_INT_CST_LOW(t) || high != TREE_INT_CST_HIGH(t);
}

int add_double(unsigned int l1, int h1, unsigned int l2, int h2, unsigned int *lv, int *hv) {
  unsigned int l = l1 + l2;
  // An unsigned sum that wrapped is smaller than either operand, so the comparison yields the
  // carry out of the low word.
  unsigned int h = static_cast<unsigned int>(h1) + static_cast<unsigned int>(h2) + (l < l1);
  *lv = l;
  *hv = static_cast<int>(h);
  // Operands of different signs cannot overflow; with equal signs, a result of the other sign
  // shows that it did.
  return negative(h1) == negative(h2) && negative(*hv) != negative(h1);
}

// Negation is the complement plus one, and the one reaches the high word only when the low word is
// zero, hence the two cases. The operands are passed by value, so lv and hv may point at the
// caller's own operands, as the division code does.
int neg_double(unsigned int l1, int h1, unsigned int *lv, int *hv) {
  if (l1 == 0) {
    *lv = 0;
    *hv = static_cast<int>(0u - static_cast<unsigned int>(h1));
    // True for the most negative value alone, high word 0x80000000 and low word 0, which is its
    // own negation.
    return negative(*hv) && negative(h1);
  }
  *lv = 0u - l1;
  *hv = ~h1;
  return 0;
}

// Schoolbook multiplication of four digits by four gives all 128 bits of the unsigned product. The
// low half is the result; the high half serves to detect signed overflow.
int mul_double(unsigned int l1, int h1, unsigned int l2, int h2, unsigned int *lv, int *hv) {
  unsigned int arg1[4], arg2[4], prod[8] = {};
  encode(arg1, l1, h1);
  encode(arg2, l2, h2);
  for (int i = 0; i < 4; i++) {
    unsigned int carry = 0;
    for (int j = 0; j < 4; j++) {
      carry += arg1[i] * arg2[j] + prod[i + j];
      prod[i + j] = low_digit(carry);
      carry = high_digit(carry);
    }
    // Earlier rows reached no further than cell i + 3, so this cell is assigned, not added to.
    prod[i + 4] = carry;
  }
  decode(prod, lv, hv);

  // The upper 64 bits of the unsigned product, turned into those of the
  // signed product.
  unsigned int toplow;
  int tophigh;
  decode(prod + 4, &toplow, &tophigh);
  unsigned int neglow;
  int neghigh;
  // Read as unsigned, a negative first operand is too large by 2^64, which adds the second operand
  // once to the upper half; it is subtracted here. For -1 * 3 the upper half is 2, and 2 - 3 gives
  // -1, the right sign extension.
  if (h1 < 0) {
    neg_double(l2, h2, &neglow, &neghigh);
    add_double(neglow, neghigh, toplow, tophigh, &toplow, &tophigh);
  }
  if (h2 < 0) {
    neg_double(l1, h1, &neglow, &neghigh);
    add_double(neglow, neghigh, toplow, tophigh, &toplow, &tophigh);
  }
  // The product fits when the upper half merely repeats the sign of the lower: all ones below
  // zero, otherwise all zeros.
  if (*hv < 0) return (toplow & static_cast<unsigned int>(tophigh)) != ~0u;
  return toplow != 0 || tophigh != 0;
}

// The result is not cut to prec bits; prec is merely handed on.
void lshift_double(unsigned int l1, int h1, int count, int prec, unsigned int *lv, int *hv,
                   int arith) {
  if (count < 0) {
    rshift_double(l1, h1, -count, prec, lv, hv, arith);
    return;
  }
  auto uh = static_cast<unsigned int>(h1);
  if (count >= 64) {
    *hv = 0;
    *lv = 0;
  } else if (count >= 32) {
    *hv = static_cast<int>(l1 << (count - 32));
    *lv = 0;
  } else {
    // A zero count needs its own case because shifting by 32 is undefined.
    unsigned int carried = count == 0 ? 0 : l1 >> (32 - count);
    *hv = static_cast<int>((uh << count) | carried);
    *lv = l1 << count;
  }
}

// Expects a count of zero or more; lshift_double negates a negative one before calling.
void rshift_double(unsigned int l1, int h1, int count, int prec, unsigned int *lv, int *hv,
                   int arith) {
  (void)prec;
  unsigned int s = (arith && h1 < 0) ? ~0u : 0u;
  auto uh = static_cast<unsigned int>(h1);
  if (count == 0) {
    *lv = l1;
    *hv = h1;
  } else if (count >= 64) {
    *hv = static_cast<int>(s);
    *lv = s;
  } else if (count >= 32) {
    *hv = static_cast<int>(s);
    // The sign fills the bits vacated at the top of the low word: a count of 40 leaves 24 bits of
    // the old high word and 8 fill bits.
    unsigned int fill = count == 32 ? 0 : s << (64 - count);
    *lv = (uh >> (count - 32)) | fill;
  } else {
    *lv = (l1 >> count) | (uh << (32 - count));
    *hv = static_cast<int>((s << (32 - count)) | (uh >> count));
  }
}

// Joins a left shift by count with a right shift by prec - count. Bits of the operand above prec
// must be zero, or the right shift brings them in, and the result may carry extra bits above prec:
// 0x81 rotated by 1 in 8 bits gives 0x103, whose low 8 bits are 0x03.
void lrotate_double(unsigned int l1, int h1, int count, int prec, unsigned int *lv, int *hv) {
  count %= prec;
  // The remainder keeps the sign of count, so -1 with a precision of 32 becomes 31.
  if (count < 0) count += prec;
  unsigned int s1l, s2l;
  int s1h, s2h;
  lshift_double(l1, h1, count, prec, &s1l, &s1h, 0);
  rshift_double(l1, h1, prec - count, prec, &s2l, &s2h, 0);
  *lv = s1l | s2l;
  *hv = s1h | s2h;
}

void rrotate_double(unsigned int l1, int h1, int count, int prec, unsigned int *lv, int *hv) {
  count %= prec;
  if (count < 0) count += prec;
  unsigned int s1l, s2l;
  int s1h, s2h;
  rshift_double(l1, h1, count, prec, &s1l, &s1h, 0);
  lshift_double(l1, h1, prec - count, prec, &s2l, &s2h, 0);
  *lv = s1l | s2l;
  *hv = s1h | s2h;
}

namespace {

// The unsigned quotient of two non-negative (or unsigned) double words,
// rounded toward zero; hden:lden is not zero.
void divide_magnitudes(unsigned int lnum, int hnum, unsigned int lden, int hden,
                       unsigned int *lquo, int *hquo) {
  if (hnum == 0 && hden == 0) {
    *lquo = lnum / lden;
    *hquo = 0;
    return;
  }
  // A numerator of one word is smaller than a denominator with a nonzero high word.
  if (hnum == 0) {
    *lquo = 0;
    *hquo = 0;
    return;
  }

  unsigned int num[5], den[4], quo[4] = {};
  encode(num, lnum, hnum);
  num[4] = 0;
  encode(den, lden, hden);

  // One-digit denominators must be handled here, since the long division reads the digit below the
  // denominator's top one. The remainder stays below lden, so remainder * BASE plus a digit fits
  // in 32 bits.
  if (hden == 0 && lden < BASE) {
    // Short division, digit by digit.
    unsigned int remainder = 0;
    for (int i = 3; i >= 0; i--) {
      unsigned int work = remainder * BASE + num[i];
      quo[i] = work / lden;
      remainder = work % lden;
    }
  } else {
    // Long division in base 65536: the numerator and denominator are scaled
    // so that the estimate of each quotient digit is off by at most two.
    int den_hi_sig = 3;
    while (den[den_hi_sig] == 0) den_hi_sig--;
    // Scaling both numbers leaves the quotient unchanged and lifts the top denominator digit to at
    // least 32768: a top digit of 1 gives a scale of 32768.
    unsigned int scale = BASE / (den[den_hi_sig] + 1);
    if (scale > 1) {
      unsigned int carry = 0;
      for (int i = 0; i <= 3; i++) {
        unsigned int work = num[i] * scale + carry;
        num[i] = low_digit(work);
        carry = high_digit(work);
      }
      num[4] = carry;
      carry = 0;
      for (int i = 0; i <= 3; i++) {
        unsigned int work = den[i] * scale + carry;
        den[i] = low_digit(work);
        carry = high_digit(work);
        if (den[i] != 0) den_hi_sig = i;
      }
    }

    for (int i = 3 - den_hi_sig; i >= 0; i--) {
      int n = i + den_hi_sig + 1;
      unsigned int work = num[n] * BASE + num[n - 1];
      // With equal top digits the division could give BASE or more, which is no digit, so the
      // largest digit is taken.
      unsigned int quo_est = num[n] == den[den_hi_sig] ? BASE - 1 : work / den[den_hi_sig];
      unsigned int rest = work - quo_est * den[den_hi_sig];
      // The second denominator digit exposes an estimate that is too large. Once rest reaches BASE
      // the test could not succeed, and rest * BASE would wrap.
      if (rest < BASE && den[den_hi_sig - 1] * quo_est > rest * BASE + num[n - 2]) quo_est--;

      // Subtract quo_est times the denominator.
      unsigned int carry = 0;
      for (int j = 0; j <= den_hi_sig; j++) {
        unsigned int prod = quo_est * den[j] + carry;
        carry = high_digit(prod);
        unsigned int diff = num[i + j] - low_digit(prod);
        num[i + j] = low_digit(diff);
        // A negative difference wraps and leaves its upper half nonzero, which means a borrow from
        // the next digit.
        if (high_digit(diff) != 0) carry++;
      }

      // The estimate was one too large: add the denominator back.
      if (num[n] < carry) {
        quo_est--;
        carry = 0;
        for (int j = 0; j <= den_hi_sig; j++) {
          unsigned int sum = num[i + j] + den[j] + carry;
          carry = high_digit(sum);
          num[i + j] = low_digit(sum);
        }
        num[n] += carry;
      }
      quo[i] = quo_est;
    }
  }
  decode(quo, lquo, hquo);
}

// numerator - quotient * denominator.
void remainder_of(unsigned int lnum, int hnum, unsigned int lden, int hden, unsigned int lquo,
                  int hquo, unsigned int *lrem, int *hrem) {
  // All three steps wrap modulo 2^64, which still yields the exact remainder because that fits in
  // a double word.
  mul_double(lquo, hquo, lden, hden, lrem, hrem);
  neg_double(*lrem, *hrem, lrem, hrem);
  add_double(lnum, hnum, *lrem, *hrem, lrem, hrem);
}

bool unsigned_less(unsigned int l1, int h1, unsigned int l2, int h2) {
  auto u1 = static_cast<unsigned int>(h1), u2 = static_cast<unsigned int>(h2);
  return u1 < u2 || (u1 == u2 && l1 < l2);
}

}  // namespace

// Divides the magnitudes, gives the quotient its sign, and then corrects it by one where the
// rounding of code asks for it. For -7 / 2 the truncated pair is -3 and -1; floor gives -4 and 1,
// while ceiling and round keep -3 and -1. A zero denominator aborts.
int div_and_round_double(int code, int uns, unsigned int lnum_orig, int hnum_orig,
                         unsigned int lden_orig, int hden_orig, unsigned int *lquo, int *hquo,
                         unsigned int *lrem, int *hrem) {
  if (lden_orig == 0 && hden_orig == 0) std::abort();

  bool quo_neg = false;
  int overflow = 0;
  unsigned int lnum = lnum_orig, lden = lden_orig;
  int hnum = hnum_orig, hden = hden_orig;

  if (!uns) {
    if (hnum < 0) {
      quo_neg = !quo_neg;
      // Only the most negative value divided by -1 has a quotient that does not fit. Its magnitude
      // stays 0x80000000:0, which the unsigned division reads correctly.
      if (neg_double(lnum, hnum, &lnum, &hnum) && lden == ~0u && hden == -1) overflow = 1;
    }
    if (hden < 0) {
      quo_neg = !quo_neg;
      neg_double(lden, hden, &lden, &hden);
    }
  }

  divide_magnitudes(lnum, hnum, lden, hden, lquo, hquo);
  if (quo_neg) neg_double(*lquo, *hquo, lquo, hquo);
  remainder_of(lnum_orig, hnum_orig, lden_orig, hden_orig, *lquo, *hquo, lrem, hrem);

  bool rem_nonzero = *lrem != 0 || *hrem != 0;
  switch (code) {
    case TRUNC_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case EXACT_DIV_EXPR:
      return overflow;

    case FLOOR_DIV_EXPR:
    case FLOOR_MOD_EXPR:
      if (!(quo_neg && rem_nonzero)) return overflow;
      // The pair ~0u, -1 is the double word -1.
      add_double(*lquo, *hquo, ~0u, -1, lquo, hquo);
      break;

    case CEIL_DIV_EXPR:
    case CEIL_MOD_EXPR:
      if (quo_neg || !rem_nonzero) return overflow;
      add_double(*lquo, *hquo, 1, 0, lquo, hquo);
      break;

    case ROUND_DIV_EXPR:
    case ROUND_MOD_EXPR: {
      // Away from zero only when the remainder's magnitude exceeds half the
      // denominator's: 2|r| > |d|, tested as |r| > |d| - |r| so that the
      // doubling cannot wrap.  An exact half rounds toward zero.
      unsigned int labs_rem = *lrem;
      int habs_rem = *hrem;
      if (!uns && *hrem < 0) neg_double(*lrem, *hrem, &labs_rem, &habs_rem);
      unsigned int lrest;
      int hrest, nlow;
      unsigned int nl;
      neg_double(labs_rem, habs_rem, &nl, &nlow);
      add_double(lden, hden, nl, nlow, &lrest, &hrest);
      // For 8 / 3 the remainder is 2 and the rest 1, so the quotient goes from 2 to 3.
      if (!unsigned_less(lrest, hrest, labs_rem, habs_rem)) return overflow;
      if (quo_neg)
        add_double(*lquo, *hquo, ~0u, -1, lquo, hquo);
      else
        add_double(*lquo, *hquo, 1, 0, lquo, hquo);
      break;
    }

    default:
      std::abort();
  }

  // The quotient has moved by one, so the remainder must follow: 8 / 3 rounded to 3 leaves -1.
  remainder_of(lnum_orig, hnum_orig, lden_orig, hden_orig, *lquo, *hquo, lrem, hrem);
  return overflow;
}

}  // namespace compiler
