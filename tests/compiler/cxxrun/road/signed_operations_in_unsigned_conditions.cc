// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fomit-frame-pointer
// tarvek also: -fhandle-exceptions
// A signed operation on a call's result (a quotient, a remainder, a right
// shift, a negation, a narrowing) compared with an unsigned constant or
// converted to an unsigned type keeps its signed arithmetic in every place
// that holds a condition or a statement's value: if, while, for, do, ?:,
// switch and return, beside the same compare as a plain value.
#include <stdio.h>

static int id(int x) { return x; }
static short sid(int x) { return (short)x; }
volatile int g = -62, h = 7;

#define OPS(X)                              \
  X(div, (127 / id(g)) <= 1u)               \
  X(div_eq, (127 / id(g)) == 4294967294u)   \
  X(mod, (id(g) % 5) > 3u)                  \
  X(shift, (id(g) >> 1) < 5u)               \
  X(neg, -id(h) < 2u)                       \
  X(div_ge, (id(g) / 2) >= 100u)            \
  X(short_div, (sid(g) / 3) <= 1u)          \
  X(cast_div, (unsigned)(127 / id(g)) < 2u) \
  X(both, (127 / id(g)) <= (unsigned)id(h))

#define VALUE(name, e) static int value_##name() { return (e) ? 1 : 2; }
#define IF(name, e) static int if_##name() { if (e) return 1; else return 2; }
#define WHILE(name, e) static int while_##name() { int n = 0; while ((e) && n < 3) n++; return n ? 1 : 2; }
#define FOR(name, e) static int for_##name() { int n = 0; for (; (e) && n < 3;) n++; return n ? 1 : 2; }
#define DO(name, e) static int do_##name() { int n = 0; do n++; while ((e) && n < 3); return n > 1 ? 1 : 2; }
#define COND(name, e) static int cond_##name() { return (e) ? 1 : 2; }
#define SWITCH(name, e) static int switch_##name() { switch ((int)(e)) { case 1: return 1; default: return 2; } }
#define RET(name, e) static bool ret_##name() { return e; }
OPS(VALUE) OPS(IF) OPS(WHILE) OPS(FOR) OPS(DO) OPS(COND) OPS(SWITCH) OPS(RET)

// Values converted to unsigned by a return or a switch.
static unsigned returned_quotient() { return 127 / id(g); }
static unsigned returned_shift() { return id(g) >> 2; }
static unsigned long long returned_wide() { return 127 / id(g); }
static int switch_quotient() {
  switch ((unsigned)(127 / id(g))) {
    case 4294967294u: return 1;
    default: return 2;
  }
}

#define SHOW(name, e)                                                                                     \
  printf(#name " %d %d %d %d %d %d %d %d\n", value_##name(), if_##name(), while_##name(), for_##name(), \
         do_##name(), cond_##name(), switch_##name(), ret_##name() ? 1 : 2);

int main() {
  OPS(SHOW)
  printf("%u %u %llu %d\n", returned_quotient(), returned_shift(), returned_wide(), switch_quotient());
  return 0;
}
