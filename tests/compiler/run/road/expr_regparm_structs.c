/* morvin: -mregparm=3 */
/* Small structures passed in registers under -mregparm=3: a 3-byte
   structure is gathered byte by byte into a word register, larger ones and
   the arguments beyond three words go on the stack. Only printf of the
   run-time is called, and variadic functions never take register
   arguments, so clang's run-time agrees. */
#include <stdio.h>
struct c3 { char a, b, c; };
struct s2 { short x; };
struct w2 { int x, y; };
static int take3(struct c3 v, int k) { return v.a * 100 + v.b * 10 + v.c + k; }
static int take2(struct s2 v, struct c3 w) { return v.x + w.c; }
static int takew(int a, struct w2 v) { return a + v.x * v.y; }
static int many(int a, int b, int c, int d, int e) { return a - b + c - d + e; }
int main(void) {
  struct c3 v;
  struct s2 s;
  struct w2 w;
  int fails = 0;
  v.a = 1; v.b = 2; v.c = 3;
  s.x = 40;
  w.x = 6; w.y = 7;
  if (take3(v, 1000) != 1123) fails++;
  if (take2(s, v) != 43) fails++;
  if (takew(1, w) != 43) fails++;
  if (many(1, 2, 3, 4, 5) != 3) fails++;
  printf("%d\n", fails);
  return fails;
}
