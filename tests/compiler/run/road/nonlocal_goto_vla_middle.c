/* A nested function's goto to a label of the outer function, through a
   middle nested function with a variable-size array. The middle function's
   allocation, made while the outer one was being read, left the outer one
   marked as needing caller-saves, and the register that carries the
   goto's label value, live where the calls may land, was then to be saved
   around the call without a slot: an abort at -O2 and with -fcaller-saves.
   clang has no nested functions: the expected output stands beside this
   file. */
#include <stdio.h>

int outer(int n) {
  __label__ out;
  int r = 0;
  int mid(int k) {
    int inner(int j) { if (j == 3) goto out; return j; }
    char vla[k + 1]; int i, s = 0;
    for (i = 0; i <= k; i++) { vla[i] = i; s += inner(vla[i]); }
    return s;
  }
  r = mid(n);
  return r;
 out:
  return -100 - n;
}

/* The outer function needs caller-saves of its own, with the middle
   function's array sized by a value it keeps across the calls. */
int kept(int n, int m) {
  __label__ out;
  int a = n * 3, b = m + 7, c = n ^ m;
  int mid(int k) {
    int inner(int j) { if (j == 5) goto out; return j * 2; }
    int vla[k + 2], i, s = 0;
    for (i = 0; i < k + 2; i++) { vla[i] = i + a; s += inner(vla[i] - a) + vla[i]; }
    return s;
  }
  a += mid(n) + mid(m);
  return a + b + c;
 out:
  return a * 10 + b + c;
}

int args(int a, int b, int c) { return a * 100 + b * 10 + c; }

int main() {
  printf("%d %d %d\n", outer(2), outer(5), args(1, 2, 3));
  printf("%d %d %d\n", kept(1, 2), kept(2, 9), kept(0, 1));
  return 0;
}
