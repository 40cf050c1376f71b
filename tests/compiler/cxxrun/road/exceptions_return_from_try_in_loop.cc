// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// A return, break, continue or goto from a try block or a handler inside a
// loop, with objects to destroy in the try block, the handler, the loop
// body and the function: each runs the destructors of every block it
// leaves, the function's outer ones too.
#include <stdio.h>
struct G {
  int i;
  G(int n) : i(n) {}
  ~G() { printf("~G%d ", i); }
};

static int from_try(int k) {
  G a(1);
  int i;
  for (i = 0; i < 2; i++) {
    G b(4);
    try {
      G c(2);
      if (i == k) return 5;
      throw i;
    } catch (int) {
      G d(3);
      if (k == 9) return 7;
    }
  }
  return 0;
}

static int nested(int k) {
  G a(10);
  for (int i = 0; i < 3; i++) {
    G b(11);
    try {
      G c(12);
      try {
        G d(13);
        if (k == i) return 100 + i;
        throw 1.5;
      } catch (double) {
        G e(14);
        if (k == i + 3) return 200 + i;
        throw i;
      }
    } catch (int j) {
      G f(15);
      if (k == j + 6) return 300 + j;
      if (k == 20) break;
      if (k == 21) continue;
      if (k == 22) goto out;
    }
  }
  return -1;
out:
  return -2;
}

static int in_while(int k) {
  G a(30);
  int i = 0;
  while (i++ < 2) {
    try {
      G c(31);
      if (k == i) return i;
      throw 'c';
    } catch (char) {
      G d(32);
      if (k == i + 2) return 10 * i;
    }
  }
  return -3;
}

int main() {
  printf("from_try(0) %d\n", from_try(0));
  printf("from_try(1) %d\n", from_try(1));
  printf("from_try(9) %d\n", from_try(9));
  printf("from_try(5) %d\n", from_try(5));
  static const int ks[] = {0, 2, 3, 5, 6, 8, 20, 21, 22};
  for (unsigned n = 0; n < sizeof ks / sizeof ks[0]; n++) printf("nested(%d) %d\n", ks[n], nested(ks[n]));
  for (int k = 1; k <= 5; k++) printf("in_while(%d) %d\n", k, in_while(k));
  return 0;
}
