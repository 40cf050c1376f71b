// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// A local static whose initialisation leaves by an exception is not
// initialised: the next pass through its declaration tries again, and only
// an object that was completed is destroyed at exit. Objects built by a
// constructor, from a call's result, arrays built by default constructors
// and from brace lists, and a static whose initialiser throws before any
// constructor runs.
#include <stdio.h>
int fail, made, gone;
struct T {
  int id;
  T(int i) : id(i) {
    if (fail && !--fail) throw i;
    made++;
    printf("make %d\n", id);
  }
  T() : id(0) {
    if (fail && !--fail) throw -1;
    id = 10 + made++;
    printf("make default %d\n", id);
  }
  ~T() {
    gone++;
    printf("gone %d\n", id);
  }
};
T mk(int i) { return T(i); }
int pick(int i) {
  if (fail && !--fail) throw 100 + i;
  return i;
}
int direct() {
  static T t(1);
  return t.id;
}
int from_call() {
  static T c = mk(2);
  return c.id;
}
int defaults() {
  static T a[3];
  return a[2].id;
}
int listed() {
  static T b[2] = {T(3), T(4)};
  return b[1].id;
}
int argument() {
  static T d(pick(5));
  return d.id;
}
int plain() {
  static int v = pick(6);
  return v;
}
struct E {
  const char *name;
  int (*f)();
  int fail_at;
};
int main() {
  E table[] = {{"direct", direct, 1},     {"from_call", from_call, 1}, {"defaults", defaults, 2},
               {"listed", listed, 2},     {"argument", argument, 1},   {"plain", plain, 1}};
  for (unsigned k = 0; k < sizeof table / sizeof table[0]; k++) {
    for (int pass = 0; pass < 3; pass++) {
      fail = pass == 0 ? table[k].fail_at : 0;
      try {
        printf("%s %d\n", table[k].name, table[k].f());
      } catch (int e) {
        printf("%s caught %d made %d gone %d\n", table[k].name, e, made, gone);
      }
    }
  }
  printf("made %d gone %d\n", made, gone);
  return 0;
}
