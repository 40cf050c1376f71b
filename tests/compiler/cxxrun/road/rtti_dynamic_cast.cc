// tarvek: -frtti
// dynamic_cast between pointers: to a base (a static conversion), down to a
// derived class, across to another base of the complete object, to void *
// (the start of the complete object), of a null pointer, and casts that
// fail at run time or, from a variable, at compile time. The descriptor
// classes are the test run-time's typeinfo.h, which clang++ does not read:
// the output is kept in rtti_dynamic_cast.expected.
#include <stdio.h>
#include <typeinfo.h>

struct A { int a; virtual int f() { return 1; } };
struct B : A { int b; int f() { return 2; } };
struct C { int c; virtual int g() { return 3; } };
struct D : C, B { int d; };
struct E : B {};
struct VB : virtual A { int vb; };
struct VD : VB { int vd; };

int main() {
  B b;
  D d;
  E e;
  VD vd;
  A *pa = &b;
  A *pd = &d;
  // To a base: the ordinary conversion.
  printf("%d %d\n", dynamic_cast<A *>(&d) == (A *)&d, dynamic_cast<C *>(&d) == (C *)&d);
  // Down and across.
  printf("%d %d\n", dynamic_cast<B *>(pa) == &b, dynamic_cast<D *>(pd) == &d);
  printf("%d\n", dynamic_cast<C *>(pd) == (C *)&d);
  C *pc = &d;
  printf("%d %d\n", dynamic_cast<A *>(pc) == (A *)&d, dynamic_cast<B *>(pc) == (B *)&d);
  // Failing at run time gives null.
  printf("%d %d\n", dynamic_cast<D *>(pa) == 0, dynamic_cast<E *>(pd) == 0);
  A *pe = &e;
  printf("%d %d\n", dynamic_cast<E *>(pe) == &e, dynamic_cast<D *>(pe) == 0);
  // Through a virtual base.
  A *pv = &vd;
  printf("%d %d\n", dynamic_cast<VD *>(pv) == &vd, dynamic_cast<VB *>(pv) == (VB *)&vd);
  // To void *: the complete object, from any subobject.
  printf("%d %d %d\n", dynamic_cast<void *>(pd) == (void *)&d, dynamic_cast<void *>(pc) == (void *)&d,
         dynamic_cast<void *>(pv) == (void *)&vd);
  printf("%d\n", dynamic_cast<void *>(&d) == (void *)&d);
  // A null pointer stays null.
  A *null = 0;
  printf("%d %d\n", dynamic_cast<B *>(null) == 0, dynamic_cast<void *>(null) == 0);
  // From a reference to a pointer target: the address of the object.
  A &ra = d;
  printf("%d\n", dynamic_cast<D *>(&ra) == &d);
  // The address of a variable whose class is unrelated: null at compile time.
  printf("%d\n", dynamic_cast<E *>(&b) == 0);
  return 0;
}
