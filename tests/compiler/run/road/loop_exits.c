/* morvin: -O */
/* Exits from the middle of a loop: each guarded block that leaves the loop
   is moved out of it, the guard branching to it instead. Thirty-three such
   blocks in one loop use up the room the loop pass keeps for the labels
   the moves make; the moves past that room are not made. */
#include <stdio.h>

int a[64];
int g;

#define EXIT(k) \
  if (a[i] == k * 3) { \
    g = k; \
    break; \
  }

int many_exits(int n) {
  int i, s = 0;
  /* The return before the loop leaves a barrier where the moved blocks go. */
  if (n < 0) return -1;
  for (i = 0; i < n; i++) {
    EXIT(1) EXIT(2) EXIT(3) EXIT(4) EXIT(5) EXIT(6) EXIT(7) EXIT(8) EXIT(9) EXIT(10)
    EXIT(11) EXIT(12) EXIT(13) EXIT(14) EXIT(15) EXIT(16) EXIT(17) EXIT(18) EXIT(19)
    EXIT(20) EXIT(21) EXIT(22) EXIT(23) EXIT(24) EXIT(25) EXIT(26) EXIT(27) EXIT(28)
    EXIT(29) EXIT(30) EXIT(31) EXIT(32) EXIT(33)
    s += a[i];
  }
  return s * 1000 + i;
}

/* Exits by return and by goto out of nested loops. */
int nested_exits(int n, int key) {
  int i, j;
  for (i = 0; i < n; i++)
    for (j = 0; j < n; j++) {
      if (a[i] + a[j] == key) goto found;
      if (a[j] < 0) return -j;
    }
  return -1000;
found:
  return i * 100 + j;
}

int main(void) {
  int i, k;
  for (i = 0; i < 64; i++) a[i] = 200 + i;
  g = 0;
  printf("%d %d\n", many_exits(64), g);
  printf("%d\n", many_exits(-3));
  for (k = 1; k <= 33; k += 8) {
    a[k + 5] = k * 3;
    g = 0;
    i = many_exits(64);
    printf("%d %d\n", i, g);
    a[k + 5] = 200 + k + 5;
  }
  printf("%d %d\n", nested_exits(10, 409), nested_exits(10, 1));
  a[7] = -5;
  printf("%d\n", nested_exits(10, 1));
  return 0;
}
