/* An unsigned product wraps, so a remainder or quotient of it by a divisor of the
   multiplier is not folded to a constant or to one product. */
int printf(const char *, ...);
volatile unsigned vx = 2423225554u;
int main(void) {
  unsigned x = vx;
  printf("%u %u\n", (56292u * x) % 6u, (56292u * x) / 6u);   /* 4 8594134 */
  return 0;
}
