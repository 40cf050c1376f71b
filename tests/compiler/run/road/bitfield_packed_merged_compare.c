/* Compares of several fields of a packed structure joined by && and ||,
   which folding merges into one masked test of the bytes that hold them:
   the test reads only bytes of the object, through an operand of its own
   size (a byte, a word), never a register that holds only one of the
   bytes, whether or not that byte was loaded before. Fields that straddle
   bytes, at the end of a three-byte object and of an array of them. */
#include <stdio.h>

struct S { unsigned f0 : 8; signed char f1 : 1; short f2 : 15; } __attribute__((packed));
struct T { signed char f4 : 1; };
struct U { unsigned char a : 3; unsigned b : 12; unsigned c : 9; } __attribute__((packed));
struct V { unsigned char k; unsigned short m : 5; unsigned short n : 11; } __attribute__((packed));

struct S g = { 184, -1, -1 };
struct T t = { -1 };
struct U u[3] = { { 1, 0xfff, 0 }, { 0, 0, 0x1ff }, { 7, 0x800, 0x100 } };
struct V v = { 9, 31, 1024 };
static volatile int zero;

/* With a load of the byte the merged test starts in just before it. */
static int with_load(void) {
  printf("%lld\n", (long long)(t.f4 *= 3ULL));
  return (g.f1 && (65535u == g.f0 || ((g.f1 & 0x100u) != 256 && (g.f2 & 32767u) != 0))) ? 1 : 0;
}

static int without_load(void) {
  return (g.f1 && (65535u == g.f0 || ((g.f1 & 0x100u) != 256 && (g.f2 & 32767u) != 0))) ? 1 : 0;
}

static int fields_of(struct U *p) {
  return ((p->b & 0x7feu) != 0 || (p->c & 0x1ffu) != 0) + 2 * ((p->a & 4u) == 4 && (p->b & 0x800u) == 0x800) +
         4 * (p->a == 1 && p->b == 0xfff && p->c == 0);
}

int main(void) {
  int i;
  printf("%d %d\n", with_load(), without_load());
  g.f2 = 0;
  printf("%d %d\n", with_load(), without_load());
  g.f2 = 2;
  printf("%d %d\n", with_load(), without_load());
  for (i = 0; i < 3; i++) printf("%d\n", fields_of(&u[i + zero]));
  printf("%d %d %d\n", (v.m & 0x1eu) != 0 && (v.n & 0x7feu) == 0x400, v.m == 31 && v.n == 1024,
         (v.n & 0x7ffu) != 1024 || (v.m & 0x100u) != 0);
  u[2].c = 0;
  printf("%d %d\n", (u[2].b & 0xffeu) != 0 && (u[2].c & 0x1feu) == 0, (u[2].c & 0x100u) != 256 && u[2].a == 7);
  return 0;
}
