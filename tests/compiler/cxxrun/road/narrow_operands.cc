// Narrow and mixed-sign operands, long long and floating arithmetic, and
// conversions through casts and assignments.
#include <stdio.h>

static int fails = 0;
// Both values arrive widened to long long, so the comparison itself cannot narrow them. A mismatch
// prints its line and adds one to fails, which main returns.
static void check(int line, long long got, long long want) {
  if (got != want) { printf("line %d: got %lld want %lld\n", line, got, want); fails++; }
}
#define CHECK(e, v) check(__LINE__, (long long)(e), (long long)(v))

// The conversion keeps the value modulo 65536, so 65000 survives here although a 16-bit signed
// short could not hold it.
static unsigned short us(int v) { return (unsigned short)v; }
static signed char sc(int v) { return (signed char)v; }
enum color { red, green = 5, blue };

int main() {
  signed char s = -100;
  unsigned char uc = 250;
  short sh = -30000;
  unsigned short w = us(65000);
  CHECK(s * 2, -200);
  CHECK(uc + uc, 500);
  // Arithmetic on a short is done in int, so -30000 - 10000 gives -40000 instead of wrapping at 16
  // bits.
  CHECK(sh - 10000, -40000);
  CHECK(w * 2, 130000);
  CHECK(w / 1000, 65);
  CHECK((unsigned char)uc / (unsigned char)3, 83);
  CHECK(sc(-7) % 3, -1);
  CHECK(sc(-7) / 2, -3);
  // The -1 is converted to unsigned and becomes the largest unsigned value, so the comparison is
  // false.
  CHECK(-1 < 0u, 0);
  CHECK((unsigned char)255 == 255, 1);
  CHECK(s < uc, 1);
  CHECK(uc >> 3, 31);
  CHECK(s >> 2, -25);
  CHECK((0x80000000u >> 31), 1);
  CHECK((int)0x80000000u >> 31, -1);

  long long ll = -5000000000LL;
  unsigned long long ull = 18000000000000000000ULL;
  CHECK(ll / 7, -714285714);
  // Division truncates toward zero, so the remainder takes the dividend's sign: -714285714 * 7 is
  // -4999999998, leaving -2.
  CHECK(ll % 7, -2);
  CHECK(ull / 1000000000000ULL, 18000000);
  // As unsigned, ll is 2^64 - 5000000000, about 1.84e19, which exceeds ull.
  CHECK(ull > (unsigned long long)ll, 0);
  CHECK(ll * -2, 10000000000LL);
  CHECK((int)(ll & 0xffff), (int)(-5000000000LL & 0xffff));

  double d = 10.0 / 4;
  CHECK(d * 100, 250);
  CHECK((int)-2.75, -2);
  // 3 / 2 is integer division and yields 1 before the 2.0 takes part; the next check divides in
  // double and gets 1.5.
  CHECK(3 / 2 * 2.0, 2);
  CHECK(3 / 2.0 * 2, 3);
  float f = 0.1f;
  CHECK(f * 10 > 0.99, 1);
  CHECK((unsigned)3.99, 3);
  double dd = (unsigned)4000000000u;
  CHECK(dd > 3e9, 1);

  color c = blue;
  CHECK(c, 6);
  CHECK(c + 1, 7);
  CHECK(c == blue, 1);
  CHECK(green < blue, 1);
  int fromenum = green;
  CHECK(fromenum, 5);
  CHECK((color)1 == 1, 1);

  int i = 3;
  i = i++ + 0;
  int j = 0;
  j = (i > 2) ? (i < 10 ? 1 : 2) : 3;
  CHECK(j, 1);
  int k = 0;
  int *pk = &k;
  *pk += 5;
  (*pk)++;
  CHECK(k, 6);
  char buf[4] = {1, 2, 3, 4};
  char *cp = buf + 4;
  CHECK(cp - buf, 4);
  CHECK(*--cp, 4);
  CHECK(buf[1] + buf[2], 5);
  void *vp = buf;
  CHECK((char *)vp == buf, 1);
  CHECK(*(int *)vp, 0x04030201);
  printf("%s\n", fails ? "FAIL" : "ok");
  return fails;
}
