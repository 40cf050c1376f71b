// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// A handler is entered with the stack as it was at the throw: an argument
// pop still deferred after the try block's last call is not counted on in
// the handler, which calls and throws again without overwriting the
// registers the function saved (the loop counter of its caller).
#include <stdio.h>
struct whole { whole(int x); };
whole::whole(int x) try {
  if (x < 0) throw 'c';
  puts("whole made");
} catch (char c) {
  printf("whole caught %c\n", c);
  throw;
}
int rethrows(int x) {
  try {
    if (x < 0) throw x;
    puts("no throw");
  } catch (int e) {
    printf("rethrows caught %d\n", e);
    throw;
  }
  return x;
}
int main() {
  int passes = 0, sum = 0;
  for (int k = -1; k <= 2; k++) {
    try {
      whole w(k);
      passes++;
    } catch (char c) {
      printf("main caught %c at %d\n", c, k);
    }
    try {
      sum += rethrows(k - 1);
    } catch (int e) {
      printf("main caught %d at %d\n", e, k);
    }
  }
  printf("passes %d sum %d\n", passes, sum);
  return passes != 3 || sum != 1;
}
