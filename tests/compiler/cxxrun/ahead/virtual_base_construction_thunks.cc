// tarvek: -fvtable-thunks
// A virtual call through a virtual base inside the constructor and the
// destructor of an intermediate class that overrides the function. With
// thunks in the tables, the entry the intermediate class stores in its
// virtual base's table pointer adjusts `this' for an object whose complete
// class is the intermediate one; built as a base of C, the object pointer
// the overrider gets is off by the distance the two layouts differ.
// Without thunks the constructor patches a copy of the table instead.
extern "C" int printf(const char *, ...);
struct A { int a; A() : a(1) {} virtual int f() { return 10 + a; } virtual ~A() {} };
struct B : virtual A {
  int b;
  B() : b(2) { A *ap = this; printf("ctor %d\n", ap->f()); }
  ~B() { A *ap = this; printf("dtor %d\n", ap->f()); }
  int f() { return 20 + b; }
};
struct C : B { int c; C() : c(3) {} };
int main() { C x; A *ap = &x; printf("main %d\n", ap->f()); return 0; }
