/* morvin: -O -fstrength-reduce */
/* Do-while loops counting a variable up from 0 to a constant bound, which
   strength reduction may turn into a count down to zero: a bound of 0 or
   less (or below the step) still runs the body once, with the variable at
   0, and stores nothing outside the array. Bounds written in the test,
   known once a function is inlined, known only at run time (unrolled with
   a run-time count), and an iterator of count 0, whose statement runs once. */
#include <stdio.h>

struct guarded { int before[2]; int c[6]; int after[2]; };
static struct guarded s;

static void reset(void) {
  int k;
  for (k = 0; k < 2; k++) s.before[k] = s.after[k] = 11 + k;
  for (k = 0; k < 6; k++) s.c[k] = k + 1;
}

static int check(const char *what) {
  int bad = s.before[0] != 11 || s.before[1] != 12 || s.after[0] != 11 || s.after[1] != 12;
  int k;
  printf("%s:", what);
  for (k = 0; k < 6; k++) printf(" %d", s.c[k]);
  printf("%s\n", bad ? " guard overwritten" : "");
  return bad;
}

static inline void up_to(int n) {
  int i = 0;
  do { s.c[i] = 7; i++; } while (i < n);
}

static inline void up_to_while(int n) {
  int i = 0;
  while (i < n) { s.c[i] = 8; i++; }
  s.c[5] = i;
}

static volatile int bounds[3] = {0, -2, 5};

static void up_to_unknown(int n, int step) {
  int i = 0;
  do { s.c[i] = 6; i += step; } while (i < n);
}

static void count_only(int *out) {
  int i = 0, k = 0;
  do { k += 3; i++; } while (i < 0);
  *out = k * 10 + i;
}

int main(void) {
  int bad = 0, i, v;
  reset(); i = 0; do { s.c[i] = 7; i++; } while (i < 0); bad += check("bound 0");
  reset(); i = 0; do { s.c[i] = 7; i++; } while (i <= -1); bad += check("bound -1 inclusive");
  reset(); i = 0; do { s.c[i] = 7; i++; } while (i < -3); bad += check("bound -3");
  reset(); i = 0; do { s.c[i] = 7; i += 2; } while (i < 0); bad += check("step 2 bound 0");
  reset(); i = 0; do { s.c[i] = 7; i += 2; } while (i < -2); bad += check("step 2 bound -2");
  reset(); i = 0; do { s.c[i] = 7; i += 2; } while (i < 1); bad += check("step 2 bound 1");
  reset(); i = 0; do { s.c[i] = 7; i += 3; } while (i < 3); bad += check("step 3 bound 3");
  reset(); i = 0; do { s.c[i] = 7; i += 2; } while (i < 6); bad += check("step 2 bound 6");
  reset(); i = 0; do { s.c[i] = 7; i++; } while (i < 1); bad += check("bound 1");
  reset(); i = 0; do { s.c[i] = 7; i++; } while (i < 5); bad += check("bound 5");
  reset(); i = 0; do { s.c[i] = i; i++; } while (i < 0); bad += check("value bound 0");
  reset(); up_to(0); bad += check("inlined bound 0");
  reset(); up_to(-2); bad += check("inlined bound -2");
  reset(); up_to(3); bad += check("inlined bound 3");
  reset(); up_to_while(0); bad += check("inlined while bound 0");
  reset(); up_to_while(4); bad += check("inlined while bound 4");
  reset(); up_to_unknown(bounds[0], 1); bad += check("run-time bound 0");
  reset(); up_to_unknown(bounds[1], 1); bad += check("run-time bound -2");
  reset(); up_to_unknown(bounds[0], 2); bad += check("run-time bound 0 step 2");
  reset(); up_to_unknown(bounds[2], 2); bad += check("run-time bound 5 step 2");
  reset(); up_to_unknown(bounds[2], 1); bad += check("run-time bound 5");
  reset();
#ifdef __clang__
  i = 0;
  do { s.c[i] = 9; i++; } while (i < 0);
#else
  {
    __iterator__ int none = 0;
    s.c[none] = 9;
  }
#endif
  bad += check("iterator of count 0");
  count_only(&v);
  printf("count only: %d\n", v);
  bad += v != 31;
  return bad;
}
