/* morvin optimizing: -funroll-loops */
/* A function whose only calls that might reach its nonlocal label are in an
   inlined helper and fold away once a loop of known count is unrolled:
   the code at the label stays, reached by no call, and reads variables
   that no insn sets any more; each still gets a home. clang has no nested
   functions: the expected output stands beside this file. */
#include <stdio.h>

static inline unsigned helper(unsigned a, unsigned b, unsigned c, void (*h)(unsigned)) {
  unsigned t0 = b, t1 = (t0 | c) & b;
  if (((a ^ b) & 7u) == 2u) h(c + 18u - t1);
  return a * 7u + b * 39u + c * 5u + t0 * 63u + t1 * 11u;
}

static unsigned folded(unsigned n) {
  __label__ landed;
  unsigned ev = 0, i = 0, s0 = 9u, s1 = 17u, s2 = 13u, s3 = 18u, s4 = 20u;
  void h(unsigned v) {
    ev = v;
    goto landed;
  }
  i = 0;
  while (i < 4u) {
    s3 ^= i * i * (36u & s4);
    s4 ^= s4 * (s3 * s0);
    i++;
  }
  s0 += helper(s3, s1 ^ i, s3 | 19u, h);
  s2 = 1u;
  s4 = 1u;
  i = 0;
  return s0 * 17u + s1 * 43u + s2 * 5u + s3 * 61u + s4 * 11u + n;
landed:
  return s0 * 55u + s1 * 29u + s2 * 11u + s3 * 25u + s4 * 51u + i * 61u + ev * 27u;
}

int main(void) {
  unsigned n;
  for (n = 0; n < 3; n++) printf("%u: %u\n", n, folded(n));
  return 0;
}
