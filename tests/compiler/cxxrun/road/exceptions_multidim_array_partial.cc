// tarvek: -fhandle-exceptions
// tarvek also: -O2
// tarvek also: -O2 -funroll-all-loops -fomit-frame-pointer
#include <stdio.h>
// An array of arrays whose constructor throws part-way: every element made
// so far is destroyed, the whole rows as well as the row being built, the
// last made first.
static int made, live, fail_at;
struct G {
  int id;
  G() : id(made) {
    if (made == fail_at) throw made;
    made++;
    live++;
  }
  ~G() { printf(" ~%d", id); live--; }
};
struct Holder {
  G grid[2][2];
  Holder() { puts("not reached"); }
};
static void start(const char *what, int at) {
  printf("%s, failing at %d:", what, at);
  made = 0;
  fail_at = at;
}
static void caught(int e) { printf(" | caught %d, live %d\n", e, live); }
int main() {
  for (int at = 0; at < 6; at++) {
    start("G g[2][3]", at);
    try { G g[2][3]; } catch (int e) { caught(e); }
  }
  start("G g[2][2][2]", 6);
  try { G g[2][2][2]; } catch (int e) { caught(e); }
  start("new G[2][3]", 4);
  try { G (*p)[3] = (G (*)[3]) new G[2][3]; delete[] p; } catch (int e) { caught(e); }
  start("a member G grid[2][2]", 3);
  try { Holder h; } catch (int e) { caught(e); }
  start("G g[3][1]", 2);
  try { G g[3][1]; } catch (int e) { caught(e); }
  return live;
}
