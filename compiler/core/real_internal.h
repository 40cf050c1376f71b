// The working form and internal routines of the floating-point module,
// shared by the arithmetic and the format conversions.
//
// An ework is nine 16-bit words: 0 the sign (0 or 0xFFFF), 1 the exponent,
// 2 a high guard word for carries, 3-7 the 80-bit significand (most
// significant first), 8 a low guard word for rounding.  The significand
// routines treat words 2-8 as one 112-bit number.
#pragma once

#include "compiler/core/real.h"

namespace compiler {

using eword = unsigned short;
constexpr int NI = 9;

extern int rndprc;
extern eword equot[NI];
extern const real_value ezero, eone;
extern const real_value etens[13], emtens[13];
extern const eword bmask[17];

// Clears, copies and negates a value; eisneg, eisnan and eisinf test it;
// einfin and enan set it to infinity or a NaN of the sign.
void eclear(real_value *a);
void emov(const real_value *a, real_value *b);
void eneg(real_value *a);
int eisneg(const real_value *a);
int eisnan(const real_value *a);
int eisinf(const real_value *a);
void einfin(real_value *a);
void enan(real_value *a, int sign);
void emovi(const real_value *a, eword *x);
void emovo(const eword *x, real_value *a);
void ecleaz(eword *x);
void ecleazs(eword *x);
void emovz(const eword *x, eword *y);
void einan(eword *x);
int eiisnan(const eword *x);
int eiisneg(const eword *x);
int eiisinf(const eword *x);
int ecmpm(const eword *x, const eword *y);
void eshdn1(eword *x);
void eshup1(eword *x);
void eshdn8(eword *x);
void eshup8(eword *x);
void eshdn6(eword *x);
void eshup6(eword *x);
void eaddm(const eword *x, eword *y);
void esubm(const eword *x, eword *y);
void m16m(unsigned n, const eword *x, eword *y);
int emulm(const eword *a, eword *b);
int edivm(const eword *den, eword *num);
int eshift(eword *x, int n);
int enormlz(eword *x);
void emdnorm(eword *s, int lost, int sub, long exp, int rcntrl);
void eadd(const real_value *a, const real_value *b, real_value *c);
void esub(const real_value *a, const real_value *b, real_value *c);
void emul(const real_value *a, const real_value *b, real_value *c);
void ediv(const real_value *a, const real_value *b, real_value *c);
int ecmp(const real_value *a, const real_value *b);
void efloor(const real_value *x, real_value *y);
void eldexp(const real_value *x, int n, real_value *y);
void eiremain(eword *den, eword *num);
void mtherr(const char *name, int code);

}  // namespace compiler
