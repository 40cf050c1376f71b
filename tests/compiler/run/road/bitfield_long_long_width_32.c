/* A long long or unsigned long long bit-field of width 32 is no narrower than
   int and not of a char or short type, so it keeps its 64-bit type in
   expressions (clang and tarvek give it int or unsigned int: the README's
   section on mixing with clang-built code); one of width 31 promotes to int,
   one of width 33 keeps long long. */
#include <stdio.h>

struct S { unsigned long long u : 32; long long s : 32; unsigned long long v : 31; long long w : 33; };
struct S g = {0, -1, 0, -1};

int main(void) {
  printf("%d %d %d %d\n", (int)sizeof(g.u + 0), (int)sizeof(g.s + 0), (int)sizeof(g.v + 0),
         (int)sizeof(g.w + 0));
  printf("%llu %d\n", (unsigned long long)(g.u - 1), g.v - 1);
  printf("%d %d\n", g.s + 0u > 0, g.w + 0u > 0);
  return 0;
}
