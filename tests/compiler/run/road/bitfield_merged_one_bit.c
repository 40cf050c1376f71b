/* Tests of two fields of one object joined by && and ||, which folding
   merges into one masked compare of the word that holds them, where one
   test is of the other kind (!= under &&, == under ||) against zero on a
   one-bit field: the merged compare looks for the bit the field has when
   it is nonzero. A signed one-bit field then holds -1, so the test is
   written in every form that reaches it: against 0 of both signednesses,
   with the field converted to unsigned, ordered against 0u and 1ULL. Each
   field of every one-bit kind and both values, the other field equal to
   its constant or not. */
#include <stdio.h>

struct S {
  short s : 1; unsigned u : 14; signed char c : 1; unsigned char d : 1; int i : 1; unsigned w : 1;
  long long l : 1;
};
static struct S g;
static volatile int vals[2] = { 0, -1 };
static volatile unsigned other[2] = { 16383, 5 };
static unsigned long long hash = 14695981039346656037ULL;
static void mix(int b) { hash = (hash ^ (unsigned)b) * 1099511628211ULL; }
static void (*put)(int) = mix;

#define FORMS(F)                                                        \
  put((g.u == 16383 && 0u < g.F) ? 1 : 0);                              \
  put((16383ULL == g.u) && (0u < g.F));                                 \
  put((g.u == 16383 && g.F != 0) ? 1 : 0);                              \
  put((g.u == 16383 && 0u != g.F) ? 1 : 0);                             \
  put((g.u == 16383 && (unsigned)g.F != 0) ? 1 : 0);                    \
  put((g.u == 16383 && g.F > 0u) ? 1 : 0);                              \
  put((g.u == 16383 && !(1ULL > g.F)) ? 1 : 0);                         \
  put((g.u != 16383 || 1ULL > g.F) ? 1 : 0);                            \
  put((g.u != 16383 || g.F == 0) ? 1 : 0);                              \
  put((g.u != 16383 || (unsigned)g.F == 0u) ? 1 : 0);                   \
  put((g.F != 0 && g.u == 16383) ? 1 : 0);                              \
  put((g.F == 0 || g.u != 16383) ? 1 : 0);                              \
  if ((1ULL > g.F) || (g.u != 5)) put(1); else put(-1);                 \
  if ((0u < g.F) && (g.u == 5)) put(1); else put(-1);

static void run(int v, unsigned o) {
  g.s = g.c = g.d = g.i = g.w = g.l = v;
  g.u = o;
  FORMS(s) FORMS(c) FORMS(d) FORMS(i) FORMS(w) FORMS(l)
}

int main(void) {
  int i, j;
  for (i = 0; i < 2; i++)
    for (j = 0; j < 2; j++) {
      hash = 14695981039346656037ULL;
      run(vals[i], other[j]);
      printf("%d %u %08x%08x\n", vals[i], other[j], (unsigned)(hash >> 32), (unsigned)hash);
    }
  return 0;
}
