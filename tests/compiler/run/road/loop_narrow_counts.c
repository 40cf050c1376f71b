/* The iteration counts of loops whose variable is a signed or unsigned
   char or short: the constants the count is computed from are values of
   the variable's mode, a start value may be held as its low bits only
   (199 for the signed char -57) or as a negative number for an unsigned
   char, and a bound one past the mode's range wraps with the variable. */
#include <stdio.h>

int sink;

static int down_signed_char(void)
{
  short s = 0xA2C7;            /* low byte 0xC7: -57 as a signed char */
  signed char c;
  int n = 0;
  for (c = s; c > -100; c -= 10) { n++; sink += c; }
  return n;                    /* -57 -67 -77 -87 -97 */
}

static int up_signed_char(void)
{
  short s = 0xA2C7;
  signed char c;
  int n = 0;
  for (c = s; c < 0; c += 20) { n++; sink += c; }
  return n;                    /* -57 -37 -17 */
}

static int down_unsigned_char(void)
{
  short m = -57;               /* 199 as an unsigned char */
  unsigned char u;
  int n = 0;
  for (u = m; u > 150; u -= 10) { n++; sink += u; }
  return n;                    /* 199 189 179 169 159 */
}

static int up_to_unsigned_char_max(void)
{
  unsigned char u;
  int n = 0;
  for (u = 250; u <= 255; u++) {   /* never false: only the break ends it */
    sink += u;
    if (++n == 20) break;
  }
  return n;
}

static int down_short(void)
{
  int k = 0x18000;             /* -32768 as a short */
  short s;
  int n = 0;
  for (s = k; s < -32700; s += 16) { n++; sink += s; }
  return n;                    /* -32768 ... -32704 */
}

static int up_to_unsigned_short_max(void)
{
  unsigned short u;
  int n = 0;
  for (u = 65530; u <= 65535; u++) {
    sink += u;
    if (++n == 9) break;
  }
  return n;
}

int main(void)
{
  int a = down_signed_char();
  int b = up_signed_char();
  int c = down_unsigned_char();
  int d = up_to_unsigned_char_max();
  int e = down_short();
  int f = up_to_unsigned_short_max();
  printf("%d %d %d %d %d %d %d\n", a, b, c, d, e, f, sink);
  return 0;
}
