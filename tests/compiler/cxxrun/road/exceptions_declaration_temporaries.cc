// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fomit-frame-pointer
#include <stdio.h>
// A declared object whose constructor throws after a temporary of its
// initialiser was made: the temporary is destroyed, the object is not (it
// was never made), and the objects declared before it are, the last first.
struct S {
  int v;
  S(int x) : v(x) { printf(" S%d", v); }
  ~S() { printf(" ~S%d", v); }
};
static int fail_at;
struct E {
  int w;
  E(const S &s) : w(s.v) {
    if (w == fail_at) throw w;
    printf(" E%d", w);
  }
  E(const S &a, const S &b) : w(a.v * 10 + b.v) {
    if (b.v == fail_at) throw w;
    printf(" E%d", w);
  }
  ~E() { printf(" ~E%d", w); }
};
static S make(int v) { return S(v); }
static void caught(int e) { printf(" | caught %d\n", e); }
int main() {
  fail_at = 2;
  try { E a(S(1)); E b(S(2)); } catch (int e) { caught(e); }
  try { E a = S(1); E b = S(2); } catch (int e) { caught(e); }
  try { E a(S(1)); { E b(S(3)); E c(S(2)); } } catch (int e) { caught(e); }
  try { E a(make(1)); E b(make(2)); } catch (int e) { caught(e); }
  try { E a(S(1), S(3)); E b(S(4), S(2)); } catch (int e) { caught(e); }
  fail_at = -1;
  try { E a(S(1)); E b(S(2)); printf(" |"); } catch (int e) { caught(e); }
  printf("\n");
  return 0;
}
