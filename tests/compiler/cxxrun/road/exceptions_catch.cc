// tarvek: -fhandle-exceptions
#include <stdio.h>
struct Noisy {
  int id;
  Noisy(int i) : id(i) { printf("make %d\n", id); }
  ~Noisy() { printf("drop %d\n", id); }
};
struct Error { int code; Error(int c) : code(c) {} };
void deep(int n) {
  Noisy local(n);
  if (n == 0) throw Error(42);
  deep(n - 1);
  puts("never");
}
int main() {
  try {
    Noisy outer(100);
    // Builds locals 2, 1, 0; the throw then drops 0, 1, 2 and outer's 100 before the handler
    // prints 42.
    deep(2);
  } catch (Error &e) {
    printf("caught Error %d\n", e.code);
  }
  // A thrown pointer never converts to int, so the second clause takes it.
  try { throw "text"; } catch (int) { puts("int?"); } catch (const char *s) { printf("caught %s\n", s); }
  try {
    // The bare throw sends the same 7 to the enclosing try.
    try { throw 7; } catch (int i) { printf("inner %d\n", i); throw; }
  } catch (int j) { printf("rethrown %d\n", j); }
  try { throw 2.5; } catch (...) { puts("catch-all"); }
  puts("end");
  return 0;
}
