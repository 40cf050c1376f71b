/* morvin: -O -funroll-all-loops */
/* Loops whose counter is stepped twice in the body and whose exit test
   compares an address made from the counter: unrolled without a known
   count, the copies test the address after each step, and the last copy
   leaves the address register stepped exactly once per step. */
#include <stdio.h>
unsigned int a;
static unsigned char buf[4096];
long scan(unsigned char *f, unsigned char *end)
{
  long i = 4;
  do {
    i += 4;
    a += f[i];
    i += 4;
    a += f[i];
  } while (f + i < end);
  return i;
}
long scan_break(unsigned char *f, unsigned char *end)
{
  long i = 4;
  do {
    i += 4;
    a += f[i];
    i += 4;
    a += f[i];
    if (f + i >= end) break;
  } while (a != 0);
  return i;
}
/* Three steps of different sizes, the test between them. */
long scan_three(unsigned char *f, unsigned char *end)
{
  long i = 0;
  for (;;) {
    i += 3;
    a += f[i];
    if (f + i >= end) break;
    i += 5;
    a ^= f[i];
    i += 1;
    a += f[i] * 3;
  }
  return i;
}
/* Stepping down, with a short element. */
long scan_down(short *f, short *begin)
{
  long i = 100;
  do {
    i -= 2;
    a += f[i];
    i -= 1;
    a += f[i];
  } while (f + i > begin);
  return i;
}
int main(void)
{
  long r, r2, r3, r4; int k;
  static short sh[128];
  for (k = 0; k < 4096; k++) buf[k] = (unsigned char)k;
  for (k = 0; k < 128; k++) sh[k] = (short)(k * 7 - 300);
  r = scan(buf, buf + 152);
  printf("i=%ld a=%u\n", r, a);
  if (!(r == 156 && a == 3116)) return 1;
  a = 0;
  r2 = scan_break(buf, buf + 152);
  printf("i=%ld a=%u\n", r2, a);
  a = 0;
  r3 = scan_three(buf, buf + 200);
  printf("i=%ld a=%u\n", r3, a);
  a = 0;
  r4 = scan_down(sh, sh + 20);
  printf("i=%ld a=%u\n", r4, a);
  return 0;
}
