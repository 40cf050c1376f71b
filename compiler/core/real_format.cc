// Conversions of target floating values: the memory images of the target's
// single, double and extended formats, 32-bit and 64-bit integers, and
// decimal text in both directions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/real_internal.h"
#include "compiler/core/rtl.h"

namespace compiler {

namespace {

// The NaN written in each format: negative and quiet.
constexpr eword SFlittlenan[2] = {0x0000, 0xFFC0};
constexpr eword DFlittlenan[4] = {0x0000, 0x0000, 0x0000, 0xFFF8};
constexpr eword XFlittlenan[6] = {0x0000, 0x0000, 0x0000, 0xC000, 0xFFFF, 0x0000};

// Decimal output builds its text here.
char wstring[80];

void make_nan(eword *image, int sign, machine_mode mode) {
  const eword *pattern;
  int n;
  switch (mode) {
    case SFmode: pattern = SFlittlenan; n = 2; break;
    case DFmode: pattern = DFlittlenan; n = 4; break;
    case XFmode: pattern = XFlittlenan; n = 6; break;
    default: std::abort();
  }
  for (int i = 0; i < n; i++) image[i] = pattern[i];
  image[n - 1] |= static_cast<eword>(sign ? 0x8000 : 0);
}

// Pack an image into 32-bit target words, word 2k in the low half.
void endian(const eword *image, int *words, machine_mode mode) {
  int n;
  switch (mode) {
    case SFmode: n = 1; break;
    case DFmode: n = 2; break;
    case XFmode: n = 3; break;
    default: std::abort();
  }
  for (int k = 0; k < n; k++)
    words[k] = static_cast<int>(static_cast<unsigned>(image[2 * k]) |
                                (static_cast<unsigned>(image[2 * k + 1]) << 16));
}

// Image to value for the two IEEE formats, which differ only in widths.
struct ieee_format {
  int words;          // image words
  eword exp_mask;     // exponent field within the top word, in place
  int exp_shift;      // position of the exponent field in the top word
  eword frac_mask;    // fraction bits in the top word
  eword implicit;     // the implicit bit, in place in the top word
  int rebase;         // added to the format exponent to bias it by 16383
  int shift;          // bits the significand moves down after loading
};
constexpr ieee_format sf_format = {2, 0x7F80, 7, 0x007F, 0x0080, 0x3F80, 8};
constexpr ieee_format df_format = {4, 0x7FF0, 4, 0x000F, 0x0010, 0x3C00, 5};

void ieee_to_e(const eword *pe, real_value *y, const ieee_format &f) {
  eword yy[NI];
  ecleaz(yy);
  eword top = pe[f.words - 1];
  int sign = (top & 0x8000) != 0;
  if (sign) yy[0] = 0xFFFF;
  int field = (top & f.exp_mask) >> f.exp_shift;
  bool frac_zero = (top & f.frac_mask) == 0;
  for (int i = 0; i < f.words - 1; i++)
    if (pe[i] != 0) frac_zero = false;
  if ((top & f.exp_mask) == f.exp_mask) {
    if (!frac_zero) {
      enan(y, sign);
    } else {
      eclear(y);
      einfin(y);
      if (sign) eneg(y);
    }
    return;
  }
  yy[2] = top & f.frac_mask;
  if (field != 0) yy[2] |= f.implicit;
  for (int i = 1; i < f.words; i++) yy[2 + i] = pe[f.words - 1 - i];
  eshift(yy, -f.shift);
  yy[1] = static_cast<eword>(field + f.rebase);
  if (field == 0) {
    int k = enormlz(yy);
    if (k > 80)
      ecleazs(yy);
    else
      yy[1] = static_cast<eword>(yy[1] - (k - 1));
  }
  emovo(yy, y);
}

void e24toe(const eword *pe, real_value *y) { ieee_to_e(pe, y, sf_format); }
void e53toe(const eword *pe, real_value *y) { ieee_to_e(pe, y, df_format); }

void e64toe(const eword *pe, real_value *y) {
  real_value v;
  v.r[0] = 0;
  for (int i = 0; i < 5; i++) v.r[1 + i] = pe[i];
  int expo = v.r[5] & 0x7FFF;
  int sign = (v.r[5] & 0x8000) != 0;
  if (expo == 0 && (v.r[4] & 0x8000) == 0) {
    eword yy[NI];
    emovi(&v, yy);
    eshup1(yy);
    emovo(yy, &v);
    *y = v;
    return;
  }
  if (expo == 0x7FFF) {
    bool inf = v.r[4] == 0x8000 && v.r[3] == 0 && v.r[2] == 0 && v.r[1] == 0;
    if (inf) {
      eclear(y);
      einfin(y);
      if (sign) eneg(y);
    } else {
      enan(y, sign);
    }
    return;
  }
  *y = v;
}

// A rounded working value to an IEEE image.
void toe_ieee(eword *x, eword *y, const ieee_format &f, machine_mode mode) {
  if (eiisnan(x)) {
    make_nan(y, eiisneg(x), mode);
    return;
  }
  for (int i = 0; i < f.words; i++) y[i] = 0;
  eword &top = y[f.words - 1];
  if (x[0]) top = 0x8000;
  int i = x[1];
  int max_field = f.exp_mask >> f.exp_shift;
  if (i >= max_field) {
    top |= f.exp_mask;
    return;
  }
  if (i == 0) {
    eshift(x, f.shift - 1);
  } else {
    eshift(x, f.shift);
  }
  top |= static_cast<eword>((i << f.exp_shift) | (x[2] & f.frac_mask));
  for (int k = 1; k < f.words; k++) y[f.words - 1 - k] = x[2 + k];
}

void toe24(eword *x, eword *y) { toe_ieee(x, y, sf_format, SFmode); }
void toe53(eword *x, eword *y) { toe_ieee(x, y, df_format, DFmode); }

void toe64(eword *x, eword *y) {
  if (eiisnan(x)) {
    make_nan(y, eiisneg(x), XFmode);
    return;
  }
  if (x[1] == 0) eshdn1(x);
  y[5] = 0;
  y[4] = static_cast<eword>(x[1] | (x[0] ? 0x8000 : 0));
  if (eiisinf(x)) {
    y[3] = 0x8000;
    y[2] = y[1] = y[0] = 0;
    return;
  }
  y[3] = x[3];
  y[2] = x[4];
  y[1] = x[5];
  y[0] = x[6];
}

// Round a value into a format's image.
void etoe_format(const real_value *x, eword *e, int prec, int rebase,
                 void (*pack)(eword *, eword *), machine_mode mode) {
  if (eisnan(x)) {
    make_nan(e, eisneg(x), mode);
    return;
  }
  eword xi[NI];
  emovi(x, xi);
  long exp = static_cast<long>(xi[1]) - rebase;
  if (!eisinf(x)) {
    int saved = rndprc;
    rndprc = prec;
    emdnorm(xi, 0, 0, exp, 1);
    rndprc = saved;
  }
  pack(xi, e);
}

void etoe24(const real_value *x, eword *e) { etoe_format(x, e, 24, 0x3F80, toe24, SFmode); }
void etoe53(const real_value *x, eword *e) { etoe_format(x, e, 53, 0x3C00, toe53, DFmode); }
void etoe64(const real_value *x, eword *e) { etoe_format(x, e, 64, 0, toe64, XFmode); }

// ---------------------------------------------------------------------------
// Integers.

void ultoe(unsigned n, real_value *y) {
  eword yi[NI];
  ecleaz(yi);
  yi[2] = static_cast<eword>(n >> 16);
  yi[3] = static_cast<eword>(n);
  yi[1] = 0x3FFF + 15;
  int k = enormlz(yi);
  if (k > 80)
    ecleaz(yi);
  else
    yi[1] = static_cast<eword>(yi[1] - k);
  emovo(yi, y);
}

void ltoe(int n, real_value *y) {
  unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  ultoe(m, y);
  if (n < 0) eneg(y);
}

// The integer part of |x| from a working value shifted so that its k integer
// bits lie above the significand; what is left is the fraction.
unsigned collect_integer_bits(eword *xi, int k) {
  unsigned i;
  if (k <= 16) {
    eshift(xi, k);
    i = xi[2];
  } else {
    int j = k % 16;
    eshift(xi, j);
    i = xi[2];
    for (int rest = k - j; rest > 0; rest -= 16) {
      eshup6(xi);
      i = (i << 16) | xi[2];
    }
  }
  return i;
}

void fraction_part(eword *xi, real_value *frac) {
  xi[0] = 0;
  xi[1] = 0x3FFE;
  xi[2] = 0;
  int k = enormlz(xi);
  if (k > 80)
    ecleaz(xi);
  else
    xi[1] = static_cast<eword>(xi[1] - k);
  emovo(xi, frac);
}

void eifrac(const real_value *x, int *i, real_value *frac) {
  eword xi[NI];
  emovi(x, xi);
  int k = static_cast<int>(xi[1]) - 0x3FFE;
  if (k <= 0) {
    *i = 0;
    *frac = *x;
    return;
  }
  if (k > 31) {
    *i = xi[0] ? static_cast<int>(0x80000000u) : 0x7FFFFFFF;
    eshift(xi, k);
    if (extra_warnings) warning("overflow on truncation to integer");
  } else {
    unsigned v = collect_integer_bits(xi, k);
    *i = static_cast<int>(xi[0] ? 0u - v : v);
  }
  fraction_part(xi, frac);
}

void euifrac(const real_value *x, unsigned *i, real_value *frac) {
  eword xi[NI];
  emovi(x, xi);
  int k = static_cast<int>(xi[1]) - 0x3FFE;
  if (k <= 0) {
    *i = 0;
    *frac = *x;
    return;
  }
  if (k > 32) {
    *i = 0xFFFFFFFFu;
    eshift(xi, k);
    if (extra_warnings) warning("overflow on truncation to unsigned integer");
  } else {
    *i = collect_integer_bits(xi, k);
  }
  if (xi[0]) *i = 0;
  fraction_part(xi, frac);
}

// ---------------------------------------------------------------------------
// Decimal input.

// y = 10 * y on the significand words.
void emul10(eword *y) {
  eword t[NI];
  eshup1(y);
  for (int i = 0; i < NI; i++) t[i] = y[i];
  eshup1(y);
  eshup1(y);
  eaddm(t, y);
}

bool digit_run_end_ok(char c) {
  return c == 'e' || c == 'E' || c == 0 || c == '\n' || c == '\r' || c == ' ' ||
         c == ',';
}

// A decimal number as it is read: the digits kept so far in the working
// format, the sign, whether the point and a sign were seen, whether the
// fraction's trailing zeros were struck out, the decimal exponent the kept
// digits stand at, the exponent written after 'e', the count of digits and
// the bits of the digits dropped, and the kind of value the text names.
struct decimal_reading {
  eword yy[NI];
  int sign = 0, decflg = 0, sgnflg = 0, trail = 0;
  long nexp = 0, exp = 0;
  int prec = 0, lost = 0;
  enum { NUMBER, ZERO, INFINITE, INVALID } result = NUMBER;

  decimal_reading() { ecleaz(yy); }

  void scan(char *s);
  bool take_digit(char *s);
  void read_exponent(char *s);
  void scale(int oprec);
  void settle_special_value();
  void store(eword *y, int oprec);
};

// The text up to its end or the first character no number has.
void decimal_reading::scan(char *s) {
  for (;; s++) {
    char c = *s;
    if (c >= '0' && c <= '9') {
      if (!take_digit(s)) break;
      continue;
    }
    if (c == '.') {
      if (decflg) {
        result = INVALID;
        break;
      }
      decflg = 1;
      continue;
    }
    if (c == '-' || c == '+') {
      if (c == '-') sign = 1;
      if (sgnflg) {
        result = INVALID;
        break;
      }
      sgnflg = 1;
      continue;
    }
    if (c == 'z') continue;
    if (c == 0 || c == '\n' || c == '\r' || c == ' ' || c == ',') break;
    if (c == 'i' || c == 'I') {
      result = INFINITE;
      break;
    }
    if (c == 'e' || c == 'E') {
      read_exponent(s + 1);
      break;
    }
    result = INVALID;
    break;
  }
}

// The digit at S: into the significand while it has room, else counted
// as lost. False when the digits after the point end badly.
bool decimal_reading::take_digit(char *s) {
  char c = *s;
  if (c == '0' && prec == 0 && !decflg) return true;
  if (decflg && !trail) {
    // Trailing zeros of the fraction never count as digits.
    char *p = s;
    while (*p >= '0' && *p <= '9') p++;
    if (!digit_run_end_ok(*p)) {
      result = INVALID;
      return false;
    }
    for (char *q = p - 1; q >= s && *q == '0'; q--) *q = 'z';
    trail = 1;
    if (*s == 'z') return true;
  }
  int d = c - '0';
  if (yy[2] == 0) {
    if (decflg) nexp += 1;
    emul10(yy);
    eword dd[NI];
    ecleaz(dd);
    dd[7] = static_cast<eword>(d);
    eaddm(dd, yy);
  } else {
    lost |= d;
    if (!decflg) nexp -= 1;
  }
  prec++;
  return true;
}

// The exponent after 'e'; out of range it makes the value zero or
// infinite.
void decimal_reading::read_exponent(char *s) {
  int esign = 0;
  if (*s == '-') {
    esign = 1;
    s++;
  }
  if (*s == '+') s++;
  while (*s >= '0' && *s <= '9') {
    exp = 10 * exp + (*s - '0');
    s++;
    if (exp > 4956) {
      result = esign ? ZERO : INFINITE;
      break;
    }
  }
  if (result == NUMBER) {
    if (esign) exp = -exp;
    if (exp > 4932) result = INFINITE;
    else if (exp < -4956) result = ZERO;
  }
}

// The significand normalised and multiplied or divided by the power of
// ten, then rounded to the precision of the output format.
void decimal_reading::scale(int oprec) {
  nexp = exp - nexp;
  while (nexp > 0 && yy[2] == 0) {
    eword t[NI];
    for (int i = 0; i < NI; i++) t[i] = yy[i];
    emul10(t);
    if (t[2] != 0) break;
    for (int i = 0; i < NI; i++) yy[i] = t[i];
    nexp -= 1;
  }
  int k = enormlz(yy);
  if (k > 80) {
    result = ZERO;
    return;
  }
  emdnorm(yy, lost, 0, 0x404E - k, 1);
  long e = yy[1];
  int s_lost = 0;
  if (nexp != 0) {
    long m = nexp < 0 ? -nexp : nexp;
    eword tt[NI];
    if (nexp < 0 && m > 4096) {
      e -= etens[0].r[5] & 0x7FFF;
      emovi(&etens[0], tt);
      edivm(tt, yy);
      e += 0x3FFF;
      m -= 4096;
    }
    real_value p = eone;
    for (int bit = 0; bit < 13; bit++)
      if (m & (1L << bit)) emul(&etens[12 - bit], &p, &p);
    emovi(&p, tt);
    if (nexp > 0) {
      e += static_cast<long>(tt[1]) - 0x3FFE;
      s_lost = emulm(tt, yy);
    } else {
      e -= static_cast<long>(tt[1]) - 0x3FFF;
      s_lost = edivm(tt, yy);
    }
  }
  if (oprec == 53) e -= 0x3C00;
  else if (oprec == 24) e -= 0x3F80;
  rndprc = oprec;
  emdnorm(yy, s_lost, 0, e, 1);
}

// Zero, infinity and the NaN of a text that is no number.
void decimal_reading::settle_special_value() {
  switch (result) {
    case ZERO: ecleaz(yy); break;
    case INFINITE: ecleaz(yy); yy[1] = 0x7FFF; break;
    case INVALID: einan(yy); break;
    case NUMBER: break;
  }
}

// The signed value in the output format.
void decimal_reading::store(eword *y, int oprec) {
  yy[0] = sign ? 0xFFFF : 0;
  switch (oprec) {
    case 53: toe53(yy, y); break;
    case 24: toe24(yy, y); break;
    case 64: toe64(yy, y); break;
    default: {
      real_value v;
      emovo(yy, &v);
      std::memcpy(y, v.r, sizeof v.r);
      break;
    }
  }
}

void asctoeg(const char *ss, eword *y, int oprec) {
  while (*ss == ' ') ss++;
  std::string text(ss);
  text.push_back(0);

  int saved = rndprc;
  rndprc = 80;
  decimal_reading d;
  d.scan(text.data());
  if (d.result == decimal_reading::NUMBER) d.scale(oprec);
  d.settle_special_value();
  rndprc = saved;
  d.store(y, oprec);
}

// ---------------------------------------------------------------------------
// Decimal output.

bool value_is_zero(const real_value *y) {
  if ((y->r[5] & 0x7FFF) != 0) return false;
  for (int i = 0; i < 5; i++)
    if (y->r[i] != 0) return false;
  return true;
}

bool working_value_zero(const eword *x) {
  for (int i = 2; i < NI; i++)
    if (x[i] != 0) return false;
  return true;
}

// One decimal digit: the integer quotient of y by t, y keeping the remainder.
int next_digit(eword *tt, eword *yy) {
  eiremain(tt, yy);
  return equot[NI - 1];
}

// A value being written in decimal: its magnitude y, scaled towards one,
// and the power of ten t that the scaling divided it by; its sign and
// decimal exponent; the working values of the scaling and of the digit
// loop. The text is built in wstring.
struct decimal_writing {
  real_value y, t = eone, u, q, r;
  int sign;
  int expon = 0;
  eword tt[NI], yy[NI], ww[NI], wv[NI];

  explicit decimal_writing(const real_value *x) : y(*x), sign(eisneg(x)) { y.r[5] &= 0x7FFF; }

  bool special_text(const real_value *x);
  void scale_towards_one();
  void scale_above_one();
  void scale_below_one();
  void write_digits(int ndigs);
  void round_up(char *p);
};

// NaN, the infinities and an unnormalised value have texts of their own.
// True when one was written.
bool decimal_writing::special_text(const real_value *x) {
  if (eisnan(x)) {
    std::snprintf(wstring, sizeof wstring, " NaN ");
    return true;
  }
  if (value_is_zero(&y)) return false;
  if ((y.r[5] & 0x7FFF) == 0x7FFF) {
    std::snprintf(wstring, sizeof wstring, sign ? " -Infinity " : " Infinity ");
    return true;
  }
  if ((y.r[5] & 0x7FFF) != 0 && (y.r[4] & 0x8000) == 0) {
    mtherr("etoasc", 1);
    std::snprintf(wstring, sizeof wstring, "NaN");
    return true;
  }
  return false;
}

void decimal_writing::scale_towards_one() {
  if (value_is_zero(&y)) return;
  int i = ecmp(&eone, &y);
  if (i < 0) scale_above_one();
  else if (i > 0) scale_below_one();
}

// y > 1: strip trailing decimal zeros of the significand read as an
// integer, then divide by the largest powers of ten that fit.
void decimal_writing::scale_above_one() {
  u = y;
  u.r[5] = 0x404E;
  static const int strip_power[5] = {8, 9, 10, 11, 12};
  static const int strip_count[5] = {16, 8, 4, 2, 1};
  for (int k = 0; k < 5; k++) {
    ediv(&etens[strip_power[k]], &u, &q);
    efloor(&q, &r);
    bool integral = true;
    for (int w = 0; w < 5; w++)
      if (r.r[w] != q.r[w]) integral = false;
    if (integral) {
      u = q;
      expon += strip_count[k];
    }
  }
  u.r[5] = static_cast<eword>(u.r[5] + (y.r[5] & 0x7FFF) - 0x404E);
  y = u;
  for (int k = 0; k < 13 && ecmp(&u, &etens[12]) >= 0; k++) {
    if (ecmp(&etens[k], &u) <= 0) {
      ediv(&etens[k], &u, &u);
      emul(&etens[k], &t, &t);
      expon += 1 << (12 - k);
    }
  }
}

// y < 1.
void decimal_writing::scale_below_one() {
  if ((y.r[5] & 0x7FFF) == 0) {
    while ((y.r[4] & 0x8000) == 0) {
      emul(&etens[12], &y, &y);
      expon -= 1;
    }
  } else {
    // Multiply by ten exactly while the product stays below one.
    emovi(&y, ww);
    for (int k = 0; k < 24; k++) {
      if ((ww[NI - 1] & 7) != 0) break;
      emovz(ww, wv);
      eshdn1(wv);
      eshdn1(wv);
      eaddm(ww, wv);
      wv[1] = static_cast<eword>(wv[1] + 3);
      while (wv[2] != 0) {
        eshdn1(wv);
        wv[1]++;
      }
      if (wv[NI - 1] != 0) break;
      emovo(wv, &u);
      if (ecmp(&u, &eone) >= 0) break;
      y = u;
      for (int w = 0; w < NI; w++) ww[w] = wv[w];
      expon -= 1;
    }
  }
  real_value w = y;
  t = eone;
  int k = -4096;
  for (int n = 0; n < 13 && ecmp(&w, &eone) < 0; n++) {
    if (ecmp(&emtens[n], &w) >= 0) {
      emul(&etens[n], &w, &w);
      emul(&etens[n], &t, &t);
      expon += k;
    }
    k /= 2;
  }
  ediv(&t, &eone, &t);
}

// The sign, the first digit, the point and NDIGS more digits, one more
// that decides the rounding, then the exponent in its place.
void decimal_writing::write_digits(int ndigs) {
  char *s = wstring;
  emovi(&t, tt);
  emovi(&y, yy);
  int digit = next_digit(tt, yy);
  while (digit == 0 && !working_value_zero(yy)) {
    emul10(yy);
    digit = next_digit(tt, yy);
    expon -= 1;
  }
  *s++ = sign ? '-' : ' ';
  int n = ndigs;
  if (digit == 10) {
    *s++ = '1';
    *s++ = '.';
    if (n > 0) {
      *s++ = '0';
      n -= 1;
    }
    expon += 1;
  } else {
    *s++ = static_cast<char>('0' + digit);
    *s++ = '.';
  }
  for (int k = 0; k <= n; k++) {
    emul10(yy);
    digit = next_digit(tt, yy);
    *s++ = static_cast<char>('0' + digit);
  }
  *s = 0;
  // The last digit written decides the rounding; the exponent text then
  // takes its place.
  char *round_digit = s - 1;
  char *p = round_digit - 1;
  if (*p == '.') p--;
  int rd = *round_digit - '0';
  bool up = rd > 5 || (rd == 5 && (!working_value_zero(yy) || ((*p - '0') & 1)));
  if (up) round_up(p);
  std::snprintf(round_digit, sizeof wstring - (round_digit - wstring), "e%d", expon);
}

// One added to the digit at P, carried over nines and the point; a carry
// out of the first digit makes it 1 and raises the exponent.
void decimal_writing::round_up(char *p) {
  for (;;) {
    if (*p == '.') {
      p--;
      continue;
    }
    if (*p == '9') {
      *p = '0';
      if (p == wstring + 1) {
        *p = '1';
        expon += 1;
        break;
      }
      p--;
      continue;
    }
    *p = static_cast<char>(*p + 1);
    break;
  }
}

void etoasc(const real_value *x, char *string, int ndigs) {
  int saved = rndprc;
  rndprc = 80;
  wstring[0] = 0;
  if (ndigs < 0) ndigs = 0;
  if (ndigs > 23) ndigs = 23;

  decimal_writing w(x);
  if (!w.special_text(x)) {
    w.scale_towards_one();
    w.write_digits(ndigs);
  }
  rndprc = saved;
  const char *from = wstring;
  while (*from == ' ') from++;
  std::strcpy(string, from);
}

}  // namespace

// ---------------------------------------------------------------------------
// The operations the rest of the compiler calls.

real_value ereal_atof(const char *s, machine_mode mode) {
  eword image[6];
  real_value r;
  switch (mode) {
    case SFmode: asctoeg(s, image, 24); e24toe(image, &r); break;
    case DFmode: asctoeg(s, image, 53); e53toe(image, &r); break;
    case XFmode: asctoeg(s, image, 64); e64toe(image, &r); break;
    default: asctoeg(s, r.r, 80); break;
  }
  return r;
}

real_value real_value_truncate(machine_mode mode, real_value x) {
  if (eisnan(&x)) return x;
  eword image[6];
  real_value r;
  switch (mode) {
    case SFmode: etoe24(&x, image); e24toe(image, &r); return r;
    case DFmode: etoe53(&x, image); e53toe(image, &r); return r;
    case XFmode: etoe64(&x, image); e64toe(image, &r); return r;
    case SImode: return etrunci(x);
    default: return x;
  }
}

int etarsingle(real_value x) {
  eword image[2];
  int w[1];
  etoe24(&x, image);
  endian(image, w, SFmode);
  return w[0];
}

void etardouble(real_value x, int words[2]) {
  eword image[4];
  etoe53(&x, image);
  endian(image, words, DFmode);
}

void etarldouble(real_value x, int words[3]) {
  eword image[6];
  etoe64(&x, image);
  endian(image, words, XFmode);
}

real_value ereal_from_float(int f) {
  eword image[2] = {static_cast<eword>(f), static_cast<eword>(static_cast<unsigned>(f) >> 16)};
  real_value r;
  e24toe(image, &r);
  return r;
}

real_value ereal_from_double(const int d[2]) {
  unsigned lo = static_cast<unsigned>(d[0]), hi = static_cast<unsigned>(d[1]);
  eword image[4] = {static_cast<eword>(lo), static_cast<eword>(lo >> 16),
                    static_cast<eword>(hi), static_cast<eword>(hi >> 16)};
  real_value r;
  e53toe(image, &r);
  return r;
}

int significand_size(machine_mode mode) {
  switch (mode) {
    case SFmode: return 24;
    case DFmode: return 53;
    case XFmode: return 64;
    default: std::abort();
  }
}

void ereal_from_uint(real_value *result, unsigned low, unsigned high) {
  real_value h, l, scale;
  ultoe(high, &h);
  eldexp(&eone, 32, &scale);
  emul(&scale, &h, &h);
  ultoe(low, &l);
  eadd(&h, &l, result);
}

void ereal_from_int(real_value *result, int low, int high) {
  unsigned lo = static_cast<unsigned>(low), hi = static_cast<unsigned>(high);
  bool negative = high < 0;
  if (negative) {
    hi = ~hi;
    if (lo != 0)
      lo = 0u - lo;
    else
      hi += 1;
  }
  ereal_from_uint(result, lo, hi);
  if (negative) eneg(result);
}

void ereal_to_int(int *low, int *high, real_value x) {
  if (eisnan(&x)) {
    warning("conversion from NaN to int");
    *low = *high = -1;
    return;
  }
  bool negative = eisneg(&x);
  if (negative) eneg(&x);
  real_value scale, q, f;
  eldexp(&eone, 32, &scale);
  ediv(&scale, &x, &q);
  unsigned hi, lo;
  euifrac(&q, &hi, &f);
  emul(&scale, &f, &f);
  euifrac(&f, &lo, &q);
  if (negative) {
    hi = ~hi;
    if (lo != 0)
      lo = 0u - lo;
    else
      hi += 1;
  }
  *low = static_cast<int>(lo);
  *high = static_cast<int>(hi);
}

real_value etrunci(real_value x) {
  if (eisnan(&x)) return x;
  int i;
  real_value f, r;
  eifrac(&x, &i, &f);
  ltoe(i, &r);
  return r;
}

real_value etruncui(real_value x) {
  if (eisnan(&x)) return x;
  unsigned i;
  real_value f, r;
  euifrac(&x, &i, &f);
  ultoe(i, &r);
  return r;
}

int efixi(real_value x) {
  if (eisnan(&x)) {
    warning("conversion from NaN to int");
    return -1;
  }
  int i;
  real_value f;
  eifrac(&x, &i, &f);
  return i;
}

unsigned efixui(real_value x) {
  if (eisnan(&x)) {
    warning("conversion from NaN to unsigned int");
    return 0xFFFFFFFFu;
  }
  unsigned i;
  real_value f;
  euifrac(&x, &i, &f);
  return i;
}

void ereal_to_decimal(real_value x, char *buf) { etoasc(&x, buf, 20); }

}  // namespace compiler
