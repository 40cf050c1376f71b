/* morvin optimizing: -funroll-loops */
/* Loops unrolled with a run-time count, whose bounds are not constants:
   the entry code that chooses how many copies run first compares start and
   bound as the loop's own test does (unsigned for an unsigned variable),
   does not take a start beyond an inequality test's bound for a loop that
   runs once (its variable wraps round to the bound), and leaves alone a
   loop whose test bounds the variable on the side it moves away from. */
#include <stdio.h>

volatile unsigned char uc_from = 100, uc_to = 200;
volatile unsigned u_from = 0x7ffffff0u, u_to = 0x80000010u;
volatile unsigned char wrap_from = 14, wrap_to = 8;
volatile short down_from = -32763, down_to = -32761;
int sink;

static int unsigned_char_up(void)
{
  unsigned char a = uc_from, b = uc_to, u;
  int n = 0;
  for (u = a; u < b; u++) { n++; sink += u; }
  return n;                    /* 100 ... 199 */
}

static int unsigned_across_sign_bit(void)
{
  unsigned a = u_from, b = u_to, u;
  int n = 0;
  for (u = a; u < b; u++) { n++; sink += u; }
  return n;                    /* 0x7ffffff0 ... 0x8000000f */
}

static int inequality_wraps(void)
{
  unsigned char a = wrap_from, b = wrap_to, u;
  int n = 0;
  for (u = a; u != b; u++) { n++; sink += u; }
  return n;                    /* 14 ... 255, 0 ... 7 */
}

static int down_until_wrap(void)
{
  short a = down_from, b = down_to, s;
  int n = 0;
  for (s = a; s < b; s--) { n++; sink += s; }
  return n;                    /* -32763 ... -32768, then 32767 */
}

int main(void)
{
  int a = unsigned_char_up();
  int b = unsigned_across_sign_bit();
  int c = inequality_wraps();
  int d = down_until_wrap();
  printf("%d %d %d %d %d\n", a, b, c, d, sink);
  return 0;
}
