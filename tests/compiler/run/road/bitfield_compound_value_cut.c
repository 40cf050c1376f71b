/* The value of a compound assignment to a bit-field is the value the field
   now holds: cut to the field's width and extended as the field is,
   whatever type the operation is done in (unsigned int, long long,
   unsigned long long) and wherever the value goes (printed, kept in a
   long long or an int, compared). A quotient of a negative field by an
   unsigned divisor, a product with -1LL that leaves a 24-bit field's range,
   and the same for fields of other widths and types. */
#include <stdio.h>

struct S {
  int f : 5;
  long h : 24;
  unsigned u : 7;
  int w : 31;
  signed char c : 3;
  short s : 9;
};
struct G { int f : 1; unsigned long long :0; long long q : 20; };

static volatile long long src[] = {-2, -1, 1, 5, -16, 15, 100, -8388608, 8388607, -129, 0x3fffffff, -0x40000000};
#define NSRC (int)(sizeof src / sizeof src[0])
static int line;
static void out(long long v) { printf("%d %lld\n", line++, v); }

/* Each operator on the field F of s, the field set again from the value v
   before each one; the field is printed after it too. */
#define OPS(F)                                                   \
  s.F = v; out(s.F /= 3u); out(s.F);                             \
  s.F = v; out(s.F *= -1LL); out(s.F);                           \
  s.F = v; out(s.F *= 3ULL); out(s.F);                           \
  s.F = v; out(s.F -= 1u); out(s.F);                             \
  s.F = v; out(s.F += 0x7fffffffu); out(s.F);                    \
  s.F = v; out(s.F %= 7u); out(s.F);                             \
  s.F = v; out(s.F ^= 0x80000000u); out(s.F);                    \
  s.F = v; out(s.F |= -4LL); out(s.F);                           \
  s.F = v; out(s.F &= 0xfffffff0ULL); out(s.F);                  \
  s.F = v; out(s.F /= -3LL); out(s.F);                           \
  s.F = v; { long long r = (s.F *= -1LL); out(r); } out(s.F);    \
  s.F = v; { int x = (s.F /= 3u); out(x); } out(s.F);            \
  s.F = v; out((s.F *= -1LL) < 0); out((s.F /= 3u) == 0);

int main(void) {
  struct S s;
  struct G g;
  int i;
  for (i = 0; i < NSRC; i++) {
    long long v = src[i];
    OPS(f) OPS(h) OPS(u) OPS(w) OPS(c) OPS(s)
  }
  /* A one-bit field holding -1: -1 * -1LL is 1, which the field holds as
     -1; the value and the field agree. */
  g.f = -1;
  {
    long long r = (g.f *= -1LL);
    out(r);
    out(g.f);
  }
  g.f = src[1];
  {
    long long r = (g.f *= -1LL);
    out(r);
    out(g.f);
    r = (g.f /= 3u);
    out(r);
    out(g.f);
  }
  g.q = src[7];
  out(g.q *= -1LL);
  out(g.q);
  return 0;
}
