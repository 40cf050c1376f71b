#include <stdio.h>
/* Functions of many returns, some of whose tails are alike: optimised code
   merges the alike tails into one, among many that stay apart, once jumps
   to the end have become returns and after tails of equal constants. */
static int calls;
static int g(int x) { calls++; return x * 3 + 1; }

static int cases(int x) {
  switch (x) {
    case 0: return 10; case 1: return g(1) + 7; case 2: return 12; case 3: return 13;
    case 4: return g(x) + 7; case 5: return 15; case 6: return 16; case 7: return 17;
    case 8: return 18; case 9: return g(9) * 2; case 10: return 10; case 11: return 21;
    case 12: return 22; case 13: return g(x) + 7; case 14: return 24; case 15: return 25;
    case 16: return 26; case 17: return 27; case 18: return g(18) * 2; case 19: return 13;
    case 20: return 30; case 21: return 31; case 22: return 32; case 23: return g(x) + 7;
    case 24: return 34; case 25: return 35; case 26: return 36; case 27: return 10;
  }
  return -1;
}

static int ends(int x, int y) {
  int r;
  switch (x) {
    case 0: r = y + 1; break; case 1: r = y * 5; break; case 2: r = y - 3; break;
    case 3: r = y + 1; break; case 4: r = 100; break; case 5: r = y << 2; break;
    case 6: r = y * 5; break; case 7: r = 100; break; case 8: r = y ^ 9; break;
    case 9: r = y / 3; break; case 10: r = y + 1; break; case 11: r = y % 7; break;
    case 12: r = y & 12; break; case 13: r = y | 1; break; case 14: r = y - 3; break;
    case 15: r = 100; break; case 16: r = y * 5; break; case 17: r = y >> 1; break;
    case 18: r = y ^ 9; break; case 19: r = -y; break; default: r = 0; break;
  }
  return r;
}

static int table(int i) {
  static void *t[] = {&&l0, &&l1, &&l2, &&l3, &&l4, &&l5, &&l6, &&l7, &&l8, &&l9,
                      &&l10, &&l11, &&l12, &&l13, &&l14, &&l15, &&l16, &&l17, &&l18, &&l19};
  goto *t[i];
l0: return 5; l1: return 6; l2: return g(2) - 1; l3: return 8; l4: return 5;
l5: return 9; l6: return 11; l7: return g(7) - 1; l8: return 12; l9: return 14;
l10: return 15; l11: return 5; l12: return g(12) - 1; l13: return 16; l14: return 17;
l15: return 18; l16: return 19; l17: return 20; l18: return 6; l19: return g(19) - 1;
}

int main(void) {
  int i, sum = 0;
  for (i = -1; i <= 28; i++) printf("%d ", cases(i));
  printf("\n");
  for (i = 0; i <= 21; i++) sum = sum * 31 + ends(i, i * 7 - 20);
  for (i = 0; i < 20; i++) printf("%d ", table(i));
  printf("\n%d %d\n", sum, calls);
  return 0;
}
