// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// tarvek also: -fvtable-thunks
// new of class objects from a conversion operator's result, a call's and
// ?: of them, with exceptions on (each constructor call in a region that
// gives the storage back when it throws): the temporaries the arguments
// make are destroyed at the end of the expression, each once, and their
// storage is not given to the next expression's temporaries before that.
#include "self_placed_classes.h"
struct S {
  S *self;
  int v;
  S(int x) : self(this), v(x) {}
  S(const S &o) : self(this), v(o.v) {}
  int ok() const { return self == this; }
};
A makeA(int x) { return A(x); }
D makeD(int x) { return D(x); }
S make(int x) { return S(x); }
struct M {
  int k;
  operator S() const { return S(k); }
  operator A() const { return A(k); }
  operator D() const { return D(k); }
};
// Its constructor's argument is a temporary, gone by the next statement.
struct T {
  D d;
  T(const D &x, int y) : d(x) { live += y; }
  ~T() { live--; }
};
static int one = 1;

int main() {
  {
    M m = { 21 };
    A *p = new A(m);
    S *ps = new S(m);
    D *pd = new D(m);
    printf("new from conversion %d %d %d\n", p->ok(), ps->ok(), pd->ok());
    A *q = new A(makeA(3));
    D *qd = new D(makeD(4));
    S *qs = new S(make(5));
    printf("new from call %d %d %d\n", q->ok(), qd->ok(), qs->ok());
    A *r = new A(one ? makeA(3) : *p);
    D *rd = new D(one ? *pd : makeD(4));
    printf("new from ?: %d %d\n", r->ok(), rd->ok());
    T *t = new T(makeD(6), 1);
    printf("temporary argument %d alive %d\n", t->d.ok(), live);
    delete p;
    delete ps;
    delete pd;
    delete q;
    delete qd;
    delete qs;
    delete r;
    delete rd;
    delete t;
  }
  printf("alive %d\n", live);
  return 0;
}
