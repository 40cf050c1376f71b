/* char and short arithmetic on values kept in memory and registers. */
#include <stdio.h>
static volatile unsigned char vc[8] = {1, 200, 3, 250, 5, 6, 77, 8};
static signed char sc[4] = {-3, 100, -128, 127};
int main(void) {
  unsigned char a = vc[1], b = vc[3], c = vc[6];
  signed char d = sc[0], e = sc[2];
  short s = (short)(a * b), t = (short)(d * e);
  unsigned char m = a + b + c;
  char x = (char)(m ^ d);
  int i, acc = 0;
  for (i = 0; i < 8; i++) { unsigned char q = vc[i]; acc += (q << i) ^ (char)(q + a); }
  printf("%d %d %d %d %d %d\n", s, t, m, x, acc, (a > b) + (d < e));
  return 0;
}
