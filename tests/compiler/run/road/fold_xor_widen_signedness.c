/* ~~x of a conversion that changes only the signedness keeps the unsigned type,
   so the value widened after it is zero-extended. */
int printf(const char *, ...);
volatile long gl = -1;
int main(void) {
  long v = gl;
  /* (unsigned long)v ^ 0xffffffffu is 0; widened to long long and xored: expected 4294967295 4294967295 */
  printf("%lld %lld\n", (((unsigned long)v) ^ 0xffffffffu) ^ 4294967295LL,
         (long long)(((unsigned long)v) ^ 0xffffffffu) + 4294967295LL);
  return 0;
}
