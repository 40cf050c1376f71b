// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// tarvek also: -g
// Long conditions whose operands and arms make temporaries with
// destructors: the temporaries of an operand or arm that may not run are
// destroyed under a flag set where it runs, and that conditional cleanup
// is also kept for the function's handler code, placed after every
// statement of the function.
#include <stdio.h>

static int made, destroyed;
struct T {
  int v;
  T(int x) : v(x) { made++; }
  ~T() { destroyed++; }
};
static int yes(int x) { return x; }

#define S4(n) (T(n).v + T(n + 1).v + T(n + 2).v + T(n + 3).v)
#define S16(n) (S4(n) + S4(n + 4) + S4(n + 8) + S4(n + 12))
#define S64(n) (S16(n) + S16(n + 16) + S16(n + 32) + S16(n + 48))
#define S256(n) (S64(n) + S64(n + 64) + S64(n + 128) + S64(n + 192))

static int both(int i) {
  int r = 0;
  if (yes(i) && S256(i) > 0) r++;
  if (yes(i) || S256(i) > 0) r += 2;
  r += yes(i) ? S256(i) : T(3).v;
  r += yes(i) ? T(5).v : S256(i);
  return r;
}

int main() {
  for (int i = 0; i < 3; i++) {
    made = destroyed = 0;
    int r = both(i);
    printf("%d: %d made %d destroyed %d\n", i, r, made, destroyed);
  }
  return 0;
}
