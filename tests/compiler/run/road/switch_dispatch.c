/*
 * Prints what small switches return for a dense range with a hole, negative cases, an enum,
 * fallthrough and a constant index, with loops that also pass values no case matches.
 */
#include <stdio.h>
enum color { RED, GREEN, BLUE };
static int dense(unsigned x) {
  /* 5 has no case and gives -1, as does main's -1, which becomes the largest unsigned value. */
  switch (x) { case 0: return 5; case 1: return 6; case 2: return 7; case 3: return 8; case 4: return 9; case 6: return 11; }
  return -1;
}
static int neg(int x) {
  switch (x) { case -3: return 1; case -2: return 2; case -1: return 3; case 0: return 4; case 1: return 5; default: return 0; }
}
static int col(enum color c) {
  switch (c) { case RED: return 1; case GREEN: return 2; case BLUE: return 3; }
  return 0;
}
static int fall(int x) {
  int r = 0;
  /* 1 runs on into case 2 and gives 3; 3 runs on into default and gives 103. */
  switch (x) { case 1: r += 1; case 2: r += 2; break; case 3: r += 3; default: r += 100; }
  return r;
}
static int constant(void) {
  switch (3) { case 1: return 1; case 3: return 3; default: return 0; }
}
int main(void) {
  int i;
  for (i = -1; i < 8; i++) printf("%d ", dense((unsigned)i));
  printf("\n");
  for (i = -5; i < 3; i++) printf("%d ", neg(i));
  printf("\n%d %d %d\n", col(RED), col(BLUE), col((enum color)7));
  for (i = 0; i < 5; i++) printf("%d ", fall(i));
  printf("%d\n", constant());
  return 0;
}
