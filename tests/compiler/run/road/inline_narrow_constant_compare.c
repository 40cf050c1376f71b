/* morvin optimizing: -finline-functions */
/* Narrow arguments that become constants only when the function passing
   them is integrated in turn: the constant of a signed char or short may
   stand as its low bits (199 for the signed char -57), and the comparisons
   of the inlined body must read it in the argument's mode, whether the
   condition codes are set from the value itself or from a compare. */
#include <stdio.h>

volatile unsigned all_ones = 4294967295U;

static signed char mul(signed char a, signed char b)
{
  if (a > 0 ? (b > 0 ? a > 127 / b : b < -128 / a)
            : (b > 0 ? a < -128 / b : (a != 0 && b < 127 / a)))
    return a;
  return (signed char)(a * b);
}

static int positive(signed char a) { return a > 0 ? 1 : 2; }
static int below(signed char a, signed char b) { return a < b ? 3 : 4; }
static int ubelow(unsigned char a) { return a < 250 ? 5 : 6; }
static int sbelow(short a) { return a < 5 ? 7 : 8; }
static int ugreater(unsigned short a) { return a > 40000 ? 9 : 10; }
static int same(signed char a) { return a == -57 ? 11 : 12; }

static int g, r[6];

static void through_short(void)
{
  short s = 0xA2C7;            /* low byte 0xC7: -57 as a signed char */
  g = -1;
  g &= mul(s, all_ones);       /* -57 * -1 */
}

static void positive_short(void) { short s = 0xA2C7; r[0] = positive(s); }
static void below_short(void) { short s = 0xA2C7; r[1] = below(s, 3); }
static void ubelow_short(void) { short m = -57; r[2] = ubelow(m); }
static void sbelow_int(void) { int k = 0x1FFFE; r[3] = sbelow(k); }
static void ugreater_int(void) { int k = 0x1FFFE; r[4] = ugreater(k); }
static void same_short(void) { short s = 0xA2C7; r[5] = same(s); }

int main(void)
{
  through_short();
  positive_short();
  below_short();
  ubelow_short();
  sbelow_int();
  ugreater_int();
  same_short();
  printf("%d: %d %d %d %d %d %d\n", g, r[0], r[1], r[2], r[3], r[4], r[5]);
  return 0;
}
