// tarvek: -fhandle-exceptions
#include <stdio.h>
#include <stdlib.h>
void terminate(void);
void unexpected(void);
typedef void (*handler)(void);
handler set_terminate(handler);
handler set_unexpected(handler);
struct Other {};
void allowed(int n) throw(int, char) { if (n) throw n; throw 'c'; }
void narrow() throw(int) { throw 1.5; }
void none() throw() { throw 3; }
static int rescue;
// Replaces the forbidden double with an int, which narrow's list allows, so the handler in main
// catches 99.
void to_int() { puts("unexpected: throwing int"); throw 99; }
// Exiting with 0 here is the passing end of the test; main itself returns 1.
void last_words() { puts("terminate called"); exit(0); }
int main() {
  try { allowed(5); } catch (int i) { printf("allowed int %d\n", i); }
  try { allowed(0); } catch (char c) { printf("allowed char %c\n", c); }
  set_unexpected(to_int);
  try { narrow(); } catch (int i) { printf("unexpected gave %d\n", i); }
  set_terminate(last_words);
  // to_int is still installed, but the empty list forbids its int too, so terminate is called.
  try { none(); } catch (...) { puts("not reached"); }
  return 1;
}
