/* Many long long values live at once, with multiplies, shifts and
   divisions, more than the registers can hold. */
#include <stdio.h>
static volatile long long seed = 123456789LL;
long long mix(long long a, long long b, long long c, long long d) {
  long long e = a * b + c, f = (d << 7) ^ a, g = c - d * 3, h = (a >> 3) + (b << 2);
  long long i = e * f - g, j = h / (a | 1), k = (e ^ g) % 1000003, l = f + g + h;
  return e + f + g + h + i + j + k + l + ((e * h) >> 5) - (f & g) + (k | l);
}
int main(void) {
  long long a = seed, b = seed * 7, c = -seed, d = seed >> 2;
  long long r = mix(a, b, c, d);
  unsigned long long u = (unsigned long long)r * 0x9e3779b97f4a7c15ULL;
  printf("%d %d %d\n", (int)(r & 0xffff), (int)(u >> 48), (int)(r % 9973));
  return 0;
}
