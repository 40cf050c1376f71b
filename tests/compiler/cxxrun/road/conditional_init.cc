// An object initialised from a conditional expression of its own class: each
// arm initialises the object, from the arm's temporary through the copy
// constructor (clang++ elides those copies, hence the expected output).
extern "C" int printf(const char *, ...);

static int copies;
struct A {
  int v;
  A(int x) : v(x) {}
  A(const A &o) : v(o.v + 1000) { copies++; }
};

A pick(int c) { return c ? A(1) : A(2); }

int main() {
  int c = 1;
  A a = c ? A(10) : A(20);
  A b = !c ? A(10) : A(20);
  A r = pick(0);
  printf("%d %d %d copies %d\n", a.v, b.v, r.v, copies);
  return 0;
}
