// Throws from a callback that the quiet unit calls, and catches where the
// quiet unit's frames have been passed; throws an object that a third unit
// catches.
#include <stdio.h>
int relay(int (*f)(int), int x);
int twice(int (*f)(int), int x);
int relay_depth();
struct Mark {
  const char *what;
  Mark(const char *w) : what(w) {}
  ~Mark() { printf("~%s\n", what); }
};
struct Thrown {
  int v;
  Thrown(int x) : v(x) {}
  Thrown(const Thrown &other) : v(other.v) {}
  ~Thrown() { printf("~thrown %d\n", v); }
};
void throw_thrown(int v) { throw Thrown(v); }
int catch_elsewhere(int v);
static int check(int x) {
  Mark m("check");
  if (x > 2) throw x;
  return x * 10;
}
int main() {
  printf("%d\n", relay(check, 1));
  try {
    Mark m("try");
    printf("%d\n", twice(check, 2));
  } catch (int i) {
    printf("caught %d, depth %d\n", i, relay_depth());
  }
  try {
    relay(check, 5);
  } catch (int i) {
    printf("caught %d, depth %d\n", i, relay_depth());
  }
  printf("%d\n", catch_elsewhere(7));
  return 0;
}
