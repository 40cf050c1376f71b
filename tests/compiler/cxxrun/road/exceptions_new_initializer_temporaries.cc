// tarvek: -fhandle-exceptions -frtti
// tarvek also: -fcheck-new
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks -fcheck-new
// A class temporary in the initialiser of a new-expression, or in an
// assignment inside another expression, whose value throws before it
// exists: only what was built is destroyed, the storage of the new object
// goes back, and what was built is destroyed once. Temporaries returned by
// a call, made by a constructor, bound to a reference, assigned, in a
// member's initialiser and in statements around no new-expression; classes
// with and without a virtual base. The throw comes first (k == 2) or never.
extern "C" int printf(const char *, ...);
#include <typeinfo.h>
#include <stdlib.h>

static int live, gone, blocks;
static int boom(int k) { if (k == 2) throw 8; return k; }

struct T {
  int id;
  T(int k) : id(k) { live++; }
  T(const T &o) : id(o.id + 100) { live++; }
  T(const T &o, int k) : id(o.id + k) { live++; }
  ~T() { live--; gone += id; }
  void *operator new(size_t size) { blocks++; return malloc(size); }
  void operator delete(void *p) { blocks--; free(p); }
};
static T mk(int k) { return T(boom(k)); }
static int byref(const T &t) { return t.id; }
static int use(const T &a, const T &b) { return a.id + b.id; }
static int byval(T t) { return t.id; }
struct H { T t; H(int k) : t(mk(k)) {} };

struct Root { int r; Root() : r(1) { live++; } ~Root() { live--; gone += 1000; } };
struct TV : virtual Root {
  int id;
  TV(int k) : id(k) { live++; }
  TV(const TV &o) : Root(), id(o.id + 100) { live++; }
  ~TV() { live--; gone += id; }
  void *operator new(size_t size) { blocks++; return malloc(size); }
  void operator delete(void *p) { blocks--; free(p); }
};
static TV mkv(int k) { return TV(boom(k)); }
static int byrefv(const TV &t) { return t.id; }

struct P { T *p; P(int k) : p(new T(mk(k))) {} ~P() { delete p; } };
struct PV { TV *p; PV(int k) : p(new TV(mkv(k))) {} ~PV() { delete p; } };
struct Q : virtual Root { TV tv; Q(int k) : tv(mkv(k)) {} };

// What a throw destroyed is summed; the copies the normal path makes
// (some may be left out) are only counted.
static void report(int n, int k, int caught) {
  printf("%d/%d: caught %d live %d blocks %d", n, k, caught, live, blocks);
  if (caught) printf(" gone %d", gone);
  printf("\n");
  gone = 0;
}

#define CASE(N, STMT)                                      \
  for (int k = 1; k <= 2; k++) {                           \
    int caught = 0;                                        \
    try { STMT; } catch (int e) { caught = e; }            \
    report(N, k, caught);                                  \
  }

int main() {
  T *held = new T(3);
  TV *heldv = new TV(4);
  gone = 0;
  CASE(1, T *q = new T(mk(k)); delete q)
  CASE(2, T *q = new T(T(boom(k))); delete q)
  CASE(3, T *q = new T(byref(mk(k))); delete q)
  CASE(4, T *q = new T(*held = mk(k)); delete q)
  CASE(5, P x(k))
  CASE(6, T x(*held = mk(k)))
  CASE(7, T x = (*held = mk(k)))
  CASE(8, printf("%d ", use(*held = mk(k), *held)))
  CASE(9, T *q = new T(mk(k), 5); delete q)
  CASE(10, TV *q = new TV(mkv(k)); delete q)
  CASE(11, TV *q = new TV(TV(boom(k))); delete q)
  CASE(12, T *q = new T(byrefv(mkv(k))); delete q)
  CASE(13, PV x(k))
  CASE(14, Q *q = new Q(k); delete q)
  CASE(15, TV *q = new TV(*heldv = mkv(k)); delete q)
  CASE(16, printf("%d ", byref(mk(k))))
  CASE(17, printf("%d ", byval(mk(k))))
  CASE(18, T x = boom(k) ? mk(1) : mk(3))
  CASE(19, H h(k))
  delete heldv;
  delete held;
  report(0, 0, 0);
  return 0;
}
