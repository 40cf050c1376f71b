// tarvek also: -O
// tarvek also: -O2 -fno-force-mem
// tarvek also: -O3 -fno-force-mem -fomit-frame-pointer
// Elements of local arrays at variable indexes as divisors, shift counts
// and factors: plain arrays, array members of local objects reached by
// inline member functions and operator[], references to elements, and a
// template over the element type.
#include <stdio.h>

static volatile int vi[] = {0, 1, 2, 3};
static volatile int vx[] = {1000003, -777777, 2147483647, -2147483647, 96, -1, 0, 12345};
static volatile int vd[] = {7, -3, 1, 250, -1000, 13, 2, -2};
static unsigned long sum;

static void mix(long long v) { sum = sum * 31u + (unsigned long)v + (unsigned long)(v >> 32); }

template <class T, int N> struct vec {
  T e[N];
  T &operator[](int i) { return e[i]; }
  T quotient(int i, T x) const { return x / e[i]; }
  T remainder(int i, T x) const { return x % e[i]; }
};

template <class T> static void divisors(int i, int j, T x, T d) {
  vec<T, 4> v;
  T a[3][4];
  v[i] = d;
  a[i][j] = d;
  T &r = a[i][j];
  mix(x / v[i]);
  mix(x % v[i]);
  mix(v.quotient(i, x) + v.remainder(i, x));
  mix(x / r + x % r);
  T q = x;
  q /= v.e[i];
  q %= a[i][j] + (T)(d > 0 ? 1 : -1);
  mix(q);
  v[i + 1] = x;
  v[i + 1] /= v[i];
  mix(v[i + 1]);
}

struct counter {
  int shift[4];
  unsigned factor[4];
  int apply(int i, int x) { return (x & 1023) << shift[i]; }
  unsigned scale(int i, unsigned x) { return x * factor[i] + x / factor[i]; }
};

int main() {
  for (int n = 0; n < 8; n++) {
    int i = vi[n % 4] % 3, j = vi[(n + 1) % 4], x = vx[n], d = vd[n];
    divisors(i, j, x, d);
    divisors(i, j, (unsigned)x, (unsigned)d);
    divisors(i, j, (long long)x * 4099, (long long)d);
    divisors(i, j, (short)x, (short)d);
    divisors(i, j, (unsigned char)x, (unsigned char)d);
    counter c;
    c.shift[i] = j + 2;
    c.factor[j] = (unsigned)d | 1u;
    mix(c.apply(i, x));
    mix(c.scale(j, (unsigned)x));
    printf("%d %lu\n", n, sum);
  }
  return 0;
}
