#include <stdio.h>
/* Sparse cases whose results repeat, so that optimised code shares their
   returns, and whose comparisons jump to the same default again and again;
   one case falls into the next and one leaves by a goto. */
static int sparse(int x) {
  switch (x) {
    case 0: return 3; case 40000: return 4; case 80000: return 3; case 120000: return 5;
    case 160000: return 4; case 200000: return 3; case 240000: return 6; case 280000: return 5;
    case 320000: return 4; case 360000: return 3; case 400000: return 7; case 440000: return 6;
    case 480000: return 5; case 520000: return 4; case 560000: return 3; case -40000: return 7;
  }
  return -1;
}
static int mixed(int x) {
  int r = 0;
  switch (x) {
    case 7: r = 1; break;
    case 700: r = 2;
    case 7000: r += 3; break;
    case 70000: goto out;
    case 700000: r = 2; break;
    case 7000000: r = 1; break;
    default: r = 9;
  }
  return r;
out:
  return -x;
}
int main(void) {
  int i, sum = 0;
  for (i = -80000; i <= 600000; i += 20000) {
    printf("%d ", sparse(i));
    sum += sparse(i + 1);
  }
  printf("\n%d\n", sum);
  printf("%d %d %d %d %d %d %d\n", mixed(7), mixed(700), mixed(7000), mixed(70000), mixed(700000),
         mixed(7000000), mixed(8));
  return 0;
}
