/* ((x * C1) + C2) / C3 with C3 dividing C1 (or C1 dividing C3) is a sum of
   quotients only when C2 is a multiple of the smaller of C1 and C3 (for a
   negative dividend, C's truncation of the rest differs) and when the sum
   and the product are done in the signed type: an unsigned sum seen signed
   wraps. */
int printf(const char *, ...);
volatile int gv[] = {-3, -1, 0, 1, 5, 536870910};
volatile int gw[] = {-3, -1, 0, 1, 5, 536870909};
volatile long long gl[] = {-3, -1, 0, 1, 5, 536870910};
int main(void) {
  int i;
  for (i = 0; i < 6; i++) {
    int x = gw[i], w = gv[i];
    long long l = gl[i];
    printf("%d %d %d %d %d %d\n", (x * 4 + 1) / 2, (x * 4 + 3) / 4, (x * 2 + 1) / 4, (x * 6 - 5) / 3,
           (x * 4 + 8) / 2, (x * 2 + 4) / 8);
    printf("%d %d\n", (int)((unsigned)(w * 4) + 8u) / 4, (int)((unsigned)(w * 4) - 8u) / 2);
    printf("%lld %lld %lld\n", (l * 4 + 1) / 2, (l * 16 + 7) / 8, (l * 8 + 16) / 4);
  }
  return 0;
}
