// tarvek: -fhandle-exceptions -frtti
// tarvek also: -O
// tarvek also: -O2 -fvtable-thunks
// tarvek also: -O3 -funroll-all-loops
// tarvek also: -O2 -fomit-frame-pointer
// A throw passes a frame built without exception handling, which put values
// of its own in the call-saved registers: the function whose handler
// catches it reads its own variables in the handler and after it, also
// register variables of an unoptimised build.
extern "C" int printf(const char *, ...);
#include <typeinfo.h>
extern "C" int through_c(int (*cb)(int), int v);
static int thrower(int v) { if (v == 2) throw v; return v; }
static int f(int n) {
  int a = n * 3, b = n * 5 + 1, c = n ^ 7, s = 0, i;
  for (i = 0; i < n; i++) {
    try { s += through_c(thrower, i); }
    catch (int e) { printf("caught %d a=%d b=%d c=%d s=%d i=%d\n", e, a, b, c, s, i); }
    a += i; b ^= i; c += 2;
  }
  return a + b + c + s;
}
// The handler after the loop, and register variables.
static int g(int n) {
  register int a = n * 3, b = n * 5 + 1, c = n ^ 7, s = 0, i;
  try {
    for (i = 0; i < n; i++) {
      s += through_c(thrower, i);
      a += i; b ^= i; c += 2;
    }
  } catch (int e) {
    printf("g caught %d a=%d b=%d c=%d s=%d i=%d\n", e, a, b, c, s, i);
    s += 100;
  }
  return a + b + c + s + i;
}
int main() { printf("%d\n", f(4)); printf("%d\n", g(4)); return 0; }
