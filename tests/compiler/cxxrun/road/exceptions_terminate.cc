// tarvek: -fhandle-exceptions -O2 -fomit-frame-pointer
// The frame pointer stays with exception handling, whatever the options.
#include <stdio.h>
#include <stdlib.h>
typedef void (*handler)(void);
handler set_terminate(handler);
struct Guard { ~Guard() { puts("guard dropped"); } };
void last_words() { puts("terminate called"); exit(0); }
int level(int n) {
  try {
    if (n == 0) throw n;
    return level(n - 1) + 1;
  } catch (int i) {
    printf("level %d caught %d\n", n, i);
    if (n < 2) throw i + 1;
    return 100;
  }
}
int main() {
  set_terminate(last_words);
  printf("result %d\n", level(3));
  for (int k = 0; k < 3; k++) {
    try { if (k == 1) continue; throw k; } catch (int i) { printf("loop %d\n", i); }
  }
  Guard g;
  throw 5;
}
