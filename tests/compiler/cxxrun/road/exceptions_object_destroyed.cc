// tarvek: -fhandle-exceptions -frtti
// tarvek also: -O2
// tarvek also: -O2 -fomit-frame-pointer
// The object a handler caught is destroyed once when the handler exits,
// after a by-value parameter; a rethrow hands it to the next handler.
#include <stdio.h>
#include <typeinfo.h>
struct A {
  int v;
  A(int x) : v(x) { printf("A %d\n", v); }
  A(const A &o) : v(o.v + 100) { printf("copy A %d\n", v); }
  ~A() { printf("~A %d\n", v); }
};
struct Plain { int v; };
struct Base { int b; Base(int x) : b(x) {} virtual ~Base() { printf("~Base %d\n", b); } };
struct Derived : Base { Derived(int x) : Base(x) {} ~Derived() { printf("~Derived %d\n", b); } };
struct Holder { A member; Holder(int x) : member(x) {} };

void by_reference() {
  try { throw A(1); } catch (const A &a) { printf("caught %d\n", a.v); }
  puts("after 1");
}
void by_value() {
  try { throw A(2); } catch (A a) { printf("caught %d\n", a.v); }
  puts("after 2");
}
void catch_all() {
  try { throw A(3); } catch (...) { puts("caught ..."); }
  puts("after 3");
}
void nested() {
  try {
    try { throw A(4); } catch (A &a) { printf("inner %d\n", a.v); }
    puts("between");
    throw A(5);
  } catch (A &a) { printf("outer %d\n", a.v); }
  puts("after 5");
}
int by_return() {
  try { throw A(6); } catch (A &a) { printf("return %d\n", a.v); return a.v; }
  return 0;
}
void by_break_goto() {
  for (int i = 0; i < 3; i++) {
    try { throw A(10 + i); } catch (A &a) {
      if (i == 0) continue;
      if (i == 1) break;
    }
  }
  puts("loop done");
  try { throw A(20); } catch (A &a) { goto out; }
  puts("never");
out:
  puts("after goto");
}
void rethrow() {
  try {
    try { throw A(30); } catch (A &a) { printf("inner %d, rethrow\n", a.v); throw; }
  } catch (A &a) { printf("outer %d\n", a.v); }
  puts("after rethrow");
}
void rethrow_from_callee_helper() { throw; }
void rethrow_from_callee() {
  try {
    try { throw A(31); } catch (A &a) { rethrow_from_callee_helper(); }
  } catch (A &a) { printf("outer %d\n", a.v); }
  puts("after callee rethrow");
}
void plain() {
  try { throw Plain(); } catch (Plain &p) { puts("plain"); }
  try { throw 7; } catch (int i) { printf("int %d\n", i); }
  static A s(8);
  try { throw &s; } catch (A *p) { printf("pointer %d\n", p->v); }
  puts("after plain");
}
void from_handler() {
  try {
    try { throw A(40); } catch (A &a) { printf("got %d, throw 41\n", a.v); throw A(41); }
  } catch (A &a) { printf("outer %d\n", a.v); }
  puts("after from handler");
}
void derived() {
  try { throw Derived(50); } catch (Base &b) { printf("base %d\n", b.b); }
  try { throw Holder(51); } catch (Holder &h) { printf("holder %d\n", h.member.v); }
  puts("after derived");
}
void handled_inside_handler() {
  try { throw A(60); } catch (A &a) {
    try { throw A(61); } catch (A &b) { printf("inner %d\n", b.v); }
    printf("still %d\n", a.v);
  }
  puts("after inside");
}
struct Guard {
  ~Guard() {
    try { throw A(71); } catch (A &a) { printf("guard caught %d\n", a.v); }
  }
};
void cleanup_catches_while_passing() {
  try { Guard g; throw A(70); } catch (A &a) { printf("after guard %d\n", a.v); }
  puts("after guard");
}
// The handler of a constructor's function-try-block throws its exception
// again at its end: the object goes on to the next handler.
struct Builder {
  A part;
  Builder() try : part(80) { throw A(81); } catch (A &e) { printf("builder caught %d\n", e.v); }
};
void function_try() {
  try { Builder b; } catch (A &e) { printf("outer %d\n", e.v); }
  puts("after builder");
}
// Thrown again inside its own handler and caught there: the inner handler
// leaves the object to the outer one.
void rethrow_caught_inside() {
  try { throw A(90); } catch (A &a) {
    try { throw; } catch (A &again) { printf("again %d\n", again.v); }
    printf("outer still %d\n", a.v);
  }
  puts("after inside rethrow");
}
int main() {
  by_reference(); by_value(); catch_all(); nested();
  printf("returned %d\n", by_return());
  by_break_goto(); rethrow(); rethrow_from_callee(); plain(); from_handler(); derived();
  handled_inside_handler();
  cleanup_catches_while_passing();
  function_try();
  rethrow_caught_inside();
  return 0;
}
