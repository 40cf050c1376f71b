// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
#include <stdio.h>
// A brace list for an aggregate holding class objects (one by one, in
// arrays, in arrays of arrays, in nested aggregates, in arrays of
// aggregates) whose constructor throws: the members and elements already
// made are destroyed, the last made first, each once, whether the throwing
// one is named by the list or left to the default constructor; the
// aggregate itself is not destroyed as a whole, and the temporaries of the
// list are destroyed once.
static int fail_at, live, defaults;
struct G {
  int id;
  G(int i) : id(i) {
    if (i == fail_at) throw i;
    live++;
  }
  G() : id(100 + defaults++) {
    if (id == fail_at) throw id;
    live++;
  }
  G(const G &o) : id(o.id + 50) {
    if (id == fail_at) throw id;
    live++;
  }
  ~G() { printf(" ~%d", id); live--; }
};
static G make(int i) { return G(i); }
struct S {
  int v;
  S(int x) : v(x) { printf(" S%d", v); }
  ~S() { printf(" ~S%d", v); }
};
struct E {
  int w;
  E(const S &s) : w(s.v) {
    if (s.v == fail_at) throw s.v;
    live++;
  }
  ~E() { printf(" ~E%d", w); live--; }
};
// No destructor: nothing of it is destroyed.
struct P {
  int v;
  P(int x) : v(x) {
    if (x == fail_at) throw x;
  }
};

// A destructor but no constructor: members the list leaves out are zero
// and destroyed all the same.
struct Q {
  int v;
  ~Q() { printf(" ~Q%d", v); }
};
static Q q_table[6] = { { 0 }, { 1 }, { 2 }, { 3 }, { 4 }, { 5 } };
static Q make_q(int v) { return q_table[v]; }
struct One { int x; G g; G h; };
struct WithQ { Q q; G g; Q r[2]; G h; };
struct Row { int x; G g[3]; };
struct Grid { G first; G g[2][2]; int y; };
struct Nest { Row r; One o; G last; };
struct Temps { E a; E b[2]; E c; };
struct Mixed { P p; G g; P q[2]; G h; };

// Each case is one line: what it built or caught, then the destructors of
// the block's end.
static void caught(int e) { printf(" | caught %d, live %d", e, live); }
static void start(const char *what, int at) {
  printf("\n%s, failing at %d:", what, at);
  fail_at = at;
  defaults = 0;
}
static void done() { printf(" | made %d, then", live); }
static Row file_scope = { 1, { 2 } };
int main() {
  for (int at = 1; at < 4; at++) {
    start("One o = {0, 1, 2}", at);
    try { One o = { 0, 1, 2 }; done(); } catch (int e) { caught(e); }
  }
  start("One o = {0, G(1)}, the default one throws", 100);
  try { One o = { 0, G(1) }; done(); } catch (int e) { caught(e); }
  start("One o = {0, make(1), make(2)}", 2);
  try { One o = { 0, make(1), make(2) }; done(); } catch (int e) { caught(e); }
  start("Row r = {0, {1, 2, 3}}", 3);
  try { Row r = { 0, { 1, 2, 3 } }; done(); } catch (int e) { caught(e); }
  start("Row r = {0, {1}}, a default one throws", 101);
  try { Row r = { 0, { 1 } }; done(); } catch (int e) { caught(e); }
  start("Grid g = {1, {{2, 3}, {4}}}", 4);
  try { Grid g = { 1, { { 2, 3 }, { 4 } } }; done(); } catch (int e) { caught(e); }
  start("Grid g = {1, {{2}}}, a default one throws", 102);
  try { Grid g = { 1, { { 2 } } }; done(); } catch (int e) { caught(e); }
  start("Nest n = {{0, {1, 2}}, {3, 4, 5}, 6}", 5);
  try { Nest n = { { 0, { 1, 2 } }, { 3, 4, 5 }, 6 }; done(); } catch (int e) { caught(e); }
  start("Nest n = {{0, {1, 2}}, {3, 4, 5}, 6}", 6);
  try { Nest n = { { 0, { 1, 2 } }, { 3, 4, 5 }, 6 }; done(); } catch (int e) { caught(e); }
  start("Nest n = {{0, {1}}}, the nested default one throws", 102);
  try { Nest n = { { 0, { 1 } } }; done(); } catch (int e) { caught(e); }
  start("One a[3] = {{0, 1, 2}, {3, 4, 5}, {6, 7}}", 7);
  try { One a[3] = { { 0, 1, 2 }, { 3, 4, 5 }, { 6, 7 } }; done(); } catch (int e) { caught(e); }
  start("One a[3] = {{0, 1, 2}}, a default aggregate throws", 101);
  try { One a[3] = { { 0, 1, 2 } }; done(); } catch (int e) { caught(e); }
  start("Row a[2][2] = {{{0, {1}}}, {{2, {3, 4}}}}", 4);
  try { Row a[2][2] = { { { 0, { 1 } } }, { { 2, { 3, 4 } } } }; done(); } catch (int e) { caught(e); }
  start("Temps t = {S(1), {S(2), S(3)}, S(4)}", 3);
  try { Temps t = { S(1), { S(2), S(3) }, S(4) }; done(); } catch (int e) { caught(e); }
  start("Temps t = {S(1), {S(2), S(3)}, S(4)}", 4);
  try { Temps t = { S(1), { S(2), S(3) }, S(4) }; done(); } catch (int e) { caught(e); }
  start("Temps t = {S(1), {S(2), S(3)}, S(4)}, nothing throws", -1);
  try { Temps t = { S(1), { S(2), S(3) }, S(4) }; done(); } catch (int e) { caught(e); }
  start("Mixed m = {1, 2, {3, 4}, 5}", 4);
  try { Mixed m = { 1, 2, { 3, 4 }, 5 }; done(); } catch (int e) { caught(e); }
  start("Mixed m = {1, 2, {3, 4}, 5}", 5);
  try { Mixed m = { 1, 2, { 3, 4 }, 5 }; done(); } catch (int e) { caught(e); }
  start("WithQ w = {{1}, 2, {{3}}, 4}", 4);
  try { WithQ w = { { 1 }, 2, { { 3 } }, 4 }; done(); } catch (int e) { caught(e); }
  start("WithQ w = {{1}, 2}, the default one throws", 100);
  try { WithQ w = { { 1 }, 2 }; done(); } catch (int e) { caught(e); }
  start("WithQ w = {make_q(1), 2, {make_q(3), make_q(5)}, 4}", 4);
  try { WithQ w = { make_q(1), 2, { make_q(3), make_q(5) }, 4 }; done(); } catch (int e) { caught(e); }
  start("WithQ w = {make_q(1), 2, {make_q(3)}, 4}, nothing throws", -1);
  try { WithQ w = { make_q(1), 2, { make_q(3) }, 4 }; done(); } catch (int e) { caught(e); }
  start("G c(1); One o = {0, c, c}: a copy throws", 51);
  try {
    G c(1);
    fail_at = 51;
    One o = { 0, c, c };
    done();
  } catch (int e) { caught(e); }
  start("static Row, first time throws", 3);
  for (int round = 0; round < 2; round++) {
    try {
      static Row kept = { 0, { 1, 2, 3 } };
      printf(" kept %d %d %d", kept.g[0].id, kept.g[1].id, kept.g[2].id);
      done();
    } catch (int e) { caught(e); }
    fail_at = -1;
    printf(";");
  }
  start("nothing throws", -1);
  try { Nest n = { { 0, { 1 } }, { 3 } }; done(); } catch (int e) { caught(e); }
  printf("\nfile scope %d %d %d %d, live %d\n", file_scope.x, file_scope.g[0].id, file_scope.g[1].id,
         file_scope.g[2].id, live);
  return 0;
}
