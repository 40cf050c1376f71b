/* Rotates written as pairs of shifts, by constants and by a variable, in
   unsigned, unsigned short and unsigned long long (a word swap for 32). */
#include <stdio.h>
static volatile unsigned v[] = {0u, 1u, 0x80000001u, 0x12345678u, 0xffffffffu};
static volatile unsigned long long w[] = {0ull, 1ull, 0x8000000000000001ull, 0x123456789abcdef0ull};
static volatile int n = 5;
int main(void) {
  int i;
  for (i = 0; i < 5; i++) {
    unsigned u = v[i];
    printf("%u %u %u %u\n", (u << 3) | (u >> 29), (u >> 7) | (u << 25), (u << n) | (u >> (32 - n)), (unsigned short)(((unsigned short)u << 4) | ((unsigned short)u >> 12)));
  }
  for (i = 0; i < 4; i++) {
    unsigned long long x = w[i];
    printf("%llu %llu %llu\n", (x << 32) | (x >> 32), (x << 8) | (x >> 56), (x >> 40) | (x << 24));
  }
  return 0;
}
