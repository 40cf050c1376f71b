/* A char or short result of an addition, subtraction, multiplication or
   negation that wraps, extended again to int (straight-line, through a
   parameter, and as a loop counter that unrolling steps by several at
   once): the extension must see the wrapped narrow value, never the wide
   sum. Every value is checked against the same arithmetic done in int and
   wrapped by hand. */
#include <stdio.h>
/* Runs narrow arithmetic at the edges of its type and compares each result with a value worked out
   in int. Small noinline functions wrap a value into a narrow local and then use it in a wider
   expression; main feeds them the volatile tables and computes the expected value with the SX and
   ZX macros. Loops with narrow counters follow, accumulating in sink. Mismatches are counted in
   fails, which decides the exit status. Until the loops begin sink is 0, so adding it changes no
   result. */
volatile int sink;
volatile signed char vsc[] = {127, -128, 126, -127, 0, 1, -1, 64, -64};
volatile unsigned char vuc[] = {255, 0, 254, 1, 128, 127};
volatile short vss[] = {32767, -32768, 32766, -32767, 0, -1};
volatile unsigned short vus[] = {65535, 0, 65534, 1, 32768};
/* Filled so that tab[k] == k, which makes a loaded element reveal the index that was used. */
int tab[1024];
static int fails;
/* Sign extension done in int: 128 becomes 0x80, the xor gives 0, and subtracting 0x80 gives -128;
   127 becomes 0xff and comes back as 127. */
#define SX8(x) ((((x) & 0xff) ^ 0x80) - 0x80)
#define ZX8(x) ((x) & 0xff)
#define SX16(x) ((((x) & 0xffff) ^ 0x8000) - 0x8000)
#define ZX16(x) ((x) & 0xffff)
/* Each argument is evaluated once, so a call or a volatile read in it happens once. Both are
   converted to int before they are compared. */
#define CHECK(got, want)                                            \
  do {                                                              \
    int g_ = (got), w_ = (want);                                    \
    if (g_ != w_) {                                                 \
      fails++;                                                      \
      printf("line %d: %d, expected %d\n", __LINE__, g_, w_);       \
    }                                                               \
  } while (0)

/* The sum is formed in int and wraps only when stored in d: for 127, d is -128 and the result is
   -123, where the wide sum would give 133. */
static int __attribute__((noinline)) sc_add(signed char c) { signed char d = c + 1; return d + 5; }
static int __attribute__((noinline)) sc_sub(signed char c) { signed char d = c - 1; return d * 3; }
static int __attribute__((noinline)) sc_mul(signed char c) { signed char d = c * 3; return d - 7; }
static int __attribute__((noinline)) sc_neg(signed char c) { signed char d = -c; return d + 2; }
/* The bias of 512 keeps a negative d inside tab: 127 + 2 wraps to -127 and reads element 385. */
static int __attribute__((noinline)) sc_idx(signed char c) { signed char d = c + 2; return tab[d + 512]; }
static int __attribute__((noinline)) uc_add(unsigned char c) { unsigned char d = c + 1; return d + 5; }
static int __attribute__((noinline)) uc_sub(unsigned char c) { unsigned char d = c - 1; return d * 3; }
static int __attribute__((noinline)) uc_mul(unsigned char c) { unsigned char d = c * 3; return d - 7; }
static int __attribute__((noinline)) uc_neg(unsigned char c) { unsigned char d = -c; return d + 2; }
static int __attribute__((noinline)) ss_add(short c) { short d = c + 1; return d + 5; }
static int __attribute__((noinline)) ss_sub(short c) { short d = c - 3; return d * 3; }
static int __attribute__((noinline)) ss_mul(short c) { short d = c * 3; return d - 7; }
static int __attribute__((noinline)) ss_neg(short c) { short d = -c; return d + 2; }
static int __attribute__((noinline)) us_add(unsigned short c) { unsigned short d = c + 1; return d + 5; }
static int __attribute__((noinline)) us_neg(unsigned short c) { unsigned short d = -c; return d + 2; }
/* For 127 this is true, since d is -128; comparing the unwrapped 128 would make it false. */
static int __attribute__((noinline)) sc_lt(signed char c) { signed char d = c + 1; return d < 0; }
static int __attribute__((noinline)) sc_shr(signed char c) { signed char d = c + 1; return d >> 2; }
static int __attribute__((noinline)) sc_div(signed char c) { signed char d = c - 1; return d / 4; }
static int __attribute__((noinline)) sc_mulx(signed char c) { signed char d = c + 1; return d * 12 + 3; }
/* The difference is 1 except at 127, where d is -128 and the result is -255, so it can't be
   reduced to a constant. */
static int __attribute__((noinline)) sc_sub2(signed char c) { signed char d = c + 1; return d - c; }
/* The shift brings d into -512 to 511, so the biased index spans exactly the 1024 elements of tab. */
static int __attribute__((noinline)) ss_idx(short c) { short d = c + 1; return tab[(d >> 6) + 512]; }
static int __attribute__((noinline)) uc_lt(unsigned char c) { unsigned char d = c + 1; return d < 10; }
static int __attribute__((noinline)) uc_shr(unsigned char c) { unsigned char d = c + 1; return d >> 2; }
static unsigned __attribute__((noinline)) sc_add_u(signed char c) { signed char d = c + 1; return (unsigned)d + 5; }
static long long __attribute__((noinline)) sc_add_ll(signed char c) { signed char d = c + 1; return d + 5LL; }
static int __attribute__((noinline)) sc_add_mul(signed char c) { signed char d = c + 1; return (d - 3) * 2; }
static int __attribute__((noinline)) sc_add100(signed char c) { signed char d = c + 100; return d * 4 + 1; }
static int __attribute__((noinline)) sc_sub100(signed char c) { signed char d = c - 100; return d - 1; }
static int __attribute__((noinline)) sc_add_twice(signed char c) { signed char d = (c + 1) * 2; return d + 1; }
static int __attribute__((noinline)) sc_ptr(signed char c, int *p) { signed char d = c + 1; return p[d + 200]; }
static int __attribute__((noinline)) ss_add_mul(short c) { short d = c + 7; return (d + 3) * 2; }
static int __attribute__((noinline)) ss_mul_add(short c) { short d = c * 2 + 1; return d + 1; }
static int __attribute__((noinline)) us_mul(unsigned short c) { unsigned short d = c + 1; return d * 12 + 3; }

int main(void)
{
  int i, s;
  signed char v;
  unsigned char u;
  short w;
  /* Must come before the checks that index tab, whose expected values are the indices themselves. */
  for (i = 0; i < 1024; i++) tab[i] = i;
  for (i = 0; i < 9; i++) {
    int c = vsc[i];
    CHECK(sc_add(c), SX8(c + 1) + 5);
    CHECK(sc_sub(c), SX8(c - 1) * 3);
    CHECK(sc_mul(c), SX8(c * 3) - 7);
    CHECK(sc_neg(c), SX8(-c) + 2);
    CHECK(sc_idx(c), SX8(c + 2) + 512);
    CHECK(sc_lt(c), SX8(c + 1) < 0);
    CHECK(sc_shr(c), SX8(c + 1) >> 2);
    CHECK(sc_div(c), SX8(c - 1) / 4);
    CHECK(sc_mulx(c), SX8(c + 1) * 12 + 3);
    CHECK(sc_sub2(c), SX8(c + 1) - c);
    CHECK(sc_add_u(c), (unsigned)SX8(c + 1) + 5);
    /* Compared as long long before CHECK sees it, because CHECK would cut both sides to int. */
    CHECK(sc_add_ll(c) == SX8(c + 1) + 5LL, 1);
    CHECK(sc_add_mul(c), (SX8(c + 1) - 3) * 2);
    CHECK(sc_add100(c), SX8(c + 100) * 4 + 1);
    CHECK(sc_sub100(c), SX8(c - 100) - 1);
    CHECK(sc_add_twice(c), SX8((c + 1) * 2) + 1);
    CHECK(sc_ptr(c, tab), SX8(c + 1) + 200);
    { signed char d = vsc[i]; d += 1; CHECK(d + 5 + sink, SX8(c + 1) + 5); }
    { signed char d = vsc[i]; d += 1; CHECK(d * 4 + sink, SX8(c + 1) * 4); }
    { signed char d = vsc[i]; d = -d; CHECK(d * 4 + sink, SX8(-c) * 4); }
    { signed char d = vsc[i]; d *= 5; CHECK(d + 1 + sink, SX8(c * 5) + 1); }
  }
  for (i = 0; i < 6; i++) {
    int c = vuc[i];
    CHECK(uc_add(c), ZX8(c + 1) + 5);
    /* For 0 the wrapped value is 255, so 765 is expected rather than -3. */
    CHECK(uc_sub(c), ZX8(c - 1) * 3);
    CHECK(uc_mul(c), ZX8(c * 3) - 7);
    CHECK(uc_neg(c), ZX8(-c) + 2);
    CHECK(uc_lt(c), ZX8(c + 1) < 10);
    CHECK(uc_shr(c), ZX8(c + 1) >> 2);
    { unsigned char d = vuc[i]; d += 1; CHECK(d * 4 + sink, ZX8(c + 1) * 4); }
  }
  for (i = 0; i < 6; i++) {
    int c = vss[i];
    CHECK(ss_add(c), SX16(c + 1) + 5);
    CHECK(ss_sub(c), SX16(c - 3) * 3);
    CHECK(ss_mul(c), SX16(c * 3) - 7);
    CHECK(ss_neg(c), SX16(-c) + 2);
    CHECK(ss_idx(c), (SX16(c + 1) >> 6) + 512);
    CHECK(ss_add_mul(c), (SX16(c + 7) + 3) * 2);
    CHECK(ss_mul_add(c), SX16(c * 2 + 1) + 1);
    { short d = vss[i]; d -= 2; CHECK(d + 9 + sink, SX16(c - 2) + 9); }
    { short d = vss[i]; d += 1; CHECK(d * 4 + sink, SX16(c + 1) * 4); }
  }
  for (i = 0; i < 5; i++) {
    int c = vus[i];
    CHECK(us_add(c), ZX16(c + 1) + 5);
    CHECK(us_neg(c), ZX16(-c) + 2);
    CHECK(us_mul(c), ZX16(c + 1) * 12 + 3);
  }
  /* Loops whose counter wraps; unrolled, the copies add 1, 2 and 3 to the
     counter of the first. */
  sink = 0; for (v = 15; v != 17; v += -1) sink += v; CHECK(sink, -161);
  /* Here i is an int that never wraps; only SX8(i) does. It runs from -20 to 234, where SX8 gives
     -22, after 254 steps. */
  s = 0; for (i = -20; SX8(i) != -22; i++) s += SX8(i);
  sink = 0; for (v = -20; v != -22; v += 1) sink += v; CHECK(sink, s);
  /* Steps of 2 from an odd start stay odd across the wrap (127 goes to -127), so the counter does
     land on 1 and the != test ends the loop. */
  sink = 0; for (v = 3; v != 1; v += 2) sink += v * 3;
  s = 0; for (i = 3; SX8(i) != 1; i += 2) s += SX8(i) * 3; CHECK(sink, s);
  sink = 0; for (u = 250; u != 3; u++) sink += u; CHECK(sink, 250+251+252+253+254+255+0+1+2);
  sink = 0; for (w = 32760; w != -32760; w++) sink += w;
  s = 0; for (i = 32760; SX16(i) != -32760; i++) s += SX16(i); CHECK(sink, s);
  /* The counter goes round twice: the first lap passes from -121 to -118 and misses -120, which is
     reached after 176 steps (528 = 2 * 256 + 16). */
  sink = 0; for (v = 120; v != -120; v += 3) sink += tab[v + 512];
  s = 0; for (i = 120; SX8(i) != -120; i += 3) s += SX8(i) + 512; CHECK(sink, s);
  /* Wraps downwards, from -32768 to 32767, and stops after 16 steps. */
  sink = 0; for (w = -32760; w != 32760; w--) sink += w * 3;
  s = 0; for (i = -32760; SX16(i) != 32760; i--) s += SX16(i) * 3; CHECK(sink, s);
  /* Even values from -128 to 126 give indices 172 to 426, all inside tab. */
  sink = 0; for (v = 100; v != 98; v += 2) sink += tab[v + 300];
  s = 0; for (i = 100; SX8(i) != 98; i += 2) s += SX8(i) + 300; CHECK(sink, s);
  printf("%d\n", fails);
  return fails != 0;
}
