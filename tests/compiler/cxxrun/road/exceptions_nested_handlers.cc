// tarvek: -fhandle-exceptions
#include <stdio.h>
#include <stdlib.h>
// Checks exceptions that start while another one is being handled or unwound; the printed lines
// show the path taken.
typedef void (*handler)(void);
handler set_terminate(handler);
struct Local { int n; Local(int i) : n(i) {} ~Local() { printf("~Local %d\n", n); } };
struct Bad { ~Bad() { puts("~Bad throws"); throw 1; } };
void last_words() { puts("terminate called"); exit(0); }
int main() {
  try {
    try { throw 1; }
    catch (int i) { Local l(i); puts("in clause"); throw 2; }
  } catch (int j) { printf("outer %d\n", j); }
  try {
    try { throw 3; }
    catch (...) { Local l(3); try { throw 4; } catch (int k) { printf("nested %d\n", k); } throw; }
  } catch (int j) { printf("rethrown %d\n", j); }
  set_terminate(last_words);
  // Unwinding for 5 runs ~Bad, whose own throw escapes it, so terminate calls last_words and the
  // program exits 0 there.
  try { Bad b; throw 5; } catch (int) { puts("not reached"); }
  return 1;
}
