// tarvek: -fhandle-exceptions -frtti
// tarvek also: -fvtable-thunks
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// Unoptimised functions that keep values in registers across code placed
// after them and jumping back: the handlers, which destroy the caught object
// when they end, and the cleanups of partly built arrays, which loop over
// the elements built. Register variables, the address of a class result,
// `this' and a cleanup's own bounds stay intact through them.
extern "C" int printf(const char *, ...);
#include <typeinfo.h>

struct A { int v; A(int x) : v(x) {} A(const A &o) : v(o.v) {} ~A() {} };
struct VA { int v; VA(int x) : v(x) {} VA(const VA &o) : v(o.v) {} virtual ~VA() {} };

int by_reference(int n) {
  register int sum = 0;
  for (int i = 0; i < n; i++) {
    try { if (i & 1) throw A(i); sum += i; }
    catch (A &e) { sum += 100 * e.v; }
  }
  return sum;
}

// Every call-saved register holds a variable; the handler ends by falling
// off, by continue and by break.
int many(int n) {
  register int a = 1, b = 2, c = 3;
  register int *p = &n;
  for (register int i = 0; i < n; i++) {
    try {
      if (i % 3 == 1) throw VA(i);
      if (i % 3 == 2) throw A(i);
      a += i;
    } catch (VA e) {
      b += e.v * 10;
      if (e.v > 5) break;
      continue;
    } catch (const A &e) {
      c += e.v * 100 + *p;
    }
    a += 1000;
  }
  return a + b * 7 + c * 13;
}

A result_in_loop(int n) {
  for (int i = 0; ; i++) {
    try { if (i < n) throw A(i); return A(100); }
    catch (A &e) { if (e.v == 2) return A(e.v * 10); }
  }
}

VA result_virtual(int n) {
  register int k = n;
  for (;;) {
    try { if (k > 0) throw VA(k); return VA(-1); }
    catch (VA &e) { k = e.v - 1; if (k == 3) return VA(k * 11); }
  }
}

struct Fault { int pc; Fault(int p) : pc(p) {} virtual ~Fault() {} };
struct BadOp : Fault { BadOp(int p) : Fault(p) {} };
enum { RET, TRY, PRINT };
struct VM {
  const int *code; int steps;
  VM(const int *c) : code(c), steps(0) {}
  int run(int pc) {
    for (;;) {
      steps++;
      switch (code[pc]) {
      case RET: return pc;
      case PRINT: printf(" %d", pc); pc++; break;
      case TRY: {
        int handler = code[pc + 1];
        try {
          return run(pc + 2);
        } catch (Fault &f) {
          printf(" [caught at %d]", f.pc);
          pc = handler;
        }
        break;
      }
      default: throw BadOp(pc);
      }
    }
  }
};

static int live = 0, seq = 0;
struct T { int n; T() : n(seq++) { if (n == 1) throw n; live++; } virtual ~T() { live--; } };
struct U { int n; U() : n(seq++) { if (n == 3) throw n; live++; } ~U() { live--; } };
struct H { T a[2]; H() {} };
struct HU { U a[2][2]; HU() {} };

// Partial arrays: members, locals and new-expressions, with virtual and
// plain destructors, while register variables are live.
int partial(int round) {
  register int x = round, y = round * 2, z = round * 3;
  int caught = 0;
  for (register int i = 0; i < 4; i++) {
    seq = 0;
    try {
      if (i == 0) { H h; }
      if (i == 1) { HU h; }
      if (i == 2) { T t[3]; }
      if (i == 3) { U *u = new U[5]; delete [] u; }
    } catch (int e) {
      caught = caught * 10 + e;
      x += live; y += e; z += i;
    }
  }
  printf("partial %d: %d %d %d %d live %d\n", round, caught, x, y, z, live);
  return x + y + z;
}

int main() {
  printf("%d\n", by_reference(5));
  printf("%d\n", many(9));
  printf("%d\n", result_in_loop(5).v);
  printf("%d\n", result_virtual(9).v);
  const int guarded[] = { TRY, 3, 7, PRINT, RET };
  VM vm(guarded);
  int r = vm.run(0);
  printf(" | r=%d steps=%d\n", r, vm.steps);
  printf("%d\n", partial(1) + partial(2));
  return 0;
}
