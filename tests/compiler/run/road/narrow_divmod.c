/* Division, modulus, multiplication and shifts on char and short values
   (the byte division instruction, the 16-bit divide-with-remainder,
   widened multiplies), signed and unsigned, by constants and variables. */
#include <stdio.h>

/* Reads volatile operands so that the arithmetic stays at run time, then crosses each value with
   the seven divisors in four passes, one per narrow type. Quotients and remainders are folded into
   one running checksum, while operations by constants are printed directly. The checksum depends
   on the order of the passes. */
static volatile signed char sc[] = {0, 1, -1, 7, -7, 100, -100, 127, -128};
static volatile unsigned char uc[] = {0, 1, 7, 100, 128, 200, 255};
static volatile short ss[] = {0, 1, -1, 300, -300, 32767, -32768};
static volatile unsigned short us[] = {0, 1, 300, 32768, 65535};
/* No entry is zero or -1, so -128 / -1 never arises. The passes convert each entry to their own
   type: -3 becomes 253 as unsigned char and 65533 as unsigned short. */
static volatile int divisors[] = {1, 2, 3, 7, -3, 10, 127};

int main(void) {
  int i, j;
  unsigned check = 0;
  for (i = 0; i < 9; i++) {
    signed char a = sc[i];
    for (j = 0; j < 7; j++) {
      signed char d = (signed char)divisors[j];
      signed char q = a / d, r = a % d;
      check = check * 17u + (unsigned char)q + (unsigned char)r * 3u;
    }
    printf("%d %d %d %d %d\n", a / 3, a % 3, a / -4, a * 3, (signed char)(a * 5));
  }
  for (i = 0; i < 7; i++) {
    unsigned char a = uc[i];
    for (j = 0; j < 7; j++) {
      unsigned char d = (unsigned char)divisors[j];
      unsigned char q = a / d, r = a % d;
      check = check * 19u + q + r * 5u;
    }
    /* The casts drop the high bits: 200 * 3 = 600 gives 88. */
    printf("%u %u %u %u\n", a / 7u, a % 16u, (unsigned char)(a * 3), (unsigned char)(a << 3));
  }
  for (i = 0; i < 7; i++) {
    short a = ss[i];
    for (j = 0; j < 7; j++) {
      short d = (short)divisors[j];
      short q = a / d, r = a % d;
      check = check * 23u + (unsigned short)q + (unsigned short)r;
    }
    printf("%d %d %d %d\n", a / 100, a % 100, (short)(a * 7), (short)(a >> 3));
  }
  for (i = 0; i < 5; i++) {
    unsigned short a = us[i];
    for (j = 0; j < 7; j++) {
      unsigned short d = (unsigned short)divisors[j];
      unsigned short q = a / d, r = a % d;
      check = check * 29u + q + r;
    }
    printf("%u %u %u\n", a / 1000u, a % 256u, (unsigned short)(a * 9u));
  }
  printf("%u\n", check);
  return 0;
}
