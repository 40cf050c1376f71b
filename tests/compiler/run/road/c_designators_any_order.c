/* Initialisers whose designators come in any order: arrays and structures
   filled backwards, with gaps, runs of positional elements after a
   designator, members that are aggregates given ahead of their place (a
   brace group must not pad before the members ahead of it are written),
   zero-sized members, static and automatic objects.  Also equal strings in
   one initialiser sharing storage or not, and an old-style definition with
   many parameters declared in another order. */
#include <stdio.h>
#include <string.h>

/* Each macro lists its indices downwards, and the arrays that use R16 name their blocks downwards
   too, so the initialiser runs from element 47 to element 0 and each element holds its own index. */
#define R4(b) [b + 3] = b + 3, [b + 2] = b + 2, [b + 1] = b + 1, [b] = b
#define R16(b) R4(b + 12), R4(b + 8), R4(b + 4), R4(b)
static int backwards[48] = {R16(32), R16(16), R16(0)};
static int gaps[40] = {[39] = 39, [20] = 20, [7] = 7, [30] = 30, [0] = 0, [8] = 8};
/* The unlabelled 11 and 12 carry on from [10] into elements 11 and 12; the range designators store
   one value in each element they span, and the rest stay zero. */
static int ranges[30] = {[20 ... 24] = 5, [3 ... 5] = 3, [10] = 10, 11, 12};
static short later[8] = {[5] = 5, [2] = 2, 3, [0] = 1};

struct inner { int p, q[2]; };
struct outer {
  char c;
  struct inner in;
  /* It takes no storage, so after has the same offset; an initialiser for z must write no bytes. */
  int z[0];
  int after;
  struct inner last[2];
  short s;
};
static struct outer o1 = {.last = {{1, {2, 3}}, {4, {5, 6}}}, .in = {7, {8, 9}}, .c = 'x'};
/* Naming only q inside the braces leaves in.p zero. */
static struct outer o2 = {.s = 10, .after = 11, .in = {.q = {12, 13}}, .c = 'y'};
static struct outer o3 = {.z = {}, .c = 'z'};
static struct outer o4 = {.after = 20, .z = {}, .in = {21}};
/* Order is reversed at two levels: last[1] comes before last[0], and last[0] sets only q[1], so
   its p and q[0] are zero. */
static struct outer o5 = {.last = {[1] = {30, {31, 32}}, [0] = {.q = {[1] = 34}}}, .s = 33, .c = 'w'};

struct many { int m0, m1, m2, m3, m4, m5, m6, m7, m8, m9; };
static struct many mb = {.m9 = 9, .m8 = 8, .m7 = 7, .m6 = 6, .m5 = 5, .m4 = 4, .m3 = 3, .m2 = 2,
                         .m1 = 1, .m0 = 0};
static struct many mg = {.m7 = 7, .m2 = 2, .m9 = 9, .m0 = 10};
/* The bare 2 goes to m2 and the bare 7 to m7, each following the designator before it; m3, m5, m8
   and m9 stay zero. */
static struct many mt = {.m4 = 4, .m1 = 1, 2, .m6 = 6, 7, .m0 = 100};

/* The zero-width field makes c start in a new int unit instead of sharing the one that holds a and
   b. */
struct bits { unsigned a : 3, b : 5; int : 0; unsigned c : 4; int d; };
static struct bits bs = {.d = 4, .c = 3, .b = 2, .a = 1};

static const char *strs[] = {"same", "other", "same", "", "other", "same\0x", ""};

static int sum_array(const int *a, int n) {
  int s = 0, i;
  /* Multiplying before each addition makes the result depend on position: {1, 2} gives 33 and {2,
     1} gives 63, so swapped elements show up. */
  for (i = 0; i < n; i++) s = s * 31 + a[i];
  return s;
}

static void show_outer(const char *name, const struct outer *o) {
  printf("%s: %d %d %d %d %d %d %d %d %d %d %d %d %d\n", name, o->c, o->in.p, o->in.q[0], o->in.q[1],
         o->after, o->last[0].p, o->last[0].q[0], o->last[0].q[1], o->last[1].p, o->last[1].q[0],
         o->last[1].q[1], o->s, (int)sizeof *o);
}

static void show_many(const char *name, const struct many *m) {
  printf("%s: %d %d %d %d %d %d %d %d %d %d\n", name, m->m0, m->m1, m->m2, m->m3, m->m4, m->m5, m->m6,
         m->m7, m->m8, m->m9);
}

/* Arguments bind in the order of this name list, not of the declarations below it; a7 is not
   declared there and is therefore int. */
int old_style(a9, a3, a0, a7, a1, a8, a2, a6, a4, a5)
    char a0; short a1; int a2; long a3; double a4; unsigned a5; int a6; float a8; unsigned char a9;
{
  return a0 + a1 * 2 + a2 * 3 + (int)a3 * 4 + (int)a4 * 5 + (int)a5 * 6 + a6 * 7 + a7 * 8 +
         (int)a8 * 9 + a9 * 10;
}

int main(void) {
  /* Automatic copies of the static initialisers, so the elements and members left out must be
     zeroed at run time. */
  int lb[48] = {R16(32), R16(16), R16(0)};
  int lg[40] = {[39] = 39, [20] = 20, [7] = 7, [30] = 30, [0] = 0, [8] = 8};
  struct outer l1 = {.last = {{1, {2, 3}}, {4, {5, 6}}}, .in = {7, {8, 9}}, .c = 'x'};
  struct outer l4 = {.after = 20, .z = {}, .in = {21}};
  struct many lm = {.m9 = 9, .m8 = 8, .m3 = 3, .m1 = 1, .m0 = 0};
  unsigned i;

  printf("backwards %d %d %d\n", backwards[0], backwards[47], sum_array(backwards, 48));
  printf("gaps %d\n", sum_array(gaps, 40));
  printf("ranges %d\n", sum_array(ranges, 30));
  printf("later %d %d %d %d %d\n", later[0], later[2], later[3], later[5], later[7]);
  show_outer("o1", &o1);
  show_outer("o2", &o2);
  show_outer("o3", &o3);
  show_outer("o4", &o4);
  show_outer("o5", &o5);
  show_many("mb", &mb);
  show_many("mg", &mg);
  show_many("mt", &mt);
  printf("bits %u %u %u %d\n", bs.a, bs.b, bs.c, bs.d);

  printf("local %d %d\n", sum_array(lb, 48), sum_array(lg, 40));
  show_outer("l1", &l1);
  show_outer("l4", &l4);
  show_many("lm", &lm);

  for (i = 0; i < sizeof strs / sizeof *strs; i++)
    printf("%u %s %d\n", i, strs[i], (int)strlen(strs[i]));
  /* Here a9 is 10, a3 is 3, a0 is 1 and a8 is 8.5, which the cast cuts to 8; the weighted sum is
     346. */
  printf("old %d\n", old_style(10, 3, 1, 7, 2, 8.5f, 3, 6, 4.5, 5u));
  return 0;
}
