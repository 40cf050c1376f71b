/* morvin: -O -fno-force-mem -funroll-loops */
/* Loops whose bound is a member read through a pointer that lives in the
   frame, unrolled with the bound left in memory: the copies before the
   loop that pick the remainder's entry compare with the same member. The
   exit test kept reading through the register that held the pointer
   there, which the unrolled body had loaded with another pointer: wrong
   trip counts (sum), a run past the array (maxima) and an index register
   reused (bands). */
#include <stdio.h>

struct S { int a[64]; int lo, hi; };
int g[64];

int sum(struct S *s, int *p) {
  int i, acc = 0;
  for (i = s->lo; i < s->hi; i++)
    acc += (s->a[i] + p[i]) & s->a[i];
  return acc;
}

struct gr { int sf[39]; int len, div, max, comp; };
int tab[16];

int maxima(struct gr *gp) {
  int k = 0, i = 0, m1 = 0, m2 = 0;
  int *sf = gp->sf;
  for (; i < gp->div; i++)
    if (m1 < sf[i])
      m1 = sf[i];
  for (; i < gp->max; i++)
    if (sf[i])
      m2 = k = 0;
  for (; k < 16; k++)
    if (m1 && m2 > tab[k]) {
      gp->len = tab[k];
      gp->comp = k;
    }
  return gp->len;
}

static const int bands[9] = { 0, 2, 4, 7, 11, 16, 22, 29, 37 };
struct c { float r, i; };
struct c out[80];
float ton[40], noi[40];
float res[8];

float run(int N, float *tonality, float *noisiness) {
  int b, i;
  float tot = 0, loud = 0;
  for (b = 0; b < 8; b++) {
    float E = 0, tE = 0, nE = 0;
    for (i = bands[b]; i < bands[b + 1]; i++) {
      float binE = out[i].r * out[i].r + out[N - i].r * out[N - i].r + out[i].i * out[i].i +
                   out[N - i].i * out[N - i].i;
      E += binE;
      tE += binE * tonality[i];
      nE += binE * 2.f * (.5f - noisiness[i]);
    }
    res[b] = E + tE + nE;
    tot += E;
    loud += tE - nE;
  }
  return tot + loud;
}

int main(void) {
  static struct S s;
  static struct gr gs;
  int i, lo, hi;
  float r;
  for (i = 0; i < 64; i++) { s.a[i] = i * 18 % 23; g[i] = i * 5 % 7; }
  /* Every remainder of the unrolled copies, none run and many. */
  for (lo = 5; lo < 9; lo++)
    for (hi = lo - 1; hi < lo + 6; hi++) {
      s.lo = lo; s.hi = hi;
      printf("%d ", sum(&s, g));
    }
  s.lo = 5; s.hi = 26;
  printf("%d\n", sum(&s, g));
  for (i = 0; i < 39; i++) gs.sf[i] = i % 5;
  gs.div = 11; gs.max = 21;
  i = maxima(&gs);
  printf("%d %d %d\n", i, gs.len, gs.comp);
  for (i = 0; i < 80; i++) { out[i].r = (float)(i % 5); out[i].i = (float)(i % 3); }
  for (i = 0; i < 40; i++) { ton[i] = (float)(i % 4) * .25f; noi[i] = (float)(i % 2) * .5f; }
  r = run(79, ton, noi);
  for (i = 0; i < 8; i++) printf("%d ", (int)res[i]);
  printf("%d\n", (int)r);
  return 0;
}
