// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
#include <stdio.h>
// A brace-initialised array whose element constructor throws: the elements
// already made are destroyed, the last made first, whether the throwing
// element comes from the list or is one of those the list leaves to the
// default constructor, and for arrays of arrays the whole rows too.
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
  ~G() { printf(" ~%d", id); live--; }
};
static G make(int i) { return G(i); }
// An element made from a temporary that has a destructor, or with one for
// a default argument: the temporaries made so far are destroyed too, each
// once, and the declaration is not destroyed as a whole.
struct S {
  int v;
  S(int x) : v(x) { printf(" S%d", v); }
  ~S() { printf(" ~S%d", v); }
};
struct E {
  int w;
  E(const S &s = S(5)) : w(s.v * 10 + live) {
    if (s.v == fail_at) throw s.v;
    live++;
  }
  ~E() { printf(" ~E%d", w); live--; }
};
static void caught(int e) { printf(" | caught %d, live %d\n", e, live); }
static void start(const char *what, int at) {
  printf("%s, failing at %d:", what, at);
  fail_at = at;
  defaults = 0;
}
static G file_scope[3] = { 1, 2 };
int main() {
  for (int at = 0; at < 4; at++) {
    start("G a[4] = {0, 1, 2, 3}", at);
    try { G a[4] = { 0, 1, 2, 3 }; } catch (int e) { caught(e); }
  }
  start("G a[4] of calls", 3);
  try { G a[4] = { make(0), make(1), make(2), make(3) }; } catch (int e) { caught(e); }
  start("G a[5] = {0, 1}, a default one throws", 102);
  try { G a[5] = { 0, 1 }; } catch (int e) { caught(e); }
  start("G a[2][3] = {{0, 1, 2}, {4, 3}}", 3);
  try { G a[2][3] = { { 0, 1, 2 }, { 4, 3 } }; } catch (int e) { caught(e); }
  start("G a[3][2] = {{0, 1}}, a default row throws", 102);
  try { G a[3][2] = { { 0, 1 } }; } catch (int e) { caught(e); }
  start("G a[2][2][2] = {{{0}}, {{1, 2}, {3}}}", 3);
  try { G a[2][2][2] = { { { 0 } }, { { 1, 2 }, { 3 } } }; } catch (int e) { caught(e); }
  start("G s[3] = {5, G(6), make(7)}", 7);
  try { G s[3] = { 5, G(6), make(7) }; } catch (int e) { caught(e); }
  start("E e[3] = {S(1), S(2), S(3)}", 3);
  try { E e[3] = { S(1), S(2), S(3) }; } catch (int e) { caught(e); }
  start("E e[4] = {E(S(1))}, a default one throws", 5);
  try { E e[4] = { E(S(1)) }; } catch (int e) { caught(e); }
  start("E e[2][2] = {{S(1)}, {S(3), S(2)}}", 2);
  try { E e[2][2] = { { S(1) }, { S(3), S(2) } }; } catch (int e) { caught(e); }
  start("E e[2][2] = {{S(1)}}, nothing throws", -1);
  try { E e[2][2] = { { S(1) } }; printf(" made %d", live); } catch (int e) { caught(e); }
  printf("\n");
  start("nothing throws", -1);
  try { G a[2][2] = { { 8 } }; printf(" made %d", live); } catch (int e) { caught(e); }
  printf("\n");
  printf("file scope %d %d %d, live %d\n", file_scope[0].id, file_scope[1].id, file_scope[2].id, live);
  return live == 3 ? 0 : 1;
}
