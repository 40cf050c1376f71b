/* The remainder of a multiple plus a constant is that constant's remainder only
   for a dividend that cannot be negative (C truncates). */
int printf(const char *, ...);
volatile int gi = -1;
int main(void) {
  int x = gi;
  /* x * 16 + 3 is -13, and -13 % 8 is -5 (C truncates): expected -5 -5 -13 */
  printf("%d %d %d\n", (x * 16 + 3) % 8, (x * 16 - (-3)) % 8, (x * 16 + 3) / 1);
  return 0;
}
