/* Two steps by constants of a long long value that cse merges: a double-word
   constant stands sign-extended, so a sum, difference or product of two is
   one constant only when it fits a word (0x7fffffff + 1 is no -2^31 there). */
int printf(const char *, ...);
volatile long long gl[] = {0x7fffffff, -1, 3, -0x80000000LL};
volatile int gi = 100;
int main(void) {
  int i;
  for (i = 0; i < 4; i++) {
    long long l = gl[i];
    long long a = l + 0x7fffffff, b = a + 1;
    long long c = l * 65536, d = c * 65536;
    long long e = l - (-2147483647 - 1), f = e - 1;
    long long g = l * -65536, h = g * 32768;
    printf("%lld %lld %lld %lld\n", b, d, f, h);
  }
  {
    int x = gi;
    int y = x - 5, z = y - 3;
    printf("%d %d\n", y, z);
  }
  return 0;
}
