/* A long long product by -2^31 is no shift by 31 (a double-word constant stands
   sign-extended), and (s << 31) * 2 has no coefficient of one word. */
int printf(const char *, ...);
volatile long long gl = -1001; volatile long long g7 = 7;
int main(void) {
  long long l = gl, s = g7;
  /* l * INT_MIN is 2149631131648 (no overflow), s << 31 is 15032385536:
     expected 4299262263296 17197049053184 30064771072 2002 131203072 */
  printf("%lld %lld %lld %lld %lld\n", (l * (-2147483647-1)) << 1, (l * (-2147483647-1)) << 3,
         (s << 31) * 2, (l * -1) << 1, (l * -65536) << 1);
  return 0;
}
