// tarvek: -fhandle-exceptions -frtti
#include <stdio.h>
#include <typeinfo.h>
// Matches thrown values to handlers by type: a base class accepts a derived object or pointer,
// while an unrelated class or a different arithmetic type is passed over.
struct Base { virtual ~Base() {} int b; };
struct Derived : Base { int d; };
struct Other { virtual ~Other() {} };
// The thrown copy is made once, though its identifier reads its table.
static int copies;
struct Counted { Counted() {} Counted(const Counted &) { copies++; } virtual ~Counted() {} };
int main() {
  try { Derived x; x.b = 1; x.d = 2; throw x; }
  catch (Other &) { puts("other?"); }
  catch (Base &b) { printf("base %d\n", b.b); }
  try { throw 3; } catch (long) { puts("long?"); } catch (int i) { printf("int %d\n", i); }
  Derived y; y.b = 7;
  try { throw &y; } catch (Base *p) { printf("pointer %d\n", p->b); }
  try { throw "s"; } catch (const char *s) { printf("string %s\n", s); }
  // Throwing c copies it into the exception object; catching by reference adds no further copy.
  try { Counted c; throw c; } catch (Counted &) { printf("copies %d\n", copies); }
  return 0;
}
