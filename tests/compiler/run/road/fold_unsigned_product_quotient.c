/* Unsigned products that wrap, divided or reduced by constants that divide the
   multiplier or are multiples of it: no scaled division, no remainder of a multiple. */
int printf(const char *, ...);
volatile unsigned gx = 0x10000000u; volatile unsigned gy = 2;
volatile unsigned long long gz = 0x1000000000000000ULL;
int main(void) {
  unsigned x = gx, y = gy; unsigned long long z = gz;
  /* unsigned arithmetic wraps: x * 16 is 0 and y * 0xffffffff is 0xfffffffe:
     expected 0 0 65534 0 */
  printf("%u %u %u %llu\n", (x * 16) / 32u, (x * 32u) / 16u, (y * 0xffffffffu) % 0xffffu, (z * 16) / 32ULL);
  return 0;
}
