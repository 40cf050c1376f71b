/* Integer operations on char, short, int and unsigned: logic, shifts by
   constants and by variables, negation, complement, comparisons used as
   values, and mixed-width arithmetic. */
#include <stdio.h>

static volatile int vi[] = {0, 1, -1, 5, -5, 255, -256, 65535, 0x12345678, -2147483647 - 1, 2147483647};
static volatile int counts[] = {0, 1, 3, 7, 15, 16, 31};

int main(void) {
  int i, j;
  unsigned check = 0;
  for (i = 0; i < 11; i++) {
    int a = vi[i];
    unsigned u = (unsigned)a;
    /* For a = 255 the narrow copies differ: c is -1, while uc, s and us are 255. */
    signed char c = (signed char)a;
    unsigned char uc = (unsigned char)a;
    short s = (short)a;
    unsigned short us = (unsigned short)a;
    printf("%d %u %d %u %d %u\n", a & 0xf0f, u | 0x80000001u, a ^ -1, ~u, (int)(0u - u), !a);
    printf("%d %d %d %d\n", c, uc, s, us);
    printf("%d %d %d %d %d %d\n", c + uc, s * 3, us / 3, c % 5, (c * 4) >> 1, (us >> 3) ^ s);
    printf("%d %d %d %d %d %d\n", a < 0, a >= 0, a > 5, a <= -5, a == 255, a != 1);
    printf("%d %d %d %d\n", u < 5u, u >= 0x80000000u, (unsigned)a > 100u, u <= 1u);
    /* Negating in unsigned gives the magnitude even for the smallest int, 2147483648, where -a
       would overflow. */
    printf("%u %d\n", a < 0 ? 0u - u : u, (a > 0) - (a < 0));
    for (j = 0; j < 7; j++) {
      int n = counts[j];
      /* Counts run from 0 to 31, so n and 31 - n are both valid for a 32-bit shift. a >> n copies
         the sign while u >> n brings in zeros: -256 shifted by 3 gives -32 and 536870880. */
      check = check * 33u + (u << n) + (unsigned)(a >> n) + (u >> n) + ((u << n) | (u >> (31 - n)));
    }
    check = check * 7u + (u << 3) + (unsigned)(a >> 5) + (u >> 31) + (unsigned)(c >> 1) + (us << 4);
  }
  printf("%u\n", check);
  return 0;
}
