/* 64-bit rotates stored back into their own operand: a parameter, a local
   through a pointer, and two pointers to one object. The word-by-word
   rotate must read both input words before it writes either. */
#include <stdio.h>
typedef unsigned long long u64;
static u64 rotl31(u64 a) { a = (a << 31) | (a >> 33); return a; }
static u64 rotr31(u64 a) { a = (a >> 31) | (a << 33); return a; }
static u64 rotr40(u64 a) { a = (a >> 40) | (a << 24); return a; }
static u64 swap_words(u64 a) { a = (a >> 32) | (a << 32); return a; }
static void rotl31_at(u64 *p) { *p = (*p << 31) | (*p >> 33); }
static void rotl13_from(u64 *p, u64 *q) { *p = (*q << 13) | (*q >> 51); }
static void swap_from(u64 *p, u64 *q) { *p = (*q << 32) | (*q >> 32); }
int main(void) {
  u64 x = 0x0123456789abcdefULL, y = x, z = x, w = x;
  rotl31_at(&y);
  rotl13_from(&z, &z);
  swap_from(&w, &w);
  printf("%016llx %016llx %016llx %016llx\n", rotl31(x), rotr31(x), rotr40(x), swap_words(x));
  printf("%016llx %016llx %016llx\n", y, z, w);
  return rotl31(x) != 0xc4d5e6f78091a2b3ULL;
}
