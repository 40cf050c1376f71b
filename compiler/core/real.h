// Target floating values.  Every floating constant of the program being
// compiled is held as a real_value and computed with in software, never with
// the host's floating-point unit, so results do not depend on the host.
//
// A real_value is six 16-bit words: words 0-4 an 80-bit significand with an
// explicit integer bit (bit 15 of word 4), word 5 the sign (bit 15) and a
// 15-bit exponent biased by 16383.
#pragma once

namespace compiler {

enum machine_mode : unsigned char;

struct real_value {
  unsigned short r[6];
};

// Arithmetic on two values for the tree codes plus_expr, minus_expr,
// mult_expr, rdiv_expr, min_expr and max_expr, rounded at the working
// precision; any other code gives +0.
void earith(real_value *result, int code, real_value a, real_value b);
// The same for operands and a result of MODE, rounded once to MODE's
// precision where the working precision would round twice: an XFmode result
// is rounded to its 64 significant bits at once, since rounding first at the
// working precision and then to 64 bits can land on the wrong neighbour.
// The answer is not yet truncated to MODE (real_value_truncate does that).
void earith_in_mode(real_value *result, int code, real_value a, real_value b, machine_mode mode);
real_value ereal_negate(real_value x);
// -2 when either is a NaN, else -1, 0 or 1 as x is below, equal or above y.
int ereal_cmp(real_value x, real_value y);
// Whether x is negative (its sign bit, so -0 too), infinite or a NaN; x
// times 2^n (a NaN as it is).
int ereal_isneg(real_value x);
int target_negative(real_value x);
int target_isinf(real_value x);
int target_isnan(real_value x);
real_value ereal_ldexp(real_value x, int n);
void debug_real(real_value x);

// Conversions.
// x rounded to the precision of mode (SF, DF, XF; SI: toward zero to an
// integer); other modes and NaNs keep x.
real_value real_value_truncate(machine_mode mode, real_value x);
// The value of the decimal text s rounded to mode, and x in
// decimal into buf (room for 20 digits and the exponent).
real_value ereal_atof(const char *s, machine_mode mode);
void ereal_to_decimal(real_value x, char *buf);
// x truncated toward zero to a signed or unsigned integral value, kept as a
// real; efixi and efixui give it as an int (a NaN warned about: -1, all
// ones), ereal_to_int as a double word.
real_value etrunci(real_value x);
real_value etruncui(real_value x);
int efixi(real_value x);
unsigned efixui(real_value x);
void ereal_to_int(int *low, int *high, real_value x);
// The value of the double word low, high (signed or unsigned).
void ereal_from_int(real_value *result, int low, int high);
void ereal_from_uint(real_value *result, unsigned low, unsigned high);
// The target's bit images of x as a float, double and long double (in
// words of its byte order), and x from a float's and a double's images.
int etarsingle(real_value x);
void etardouble(real_value x, int words[2]);
void etarldouble(real_value x, int words[3]);
real_value ereal_from_float(int f);
real_value ereal_from_double(const int d[2]);
// The bits of the significand of SF, DF and XF mode; another mode aborts.
int significand_size(machine_mode mode);

// Equality of the bit patterns of two values.
inline bool real_values_identical(const real_value &a, const real_value &b) {
  for (int i = 0; i < 6; i++)
    if (a.r[i] != b.r[i]) return false;
  return true;
}

}  // namespace compiler
