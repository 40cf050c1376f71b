/* A division or product done signed and seen unsigned (a conversion that changes
   only the signedness) is not merged with an unsigned division after it. */
int printf(const char *, ...);
volatile int gi = -2; volatile long long gl = -2;
int main(void) {
  int i = gi; long long l = gl;
  /* i / 64 and i / -64 are 0 (signed division), so these quotients are 0: expected 0 0 0 0 */
  printf("%u %u %u %llu\n", (i / 64) / 31u, (i / -64) / 31u, ((unsigned)(i / -64)) / 31u,
         (l / -64LL) / 31ULL);
  /* (unsigned)(i * 64) is 0xffffff80: expected 134217724 2147483644 */
  printf("%u %u\n", (i * 64) / 32u, (i * 4) / 2u);
  return 0;
}
