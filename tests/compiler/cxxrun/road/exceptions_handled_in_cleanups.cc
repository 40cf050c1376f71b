// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// Destructors that throw and catch an exception of their own while they
// run as cleanups of another one on its way: the exception in flight goes
// on unchanged, to the handler of its own type, with its own value.
#include <stdio.h>
struct Quiet {
  int n;
  Quiet(int i) : n(i) {}
  ~Quiet() {
    try { throw n; } catch (int k) { printf("~Quiet caught %d\n", k); }
  }
};
struct Error {
  int code;
  Error(int c) : code(c) {}
};
struct Part {
  Quiet q;
  int v;
  Part(int i) : q(i), v(i) { if (i > 50) throw Error(i); }
};
static void plain(char c) { Quiet q(10); throw c; }
static void two(const char *s) { Quiet a(20); Quiet b(21); throw s; }
static int fails(int i) { if (i > 0) throw Error(i); return 0; }
static int temporary(int i) { return Quiet(30).n, fails(i); }
static void deeper(int i) { Quiet q(40); plain('y' + i); }
static void member(int i) { Part p(i); }
static void clause(int i) {
  try { throw i; } catch (int) { Quiet q(60); throw 2.5; }
}

int main() {
  try { plain('x'); } catch (int i) { printf("wrong: int %d\n", i); } catch (char c) { printf("char %c\n", c); }
  try { two("text"); } catch (int i) { printf("wrong: int %d\n", i); } catch (const char *s) { printf("string %s\n", s); }
  try { temporary(7); } catch (int i) { printf("wrong: int %d\n", i); } catch (Error &e) { printf("Error %d\n", e.code); }
  try { deeper(1); } catch (int i) { printf("wrong: int %d\n", i); } catch (char c) { printf("char %c\n", c); }
  try { member(55); } catch (int i) { printf("wrong: int %d\n", i); } catch (Error &e) { printf("Error %d\n", e.code); }
  try { clause(3); } catch (int i) { printf("wrong: int %d\n", i); } catch (double d) { printf("double %d\n", (int)(d * 2)); }
  return 0;
}
