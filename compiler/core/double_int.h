// Exact arithmetic on double-word integers: a 64-bit two's-complement value
// held as a low word (unsigned 32 bits) and a high word (signed 32 bits), the
// form of every integer constant of the compilers.  The operations report
// signed overflow; nothing here relies on the host having a 64-bit type.
#pragma once

#include "compiler/core/coretypes.h"

namespace compiler {

// Digit form: four cells holding one 16-bit digit each, least significant
// first.
void encode(unsigned int *digits, unsigned int low, int high);
void decode(const unsigned int *digits, unsigned int *low, int *high);

// Truncates an integer_cst to the precision of its type in place (and
// sign-extends it for a signed type); returns the overflow to record.
int force_fit_type(tree t, int overflow);

// Double-word sum, negation and product into *lv and *hv; nonzero when the
// signed result overflows.
int add_double(unsigned int l1, int h1, unsigned int l2, int h2, unsigned int *lv, int *hv);
int neg_double(unsigned int l1, int h1, unsigned int *lv, int *hv);
int mul_double(unsigned int l1, int h1, unsigned int l2, int h2, unsigned int *lv, int *hv);
// Shifts by count bits (the other way for a negative count); arith makes the
// right shift fill with the sign. Shifts of 64 or more give 0 or the sign.
void lshift_double(unsigned int l1, int h1, int count, int prec, unsigned int *lv, int *hv,
                   int arith);
void rshift_double(unsigned int l1, int h1, int count, int prec, unsigned int *lv, int *hv,
                   int arith);
// Rotates the low prec bits by count.
void lrotate_double(unsigned int l1, int h1, int count, int prec, unsigned int *lv, int *hv);
void rrotate_double(unsigned int l1, int h1, int count, int prec, unsigned int *lv, int *hv);
// code is one of the division or modulus tree codes.
int div_and_round_double(int code, int uns, unsigned int lnum_orig, int hnum_orig,
                         unsigned int lden_orig, int hden_orig, unsigned int *lquo, int *hquo,
                         unsigned int *lrem, int *hrem);

}  // namespace compiler
