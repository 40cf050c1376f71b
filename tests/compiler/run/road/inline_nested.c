/* morvin: -O -Winline */
/* GNU nested functions declared inline: integrated into their parent at
   each call, reaching the parent's variables through the parent's own
   frame; one whose address escapes is also compiled out of line. */
#include <stdio.h>

static int apply(int (*f)(int), int v) { return f(v); }

static int outer(int n) {
  int base = n * 2;
  inline int add(int k) { return k + base; }
  inline int twice(int k) { base += k; return add(k) * 2; }
  int r = add(1);
  r += twice(n);
  return r + base;
}

static int escapes(int n) {
  int seen = 0;
  inline int note(int k) { seen += k; return seen; }
  int r;
  note(n);
  r = apply(note, 10);
  return r + seen;
}

int main(void) {
  printf("%d %d\n", outer(5), outer(-3));
  printf("%d\n", escapes(4));
  return 0;
}
