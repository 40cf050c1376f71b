/* morvin optimizing: -ffloat-store */
/* Optimised, a variable kept in an x87 register keeps its full precision
   unless -ffloat-store rounds it to its type, as clang does at every store. */
/* Conversions between unsigned integers and the floating types: unsigned
   int through a wider signed conversion or a 2^32 correction, unsigned
   long long through long double and the 2^64 correction, and floating
   values to unsigned int (compare with 2^31) and unsigned long long (the
   support routines). */
#include <stdio.h>

static volatile unsigned vu[] = {0u, 1u, 2147483647u, 2147483648u, 3000000001u, 4294967295u};
static volatile unsigned long long vul[] = {0ull, 1ull, 4294967296ull, 9223372036854775807ull,
                                            9223372036854775808ull, 18446744073709551615ull,
                                            12345678901234567891ull};
static volatile double vd[] = {0.0, 0.5, 1.0, 2147483647.0, 2147483648.0, 3000000000.5, 4294967295.0};
static volatile long double vl[] = {0.0L, 1.5L, 4294967296.0L, 9223372036854775808.0L, 18446744073709551615.0L};

int main(void) {
  int i;
  for (i = 0; i < 6; i++) {
    double d = vu[i];
    float f = vu[i];
    long double l = vu[i];
    printf("%u %u %u %d\n", (unsigned)d, (unsigned)f, (unsigned)l, d == (double)vu[i]);
  }
  for (i = 0; i < 7; i++) {
    double d = vul[i];
    float f = vul[i];
    long double l = vul[i];
    printf("%llu %llu %llu\n", (unsigned long long)d, (unsigned long long)(f / 2.0f), (unsigned long long)l);
  }
  for (i = 0; i < 7; i++) {
    double d = vd[i];
    printf("%u %llu %u\n", (unsigned)d, (unsigned long long)d, (unsigned)(unsigned short)(unsigned)(d / 70000.0));
  }
  for (i = 0; i < 5; i++) printf("%llu %u\n", (unsigned long long)vl[i], (unsigned)(vl[i] / 8589934592.0L));
  for (i = 0; i < 6; i++) {
    unsigned char c = (unsigned char)vu[i];
    unsigned short s = (unsigned short)vu[i];
    float f = c;
    double d = s;
    printf("%u %u %u %u\n", (unsigned char)f, (unsigned short)d, (unsigned char)(f / 3.0f), (unsigned short)(d * 0.75));
  }
  return 0;
}
