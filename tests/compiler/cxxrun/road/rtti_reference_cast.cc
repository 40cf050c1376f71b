// tarvek: -frtti -fhandle-exceptions
// dynamic_cast to references: a cast that succeeds at run time, one that
// fails and throws the run-time's "__bad_cast_object", and one from a
// variable that can never succeed. With -frtti, exceptions are matched by
// their descriptors: a derived object by a base class clause, pointers by
// their pointed-to classes, a built-in type only by itself. The descriptor
// classes are the test run-time's typeinfo.h, which clang++ does not read:
// the output is kept in rtti_reference_cast.expected.
#include <stdio.h>
#include <typeinfo.h>

struct A { int a; virtual int f() { return 1; } };
struct B : A { int b; int f() { return 2; } };
struct C : A {};
struct D { int d; virtual ~D() {} };
struct E : D, B {};

int cast_to_b(A &r) {
  try {
    B &b = dynamic_cast<B &>(r);
    return b.f();
  } catch (__bad_cast &) {
    return -1;
  }
}

void throw_b() { B b; b.b = 7; throw b; }
void throw_e_pointer(E *e) { throw e; }
void throw_int() { throw 3; }

int main() {
  B b;
  C c;
  E e;
  printf("%d %d %d\n", cast_to_b(b), cast_to_b(c), cast_to_b(e));
  A &ra = e;
  printf("%d\n", &dynamic_cast<D &>(ra) == (D *)&e);
  try {
    // A variable's type is known: this warns and always throws.
    D &never = dynamic_cast<D &>(b);
    printf("no throw %d\n", never.d);
  } catch (__bad_cast &) {
    printf("never succeeds\n");
  }

  try {
    throw_b();
  } catch (C &) {
    printf("wrong clause\n");
  } catch (A &a) {
    printf("A clause %d\n", a.f());
  }
  try {
    throw_e_pointer(&e);
  } catch (B *p) {
    printf("B * clause %d\n", p == (B *)&e);
  }
  try {
    throw_e_pointer(&e);
  } catch (void *p) {
    printf("void * clause %d\n", p == (void *)&e);
  }
  try {
    throw_int();
  } catch (long) {
    printf("wrong clause\n");
  } catch (int i) {
    printf("int clause %d\n", i);
  }
  return 0;
}
