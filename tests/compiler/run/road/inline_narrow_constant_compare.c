/* morvin optimizing: -finline-functions */
/* Narrow arguments that become constants only when the function passing
   them is integrated in turn: the constant of a signed char or short may
   stand as its low bits (199 for the signed char -57), and the comparisons
   of the inlined body must read it in the argument's mode, whether the
   condition codes are set from the value itself or from a compare, and
   whether they steer a jump, give a truth value or choose a switch case. */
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
static int truth_positive(signed char a) { return a > 0; }
static int truth_ubelow(unsigned char a) { return a < 250; }
static int cases(signed char a)
{
  switch (a) {
    case -57: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 5;
    case -56: return 6;
    default: return 7;
  }
}

static int g, r[9];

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
static void truth_positive_short(void) { short s = 0xA2C7; r[6] = truth_positive(s); }
static void truth_ubelow_short(void) { short m = -57; r[7] = truth_ubelow(m); }
static void cases_short(void) { short s = 0xA2C7; r[8] = cases(s); }

int main(void)
{
  through_short();
  positive_short();
  below_short();
  ubelow_short();
  sbelow_int();
  ugreater_int();
  same_short();
  truth_positive_short();
  truth_ubelow_short();
  cases_short();
  printf("%d: %d %d %d %d %d %d; %d %d %d\n", g, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
  return 0;
}
