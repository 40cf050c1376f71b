/* morvin: -O -finline-functions */
/* A long long found in a register pair that held it before is used without
   a load. Each register of the pair must be free for that use, and is then
   taken: an early-clobbered output (the pair of 1 - b, of b + 3) once got
   the second register of the input's pair as its first. */
#include <stdio.h>

int j();
char a;
int c, d, f, f2, f3, f4;
long long e, e2 = 7;
unsigned long long ue = 9;

void sub_from_constant(int h, short k) {
  int i[7] = {0};
  j(h, a);
  {
    k = 0 != k & c;
    e ^= 5;
    {
      long long b = e;
      f = b < 0 && 0 < 1 - b ?: b;
    }
    d = f;
  }
}

/* Other operations of the same shape on a pair found in registers. */
#define PAIR(name, type, var, flip, result, test) \
  void name(int h, short k) {                     \
    int i[7] = {0};                               \
    j(h, a);                                      \
    {                                             \
      k = 0 != k & c;                             \
      var ^= flip;                                \
      {                                           \
        type b = var;                             \
        result = test ?: b;                       \
      }                                           \
    }                                             \
  }

PAIR(add_constant, long long, e2, 5, f2, b < 0 && 0 < b + 3)
PAIR(unsigned_sub, unsigned long long, ue, 5, f3, b > 100 && 0 < 100 - b)
PAIR(negate, long long, e2, 3, f4, b < 0 && 0 < -b)

int calls;
int j(int h, int x) { calls += h + x; return 0; }

int main(void) {
  int failures = 0;
  sub_from_constant(1, 2);
  if (d != 5 || calls != 1) { printf("FAIL sub_from_constant: d=%d calls=%d\n", d, calls); failures++; }
  add_constant(1, 2);
  if (f2 != 2) { printf("FAIL add_constant: %d\n", f2); failures++; }
  unsigned_sub(1, 2);
  if (f3 != 12) { printf("FAIL unsigned_sub: %d\n", f3); failures++; }
  negate(1, 2);
  if (f4 != 1) { printf("FAIL negate: %d\n", f4); failures++; }
  printf("%s\n", failures ? "FAIL" : "ok");
  return failures != 0;
}
