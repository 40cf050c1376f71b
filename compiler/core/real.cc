// Software floating-point arithmetic on target floating values: the working
// form, normalisation and rounding, addition, subtraction, multiplication,
// division, comparison and the small utilities the conversions use.  Only
// integer operations on 16-bit words are used.
#include <cstdio>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/real_internal.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

// Does floating-point arithmetic with 16-bit integer words. A real_value keeps its significand in
// r[0] to r[4], lowest word first, and sign and exponent in r[5]. The arithmetic unpacks operands
// with emovi into a working array of sign, exponent, overflow word, significand from the highest
// word down, and one extra low word; it then works on the significands, lets emdnorm normalise and
// round, and packs with emovo. The precision in rndprc, the cached rounding parameters, subflg and
// the quotient buffer equot are shared, so calls must not overlap.
const real_value ezero = {{0, 0, 0, 0, 0, 0}};
// The top significand bit is explicit and the exponent bias is 0x3FFF, so 0x8000 with exponent
// 0x3FFF is 1.0.
const real_value eone = {{0, 0, 0, 0, 0x8000, 0x3FFF}};

// 10^4096, 10^2048, ..., 10^1 and their reciprocals, each the value nearest
// to the exact power; those from 10^32 down are exact.
const real_value etens[13] = {
    {{0xC94C, 0x979A, 0x8A20, 0x5202, 0xC460, 0x7525}},
    {{0xA74D, 0x5DE4, 0xC53D, 0x3B5D, 0x9E8B, 0x5A92}},
    {{0x650D, 0x0C17, 0x8175, 0x7586, 0xC976, 0x4D48}},
    {{0xCC65, 0x91C6, 0xA60E, 0xA0AE, 0xE319, 0x46A3}},
    {{0xDDBC, 0xDE8D, 0x9DF9, 0xEBFB, 0xAA7E, 0x4351}},
    {{0xC66F, 0x8CDF, 0x80E9, 0x47C9, 0x93BA, 0x41A8}},
    {{0x3CBF, 0xA6D5, 0xFFCF, 0x1F49, 0xC278, 0x40D3}},
    {{0xF020, 0xB59D, 0x2B70, 0xADA8, 0x9DC5, 0x4069}},
    {{0x0000, 0x0000, 0x0400, 0xC9BF, 0x8E1B, 0x4034}},
    {{0x0000, 0x0000, 0x0000, 0x2000, 0xBEBC, 0x4019}},
    {{0x0000, 0x0000, 0x0000, 0x0000, 0x9C40, 0x400C}},
    {{0x0000, 0x0000, 0x0000, 0x0000, 0xC800, 0x4005}},
    {{0x0000, 0x0000, 0x0000, 0x0000, 0xA000, 0x4002}},
};
// Same order as etens, so equal indexes are reciprocals; the last entry is 0.1.
const real_value emtens[13] = {
    {{0x2DE4, 0x9FDE, 0xD2CE, 0x04C8, 0xA6DD, 0x0AD8}},
    {{0x4925, 0x2DE4, 0x3436, 0x534F, 0xCEAE, 0x256B}},
    {{0x87A6, 0xC0BD, 0xDA57, 0x82A5, 0xA2A6, 0x32B5}},
    {{0x7133, 0xD21C, 0xDB23, 0xEE32, 0x9049, 0x395A}},
    {{0xFA91, 0x1939, 0x637A, 0x4325, 0xC031, 0x3CAC}},
    {{0xAC7D, 0xE4A0, 0x64BC, 0x467C, 0xDDD0, 0x3E55}},
    {{0x3F24, 0xE9A5, 0xA539, 0xEA27, 0xA87F, 0x3F2A}},
    {{0x67DE, 0x94BA, 0x4539, 0x1EAD, 0xCFB1, 0x3F94}},
    {{0x4C2F, 0xE15B, 0xC44D, 0x94BE, 0xE695, 0x3FC9}},
    {{0xFDC2, 0xCEFC, 0x8461, 0x7711, 0xABCC, 0x3FE4}},
    {{0xD3C3, 0x652B, 0xE219, 0x1758, 0xD1B7, 0x3FF1}},
    {{0x3D71, 0xD70A, 0x70A3, 0x0A3D, 0xA3D7, 0x3FF8}},
    {{0xCCCD, 0xCCCC, 0xCCCC, 0xCCCC, 0xCCCC, 0x3FFB}},
};

// bmask[n] clears the low n bits of a word.
const eword bmask[17] = {
    0xFFFF, 0xFFFE, 0xFFFC, 0xFFF8, 0xFFF0, 0xFFE0, 0xFFC0, 0xFF80, 0xFF00,
    0xFE00, 0xFC00, 0xF800, 0xF000, 0xE000, 0xC000, 0x8000, 0x0000,
};

// Significant bits kept by emdnorm; 80 is the full width of the format.
int rndprc = 80;
// Work area for products and quotients. After eiremain it holds the quotient bits of that
// division, until the next operation that uses it.
eword equot[NI];

namespace {

// Rounding parameters of the precision they were last computed for.
int rlast = -1;
// rw is the word where rounding cuts, re the word that holds the last bit kept.
int rw, re;
// rmsk covers the bits dropped from word rw, rmbit is the highest of them (half a unit), and rebit
// is the last bit kept. For 24 bits, word 3 and the upper half of word 4 stay, hence 0x00FF,
// 0x0080 and 0x0100.
eword rmsk, rmbit, rebit;
eword rbit[NI];
// Has two uses in turn: on entry to eadd1 it asks for a subtraction, and later it tells emdnorm
// whether the magnitudes were in fact subtracted.
int subflg;

// Indexed by the code given to mtherr, so the order matters.
const char *const ermsg[8] = {
    "unknown", "domain", "singularity", "overflow",
    "underflow", "total loss of precision", "partial loss of precision",
    "invalid operation",
};

// Leaves out the sign word, so negative zero counts as zero too.
bool working_zero_p(const eword *x) {
  for (int i = 1; i < 8; i++)
    if (x[i] != 0) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Values.

void eclear(real_value *a) { std::memset(a->r, 0, sizeof a->r); }
void emov(const real_value *a, real_value *b) { *b = *a; }
void eneg(real_value *a) { a->r[5] ^= 0x8000; }
int eisneg(const real_value *a) { return (a->r[5] & 0x8000) != 0; }

// An exponent of all ones with a nonzero significand is a NaN; with a zero significand it is an
// infinity.
int eisnan(const real_value *a) {
  if ((a->r[5] & 0x7FFF) != 0x7FFF) return 0;
  for (int i = 0; i < 5; i++)
    if (a->r[i] != 0) return 1;
  return 0;
}

int eisinf(const real_value *a) {
  return !eisnan(a) && (a->r[5] & 0x7FFF) == 0x7FFF;
}

// Keeps the sign already in the value; callers that want a fresh positive infinity clear it first.
void einfin(real_value *a) {
  for (int i = 0; i < 5; i++) a->r[i] = 0;
  a->r[5] |= 0x7FFF;
}

void enan(real_value *a, int sign) {
  for (int i = 0; i < 4; i++) a->r[i] = 0;
  a->r[4] = 0xC000;
  a->r[5] = static_cast<eword>(sign ? 0xFFFF : 0x7FFF);
}

// Unpacks into the working form, reversing the word order so that index 3 is the most significant
// word. 1.0 becomes 0, 0x3FFF, 0, 0x8000 and then zeros. Word 2 catches carries and word 8 holds
// bits below the format's precision.
void emovi(const real_value *a, eword *x) {
  x[0] = (a->r[5] & 0x8000) ? 0xFFFF : 0;
  x[1] = a->r[5] & 0x7FFF;
  if (x[1] == 0x7FFF && !eisnan(a)) {
    for (int i = 2; i < NI; i++) x[i] = 0;
    return;
  }
  x[2] = 0;
  for (int i = 0; i < 5; i++) x[3 + i] = a->r[4 - i];
  x[8] = 0;
}

// Packs the working form. Words 2 and 8 are dropped, so carries and rounding must be settled
// before. Sign and exponent are stored first because einfin relies on the sign being in place.
void emovo(const eword *x, real_value *a) {
  a->r[5] = static_cast<eword>(x[1] | (x[0] ? 0x8000 : 0));
  if (x[1] == 0x7FFF) {
    if (eiisnan(x))
      enan(a, x[0] != 0);
    else
      einfin(a);
    return;
  }
  for (int i = 0; i < 5; i++) a->r[4 - i] = x[3 + i];
}

// ---------------------------------------------------------------------------
// The working form.

void ecleaz(eword *x) { std::memset(x, 0, NI * sizeof(eword)); }
void ecleazs(eword *x) { std::memset(x + 1, 0, (NI - 1) * sizeof(eword)); }

// Copies all but the extra low word, which is cleared in the copy.
void emovz(const eword *x, eword *y) {
  for (int i = 0; i < 8; i++) y[i] = x[i];
  y[8] = 0;
}

void einan(eword *x) {
  ecleaz(x);
  x[1] = 0x7FFF;
  x[3] = 0xC000;
}

int eiisnan(const eword *x) {
  if ((x[1] & 0x7FFF) != 0x7FFF) return 0;
  for (int i = 3; i < NI; i++)
    if (x[i] != 0) return 1;
  return 0;
}

int eiisneg(const eword *x) { return x[0] != 0; }
int eiisinf(const eword *x) { return !eiisnan(x) && (x[1] & 0x7FFF) == 0x7FFF; }

// Compares magnitudes from the overflow word down, ignoring sign and exponent, so it is meaningful
// only for significands on the same scale.
int ecmpm(const eword *x, const eword *y) {
  for (int i = 2; i < NI; i++)
    if (x[i] != y[i]) return x[i] > y[i] ? 1 : -1;
  return 0;
}

// Runs from the high word to the low one, handing each word's lowest bit to the next. The bit
// leaving word 8 is lost, so a caller that needs it must look first, as eshift does.
void eshdn1(eword *x) {
  unsigned carry = 0;
  for (int i = 2; i < NI; i++) {
    unsigned w = x[i];
    x[i] = static_cast<eword>((w >> 1) | carry);
    carry = (w & 1) << 15;
  }
}

void eshup1(eword *x) {
  unsigned carry = 0;
  for (int i = NI - 1; i >= 2; i--) {
    unsigned w = x[i];
    x[i] = static_cast<eword>((w << 1) | carry);
    carry = w >> 15;
  }
}

void eshdn8(eword *x) {
  unsigned carry = 0;
  for (int i = 2; i < NI; i++) {
    unsigned w = x[i];
    x[i] = static_cast<eword>((w >> 8) | carry);
    carry = (w & 0xFF) << 8;
  }
}

void eshup8(eword *x) {
  unsigned carry = 0;
  for (int i = NI - 1; i >= 2; i--) {
    unsigned w = x[i];
    x[i] = static_cast<eword>((w << 8) | carry);
    carry = w >> 8;
  }
}

void eshdn6(eword *x) {
  for (int i = NI - 1; i > 2; i--) x[i] = x[i - 1];
  x[2] = 0;
}

void eshup6(eword *x) {
  for (int i = 2; i < NI - 1; i++) x[i] = x[i + 1];
  x[NI - 1] = 0;
}

// Adds x into y; a carry out of the significand ends up in word 2, where enormlz or emdnorm finds
// it.
void eaddm(const eword *x, eword *y) {
  unsigned carry = 0;
  for (int i = NI - 1; i >= 2; i--) {
    unsigned a = static_cast<unsigned>(x[i]) + y[i] + carry;
    y[i] = static_cast<eword>(a);
    carry = a >> 16;
  }
}

// Subtracts x from y. The final borrow is discarded, so y must be at least as large as x.
void esubm(const eword *x, eword *y) {
  unsigned borrow = 0;
  for (int i = NI - 1; i >= 2; i--) {
    unsigned a = static_cast<unsigned>(y[i]) - x[i] - borrow;
    y[i] = static_cast<eword>(a);
    borrow = (a >> 16) & 1;
  }
}

// y words 2-8 = x words 3-8 times the 16-bit number n.
void m16m(unsigned n, const eword *x, eword *y) {
  eword acc[NI] = {};
  for (int i = NI - 1; i >= 3; i--) {
    if (x[i] == 0) continue;
    unsigned m = n * x[i];
    unsigned sum = (m & 0xFFFF) + acc[i];
    acc[i] = static_cast<eword>(sum);
    sum = (sum >> 16) + (m >> 16) + acc[i - 1];
    acc[i - 1] = static_cast<eword>(sum);
    sum = (sum >> 16) + acc[i - 2];
    acc[i - 2] = static_cast<eword>(sum);
  }
  for (int i = 2; i < NI; i++) y[i] = acc[i];
}

// b = a times b on the significands; nonzero when bits fell off the bottom.
int emulm(const eword *a, eword *b) {
  eword prod[NI];
  equot[0] = b[0];
  equot[1] = b[1];
  for (int i = 2; i < NI; i++) equot[i] = 0;
  int j = 0;
  // Takes the words of a from the lowest up and moves the sum down one word after each. Whatever
  // is about to leave word 8 is first collected in j, so rounding can tell an exact tie from one
  // with bits below it.
  for (int i = NI - 1; i >= 3; i--) {
    if (a[i] != 0) {
      m16m(a[i], b, prod);
      eaddm(prod, equot);
    }
    j |= equot[NI - 1];
    eshdn6(equot);
  }
  for (int i = 0; i < NI; i++) b[i] = equot[i];
  return j != 0;
}

// num = num / den on the significands, both normalised; nonzero when a
// remainder is left.
int edivm(const eword *den, eword *num) {
  eword prod[NI];
  equot[0] = num[0];
  equot[1] = num[1];
  for (int i = 2; i < NI; i++) equot[i] = 0;
  // Halving the numerator first makes it smaller than the divisor, so every quotient digit fits in
  // 16 bits.
  eshdn1(num);
  unsigned t = den[3];
  for (int i = 2; i < NI; i++) {
    unsigned u = (static_cast<unsigned>(num[2]) << 16) + num[3];
    // Estimates a digit from the top words alone, capped at 0xFFFF. Since the divisor is
    // normalised, the estimate is never too small and at most two too large, so the two
    // corrections below are enough.
    unsigned q = (t * 0xFFFFu < u) ? 0xFFFFu : u / t;
    m16m(q, den, prod);
    if (ecmpm(prod, num) > 0) {
      q--;
      esubm(den, prod);
      if (ecmpm(prod, num) > 0) {
        q--;
        esubm(den, prod);
      }
    }
    esubm(prod, num);
    equot[i] = static_cast<eword>(q);
    eshup6(num);
  }
  int j = 0;
  for (int i = 2; i < NI; i++)
    if (num[i] != 0) j = 1;
  for (int i = 0; i < NI; i++) num[i] = equot[i];
  return j;
}

// Moves the significand up for a positive n and down for a negative one, in steps of 16, 8 and 1
// bits. Only downward shifts report lost bits.
int eshift(eword *x, int n) {
  if (n == 0) return 0;
  int lost = 0;
  if (n < 0) {
    int m = -n;
    while (m >= 16) {
      lost |= x[NI - 1];
      eshdn6(x);
      m -= 16;
    }
    while (m >= 8) {
      lost |= x[NI - 1] & 0xFF;
      eshdn8(x);
      m -= 8;
    }
    while (m > 0) {
      lost |= x[NI - 1] & 1;
      eshdn1(x);
      m -= 1;
    }
  } else {
    while (n >= 16) {
      eshup6(x);
      n -= 16;
    }
    while (n >= 8) {
      eshup8(x);
      n -= 8;
    }
    while (n > 0) {
      eshup1(x);
      n -= 1;
    }
  }
  return lost != 0;
}

// Brings the leading one to the top of word 3 and returns the number of places moved up, negative
// when moved down; callers subtract that from the exponent. A zero significand returns more than
// 80, which emdnorm uses to recognise zero.
int enormlz(eword *x) {
  int sc = 0;
  if (x[2] != 0) {
    if (x[2] & 0xFF00) {
      eshdn8(x);
      sc -= 8;
    }
    while (x[2] != 0) {
      eshdn1(x);
      sc -= 1;
      if (sc < -80) {
        mtherr("enormlz", 3);
        return sc;
      }
    }
    return sc;
  }
  if (x[3] & 0x8000) return 0;
  while (x[3] == 0) {
    eshup6(x);
    sc += 16;
    if (sc > 80) return sc;
  }
  while ((x[3] & 0xFF00) == 0) {
    eshup8(x);
    sc += 8;
  }
  while ((x[3] & 0x8000) == 0) {
    eshup1(x);
    sc += 1;
    if (sc > 80) {
      mtherr("enormlz", 4);
      return sc;
    }
  }
  return sc;
}

// Normalises and rounds the internal number S to the precision rndprc
// (24, 53, 64 or 80 bits) in place, its exponent being EXP; RCNTRL says
// whether to round at all. A tie goes to even, unless nonzero bits were
// already shifted out (LOST): then it goes up, or down when the result came
// from a subtraction (SUB). A denormal result is shifted into place, one
// too small becomes 0 and one too large infinity (warned under -W).
void emdnorm(eword *s, int lost, int sub, long exp, int rcntrl) {
  int j = enormlz(s);
  exp -= j;
  if (j > 80 && exp < 32767) {
    ecleazs(s);
    return;
  }
  if (exp < 0) {
    // An exponent of -3 moves the significand down three places, and the stored exponent becomes 0
    // at the end. From -81 on no significand bit would be left.
    if (exp > -81) {
      if (eshift(s, static_cast<int>(exp))) lost = 1;
    } else {
      ecleazs(s);
      return;
    }
  }
  if (rcntrl) {
    if (rndprc != rlast) {
      ecleaz(rbit);
      switch (rndprc) {
        case 24: rw = 4; rmsk = 0x00FF; rmbit = 0x0080; re = 4; rebit = 0x0100; break;
        case 53: rw = 6; rmsk = 0x07FF; rmbit = 0x0400; re = 6; rebit = 0x0800; break;
        case 64: rw = 7; rmsk = 0xFFFF; rmbit = 0x8000; re = 6; rebit = 0x0001; break;
        default: rw = 8; rmsk = 0xFFFF; rmbit = 0x8000; re = 7; rebit = 0x0001; break;
      }
      rbit[re] = rebit;
      rlast = rndprc;
    }
    // A target format's tiny values hold one significant bit fewer than
    // its normal values: the rounding point moves up one bit.
    if (exp <= 0 && rndprc != 80) {
      lost |= s[NI - 1] & 1;
      eshdn1(s);
    }
    // For the shorter precisions, any bit in the words below is folded into the lowest bit of r,
    // so that r equals rmbit only for an exact half. With 24 bits, 0x0080 in word 4 is a tie,
    // while a single bit set further down makes it 0x0081 and rounds up.
    unsigned r = s[rw] & rmsk;
    if (rndprc < 80) {
      for (int i = rw + 1; i < NI; i++) {
        if (s[i]) r |= 1;
        s[i] = 0;
      }
    }
    s[rw] &= static_cast<eword>(~rmsk);
    if (r & rmbit) {
      bool up;
      // In a subtraction the lost bits belonged to the amount taken away, so the true value lies
      // just below the tie; otherwise it lies just above.
      if (r == rmbit)
        up = lost == 0 ? (s[re] & rebit) != 0 : sub == 0;
      else
        up = true;
      if (up) eaddm(rbit, s);
    }
    // Undoes the one-place shift made before rounding a tiny value.
    if (exp <= 0 && rndprc != 80) eshup1(s);
    // Rounding up an all-ones significand carries into word 2; one shift down and a larger
    // exponent restore the form.
    if (s[2] != 0) {
      eshdn1(s);
      exp += 1;
    }
  }
  s[NI - 1] = 0;
  if (exp >= 32767) {
    s[1] = 0x7FFF;
    for (int i = 2; i < NI - 1; i++) s[i] = 0;
    if (extra_warnings) warning("floating point overflow");
    return;
  }
  s[1] = static_cast<eword>(exp < 0 ? 0 : exp);
}

// ---------------------------------------------------------------------------
// Arithmetic.

namespace {

// The addition shared by eadd and esub: c = b + a, or b - a when subflg.
void eadd1(const real_value *a, const real_value *b, real_value *c) {
  // NaNs and infinities that cancel have been dealt with by eadd and esub, so one infinite operand
  // settles the result.
  if (eisinf(a)) {
    *c = *a;
    if (subflg) eneg(c);
    return;
  }
  if (eisinf(b)) {
    *c = *b;
    return;
  }
  eword ai[NI], bi[NI], ci[NI];
  emovi(a, ai);
  emovi(b, bi);
  if (subflg) ai[0] = static_cast<eword>(~ai[0]);

  // Arranges the operands so that bi has the larger exponent and lt is zero or negative, ready to
  // be used as a downward shift for ai.
  long lt = static_cast<long>(ai[1]) - bi[1];
  if (lt > 0) {
    emovz(bi, ci);
    emovz(ai, bi);
    emovz(ci, ai);
    lt = -lt;
  }
  long e = bi[1];
  int lost = 0;
  if (lt != 0) {
    // The smaller operand is too far below to matter, so the larger one is returned as it stands,
    // without rounding.
    if (lt < -81) {
      emovo(bi, c);
      return;
    }
    lost = eshift(ai, static_cast<int>(lt));
  } else {
    int i = ecmpm(ai, bi);
    if (i == 0) {
      if (ai[0] != bi[0]) {
        eclear(c);
        return;
      }
      // Doubles two equal numbers. At exponent 0 with the top bit clear the significand is
      // shifted, because raising the exponent would not double it; otherwise the exponent goes up
      // by one, and reaching 0x7FFF becomes infinity.
      if (bi[1] == 0 && (bi[3] & 0x8000) == 0) {
        eshup1(bi);
      } else {
        bi[1]++;
        if (bi[1] >= 0x7FFF) {
          bi[1] = 0x7FFF;
          for (int k = 2; k < NI; k++) bi[k] = 0;
        }
      }
      emovo(bi, c);
      return;
    }
    // esubm needs the larger magnitude in bi, and with equal exponents only the significands can
    // tell which that is.
    if (i > 0) {
      emovz(bi, ci);
      emovz(ai, bi);
      emovz(ci, ai);
    }
  }
  if (ai[0] == bi[0]) {
    eaddm(ai, bi);
    subflg = 0;
  } else {
    esubm(ai, bi);
    subflg = 1;
  }
  emdnorm(bi, lost, subflg, e, 1);
  emovo(bi, c);
}

}  // namespace

void eadd(const real_value *a, const real_value *b, real_value *c) {
  if (eisnan(a)) { *c = *a; return; }
  if (eisnan(b)) { *c = *b; return; }
  if (eisinf(a) && eisinf(b) && eisneg(a) != eisneg(b)) {
    mtherr("eadd", 7);
    enan(c, 0);
    return;
  }
  subflg = 0;
  eadd1(a, b, c);
}

// Computes *c = *b - *a, with the subtrahend first; swapping the arguments flips the sign of the
// result.
void esub(const real_value *a, const real_value *b, real_value *c) {
  if (eisnan(a)) { *c = *a; return; }
  if (eisnan(b)) { *c = *b; return; }
  if (eisinf(a) && eisinf(b) && eisneg(a) == eisneg(b)) {
    mtherr("esub", 7);
    enan(c, 0);
    return;
  }
  subflg = 1;
  eadd1(a, b, c);
}

void emul(const real_value *a, const real_value *b, real_value *c) {
  int sign = eisneg(a) ^ eisneg(b);
  if (eisnan(a)) { *c = *a; return; }
  if (eisnan(b)) { *c = *b; return; }
  if ((eisinf(a) && ecmp(b, &ezero) == 0) || (eisinf(b) && ecmp(a, &ezero) == 0)) {
    mtherr("emul", 7);
    enan(c, sign);
    return;
  }
  if (eisinf(a) || eisinf(b)) {
    eclear(c);
    einfin(c);
  } else {
    eword ai[NI], bi[NI];
    emovi(a, ai);
    emovi(b, bi);
    long ea = ai[1], eb = bi[1];
    bool zero = false;
    // A denormal is normalised here and its exponent goes below zero, which the long ea can hold.
    if (ea == 0) {
      if (working_zero_p(ai)) zero = true;
      else ea -= enormlz(ai);
    }
    if (!zero && eb == 0) {
      if (working_zero_p(bi)) zero = true;
      else eb -= enormlz(bi);
    }
    if (zero) {
      eclear(c);
    } else {
      int j = emulm(ai, bi);
      // For 1.0 times 1.0 emulm leaves 0x4000 in the top word and the exponent starts at 0x4000.
      // Normalising moves up one place and gives 0x8000 with 0x3FFF, again 1.0.
      emdnorm(bi, j, 0, ea + eb - 0x3FFE, 1);
      emovo(bi, c);
    }
  }
  c->r[5] = static_cast<eword>((c->r[5] & 0x7FFF) | (sign ? 0x8000 : 0));
}

// *C = *B / *A (the divisor comes first) in the internal format, rounded to
// rndprc: a NaN operand is the result, 0/0 and infinity/infinity give a NaN
// and a math error, a zero divisor gives infinity and a math error, an
// infinite one 0; the sign is the operands' signs combined.
void ediv(const real_value *a, const real_value *b, real_value *c) {
  int sign = eisneg(a) ^ eisneg(b);
  if (eisnan(a)) { *c = *a; return; }
  if (eisnan(b)) { *c = *b; return; }
  if ((ecmp(a, &ezero) == 0 && ecmp(b, &ezero) == 0) || (eisinf(a) && eisinf(b))) {
    mtherr("ediv", 7);
    enan(c, sign);
    return;
  }
  if (eisinf(b)) {
    eclear(c);
    einfin(c);
  } else if (eisinf(a)) {
    eclear(c);
  } else {
    eword ai[NI], bi[NI];
    emovi(a, ai);
    emovi(b, bi);
    long ea = ai[1], eb = bi[1];
    bool done = false;
    if (eb == 0) {
      if (working_zero_p(bi)) {
        eclear(c);
        done = true;
      } else {
        eb -= enormlz(bi);
      }
    }
    if (!done && ea == 0) {
      if (working_zero_p(ai)) {
        eclear(c);
        einfin(c);
        mtherr("ediv", 2);
        done = true;
      } else {
        ea -= enormlz(ai);
      }
    }
    if (!done) {
      int j = edivm(ai, bi);
      // Equal significands divide to 0x8000 in the top word, so equal exponents must give 0x3FFF,
      // the exponent of 1.0.
      emdnorm(bi, j, 0, eb - ea + 0x3FFF, 1);
      emovo(bi, c);
    }
  }
  c->r[5] = static_cast<eword>((c->r[5] & 0x7FFF) | (sign ? 0x8000 : 0));
}

// Returns 1, 0 or -1, and -2 when either operand is a NaN. A plain test for less than zero would
// take unordered for less, so callers have to deal with NaNs first. Zeros of opposite sign are
// equal.
int ecmp(const real_value *a, const real_value *b) {
  if (eisnan(a) || eisnan(b)) return -2;
  eword ai[NI], bi[NI];
  emovi(a, ai);
  emovi(b, bi);
  if (ai[0] != bi[0]) {
    if (working_zero_p(ai) && working_zero_p(bi)) return 0;
    return ai[0] == 0 ? 1 : -1;
  }
  int m = ai[0] == 0 ? 1 : -1;
  for (int i = 0; i < 8; i++)
    if (ai[i] != bi[i]) return ai[i] > bi[i] ? m : -m;
  return 0;
}

// ---------------------------------------------------------------------------
// Utilities.

void efloor(const real_value *x, real_value *y) {
  real_value f = *x;
  int e = (x->r[5] & 0x7FFF) - 0x3FFE;
  if (e <= 0) {
    eclear(&f);
  } else {
    // n is the number of fraction bits. For 2.5 e is 2 and n is 78: four low words are cleared,
    // and bmask[14] turns 0xA000 into 0x8000, leaving 2.0.
    int n = 80 - e;
    if (n > 0) {
      int p = 0;
      for (; n >= 16; n -= 16) f.r[p++] = 0;
      f.r[p] &= bmask[n];
    }
  }
  // Clearing bits moves towards zero, so a negative number that changed needs one more step down:
  // -2.5 becomes -2 and then -3.
  if (eisneg(x)) {
    for (int i = 0; i < 5; i++) {
      if (f.r[i] != x->r[i]) {
        esub(&eone, &f, &f);
        break;
      }
    }
  }
  *y = f;
}

void eldexp(const real_value *x, int n, real_value *y) {
  eword xi[NI];
  emovi(x, xi);
  emdnorm(xi, 0, 0, static_cast<long>(xi[1]) + n, 1);
  emovo(xi, y);
}

// Divides bit by bit, leaving the quotient in equot and the unrounded remainder in num; den is
// normalised in place. For 7 by 2 both steps subtract, giving quotient binary 11 and remainder 1.
void eiremain(eword *den, eword *num) {
  long ld = den[1];
  ld -= enormlz(den);
  long ln = num[1];
  ln -= enormlz(num);
  ecleaz(equot);
  while (ln >= ld) {
    eword bit = 0;
    if (ecmpm(den, num) <= 0) {
      esubm(den, num);
      bit = 1;
    }
    eshup1(equot);
    equot[NI - 1] |= bit;
    eshup1(num);
    ln -= 1;
  }
  emdnorm(num, 0, 0, ln, 0);
}

// Stays silent unless extra warnings are on. An out-of-range code is reported as "unknown".
void mtherr(const char *name, int code) {
  if (!extra_warnings) return;
  char buf[80];
  std::snprintf(buf, sizeof buf, " %s %s error", name,
                ermsg[code >= 0 && code < 8 ? code : 0]);
  warning("%s", buf);
}

// ---------------------------------------------------------------------------
// The operations the rest of the compiler calls.

void earith(real_value *result, int code, real_value a, real_value b) {
  if (eisnan(&a)) { *result = a; return; }
  if (eisnan(&b)) { *result = b; return; }
  switch (code) {
    case PLUS_EXPR: eadd(&b, &a, result); break;
    case MINUS_EXPR: esub(&b, &a, result); break;
    case MULT_EXPR: emul(&b, &a, result); break;
    case RDIV_EXPR: ediv(&b, &a, result); break;
    case MIN_EXPR: *result = ecmp(&a, &b) < 0 ? a : b; break;
    case MAX_EXPR: *result = ecmp(&a, &b) > 0 ? a : b; break;
    default: eclear(result); break;
  }
}

// Rounds to 64 bits for XFmode and otherwise uses the precision in force, which is restored
// afterwards. emdnorm notices the change by comparing rndprc with rlast.
void earith_in_mode(real_value *result, int code, real_value a, real_value b, machine_mode mode) {
  int saved = rndprc;
  if (mode == XFmode) rndprc = 64;
  earith(result, code, a, b);
  rndprc = saved;
}

real_value ereal_negate(real_value x) {
  eneg(&x);
  return x;
}

int ereal_cmp(real_value x, real_value y) { return ecmp(&x, &y); }
int ereal_isneg(real_value x) { return eisneg(&x); }
int target_negative(real_value x) { return eisneg(&x); }
int target_isinf(real_value x) { return eisinf(&x); }
int target_isnan(real_value x) { return eisnan(&x); }

real_value ereal_ldexp(real_value x, int n) {
  // eldexp would treat the exponent of a NaN as an ordinary number, so a NaN is passed through
  // untouched.
  if (eisnan(&x)) return x;
  real_value y;
  eldexp(&x, n, &y);
  return y;
}

void debug_real(real_value x) {
  char buf[64];
  ereal_to_decimal(x, buf);
  std::fprintf(stderr, "%s", buf);
}

}  // namespace compiler
