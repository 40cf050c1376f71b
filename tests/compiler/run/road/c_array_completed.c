/* Arrays whose size comes from their initialiser, indexed at run time
   after other statements have reused the expression storage. */
#include <stdio.h>

static int g(unsigned c) {
  static int t[] = {5, 6, 7};
  return t[c];
}

static int h(int c) {
  int x = c * 3;
  if (x > 100) return -1;
  {
    static const char s[] = "abcd";
    int a[] = {c, c + 1, c + 2, c + 3};
    return s[c] + a[c] + (int)sizeof s + (int)sizeof a;
  }
}

static int dispatch(int i) {
  static void *t[] = {&&a, &&b, &&c};
  if (i < 0) return -1;
  goto *t[i];
a:
  return 10;
b:
  return 20;
c:
  return 30;
}

int main(void) {
  int bad = 0;
  unsigned i;
  for (i = 0; i < 3; i++)
    if (g(i) != (int)(5 + i)) bad |= 1;
  if (h(2) != 'c' + 4 + 5 + 16) bad |= 2;
  if (dispatch(0) != 10 || dispatch(1) != 20 || dispatch(2) != 30) bad |= 4;
  printf("%d %d %d %d\n", g(0), g(2), h(1), dispatch(2));
  return bad;
}
