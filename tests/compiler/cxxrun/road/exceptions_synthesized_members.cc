// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// Members the compiler writes (default and copy constructors, assignment)
// while it compiles a function that already has try statements, handler
// code waiting for the function's end, cleanups waiting for their
// handlers, or an open try block or catch clause. Each such member is a
// function of its own: the enclosing function keeps its handlers, its
// regions and its exception table entries, and the member is written out
// whole even when it is left for the end of the file.
#include <stdio.h>

static int destroyed;
struct Noisy {
  int id;
  Noisy(int i) : id(i) {}
  ~Noisy() { destroyed += id; }
};

// A class with virtual functions and no constructor of its own: its
// default and copy constructors are written when first needed.
class Plain { public: virtual int f() { return 7; } };
static int object_after_handler() {
  int r = 0;
  try { throw 1; } catch (int e) { r = e; }
  Plain x;
  return r * 10 + x.f();
}

// Thrown by value: its copy constructor is written inside the second try.
class Thrown { public: int v; Thrown() : v(5) {} virtual int get() const { return v; } };
static int throw_after_handler() {
  int r = 0;
  try { throw 1; } catch (int) { r = 1; }
  try { throw Thrown(); } catch (Thrown &e) { r = r * 10 + e.get(); }
  return r;
}

// An empty class made as a temporary after a catch-all clause.
class Empty { };
static int temporary_after_catch_all() {
  int r = 2;
  try { } catch (...) { r = 0; }
  Empty();
  return r;
}

// The first object is written while the try block is open, the copy
// inside the catch clause, the assignment after both.
class Pair { public: int a, b; virtual int sum() const { return a + b; } };
static void fail(int n) { if (n) throw n; }
static int inside_try_and_clause(int n) {
  int r = 0;
  try {
    Pair p;
    p.a = 3;
    p.b = 4;
    fail(n);
    r = p.sum();
  } catch (int e) {
    Pair q;
    q.a = e;
    q.b = 1;
    Pair copy = q;
    Pair assigned;
    assigned = copy;
    r = assigned.sum() * 100;
  }
  return r;
}

// A cleanup region closed before the member is written: its handler
// still destroys the object when an exception leaves the block.
class Later { public: int v; virtual int get() const { return v; } };
static int cleanup_before_member(int n) {
  int r = 0;
  try {
    {
      Noisy guard(100);
      fail(n);
    }
    Later l;
    l.v = 9;
    Later m = l;
    r = m.get();
  } catch (int) {
    r = -1;
  }
  return r;
}

// A class local to the function: its copy constructor is written inside
// the function and may be left for the end of the file.
static int local_class() {
  class Local { public: int v; virtual int f() const { return v + 1; } };
  int r = 0;
  try { throw 2; } catch (int e) { r = e; }
  Local x;
  x.v = 4;
  Local y = x;
  return r * 100 + x.f() * 10 + y.f();
}

// Inside a function with a throw list, a switch, a function template, and
// clauses nested in clauses.
class Listed { public: int v; virtual int f() { return v; } };
static int with_throw_list(int n) throw(int) {
  try { fail(n); } catch (int e) { n = e + 1; }
  Listed a;
  a.v = n;
  Listed b = a;
  return b.f();
}
class Switched { public: int v; virtual int f() { return v * 2; } };
static int in_switch(int n) {
  int r = 0;
  switch (n) {
    case 0: {
      try { fail(1); } catch (int) { r = 10; }
      Switched a;
      a.v = 3;
      Switched c = a;
      r += c.f();
      break;
    }
    default:
      r = -1;
  }
  return r;
}
class Templated { public: int v; virtual int f() { return v * 3; } };
template <class T> int in_template(T x) {
  try { fail(x.v); } catch (int e) {
    T y = x;
    y.v = e + 1;
    return y.f();
  }
  return 0;
}
class Deep { public: Noisy n; Deep() : n(1000) {} virtual int f() { return n.id; } };
static int nested_clauses(int n) {
  try {
    try { fail(n); } catch (int e) {
      try { fail(e + 1); } catch (int g) {
        Deep a;
        Deep b = a;
        return g * 10000 + b.f();
      }
    }
  } catch (...) {
    return -1;
  }
  return 0;
}
// A member with a destructor: the class's destructor and assignment are
// written too.
class Holder { public: Noisy n; int k; Holder() : n(10000), k(2) {} virtual int get() { return k + n.id; } };
static int destructor_and_assignment() {
  try { fail(1); } catch (int) { }
  Holder h;
  Holder g = h;
  h.k = 5;
  g = h;
  return g.get();
}

int main() {
  printf("object after handler %d\n", object_after_handler());
  printf("throw after handler %d\n", throw_after_handler());
  printf("temporary after catch-all %d\n", temporary_after_catch_all());
  printf("inside try %d, inside clause %d\n", inside_try_and_clause(0), inside_try_and_clause(6));
  for (int n = 0; n < 2; n++) {
    int r = cleanup_before_member(n);
    printf("cleanup before member %d, destroyed %d\n", r, destroyed);
  }
  printf("local class %d\n", local_class());
  printf("throw list %d\n", with_throw_list(4));
  printf("switch %d\n", in_switch(0));
  Templated t;
  t.v = 2;
  printf("template %d\n", in_template(t));
  int r = nested_clauses(1);
  printf("nested clauses %d, destroyed %d\n", r, destroyed);
  r = destructor_and_assignment();
  printf("destructor and assignment %d, destroyed %d\n", r, destroyed);
  return 0;
}
