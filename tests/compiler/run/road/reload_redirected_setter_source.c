/* morvin: -fpic */
/* Byte arrays indexed by masked arguments in position-independent code,
   where the index and the array base of one insn both end up in memory.
   One reload takes its value from a register that an earlier output
   reload left it in, and the insn that sets the other reload's pseudo
   just before must not be redirected to set that same register: the
   value would be overwritten before it is read. */
#include <stdio.h>

static long long a0[8];
char a1[8];
static unsigned long long a2[8];
long long a3[8];

void f(int i0, long long i1, unsigned i2, unsigned char i3) {
  a1[i0 & 7] -= a1[(i2 + 1) & 7] & a1[i0 & 7];
  a1[(i3 + 1) & 7] ^= a1[i1 & 7] | a0[i0 & 7];
  a1[i0 & 7] += a2[(i0 + 1) & 7] - a3[i0 & 7];
}

int main(void) {
  int n;
  for (n = 0; n < 8; n++) {
    a0[n] = 0x0101010101010101LL * (n + 1);
    a1[n] = (char)(0x11 * n + 3);
    a2[n] = 0x1000000000ULL + 5 * n;
    a3[n] = 7 * n - 20;
  }
  f(2, 5, 3, 6);
  f(7, -3, 200, 255);
  for (n = 0; n < 8; n++) printf("%d ", a1[n]);
  printf("\n");
  return 0;
}
