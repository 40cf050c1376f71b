/* Elements of local arrays, chosen by a variable index, as direct operands
   of insns: divisors of / % /= %= (the divide and remainder insn names its
   divisor in both of its sets), shift counts, factors, compared values,
   values converted to floating point, asm memory operands. The arrays are
   plain, two-dimensional, inside local structures, parameters passed by
   value, and reached through an inlined function's pointer, with elements
   of char, short, int and long long, signed and unsigned. The address of a
   parameter is a dividend and a divisor too. */
#include <stdio.h>

static volatile int vi[] = {0, 1, 2, 3};
static volatile int vx[] = {1000003, -777777, 2147483647, -2147483647, 96, -1, 0, 12345};
static volatile int vd[] = {7, -3, 1, 250, -1000, 13, 2, -2};
static unsigned long sum;

static void mix(long long v) { sum = sum * 31u + (unsigned long)v + (unsigned long)(v >> 32); }

#define DIVISORS(NAME, T)                                       \
  static void NAME(int i, int j, T x, T d) {                    \
    T a[4];                                                     \
    T b[3][4];                                                  \
    struct { char c; T k[5]; } s;                               \
    T q;                                                        \
    a[i] = d;                                                   \
    b[i][j] = (T)(d * 2);                                       \
    s.k[j] = d;                                                 \
    mix(x / a[i]);                                              \
    mix(x % a[i]);                                              \
    mix(x / a[i] + x % a[i]);                                   \
    mix(x / b[i][j]);                                           \
    mix(x % b[i][j]);                                           \
    mix(x / s.k[j]);                                            \
    mix(x % s.k[j]);                                            \
    q = x;                                                      \
    q /= a[i];                                                  \
    mix(q);                                                     \
    q = x;                                                      \
    q %= s.k[j];                                                \
    mix(q);                                                     \
    a[i + 1] = x;                                               \
    a[i + 1] /= d;                                              \
    mix(a[i + 1]);                                              \
    a[i + 1] = x;                                               \
    a[i + 1] %= a[i];                                           \
    mix(a[i + 1]);                                              \
    a[i + 1] = x;                                               \
    mix(a[i + 1] / a[i]);                                       \
    mix(a[i + 1] % a[i]);                                       \
  }

DIVISORS(div_int, int)
DIVISORS(div_unsigned, unsigned)
DIVISORS(div_long_long, long long)
DIVISORS(div_unsigned_long_long, unsigned long long)
DIVISORS(div_short, short)
DIVISORS(div_unsigned_short, unsigned short)
DIVISORS(div_signed_char, signed char)
DIVISORS(div_unsigned_char, unsigned char)

/* A divisor element of a structure parameter, whose address is formed
   from the incoming arguments. */
struct row { int n; int e[4]; unsigned u[4]; };
static int div_parameter(struct row r, int i, int x) {
  return x / r.e[i] + x % r.e[i] + (int)((unsigned)x / r.u[i]) + (int)((unsigned)x % r.u[i]);
}

/* The address of a parameter, which is the incoming argument pointer
   itself: the dividend, then the divisor, named in both sets of one divide
   and remainder insn. */
static int parameter_address(int p, unsigned x) {
  return (unsigned)&p / x * x + (unsigned)&p % x == (unsigned)&p &&
         x / (unsigned)&p * (unsigned)&p + x % (unsigned)&p == x &&
         (int)&p / (int)x * (int)x + (int)&p % (int)x == (int)&p;
}

/* The divisor reached through a pointer into the caller's local array:
   inlined, the address is the caller's stack slot plus the index. */
static __inline__ int quotient_at(const int *p, int i, int x) { return x / p[i] - x % p[i]; }

static int through_inline(int i, int x) {
  int a[4];
  a[0] = 5;
  a[1] = -6;
  a[2] = 7;
  a[3] = -8;
  return quotient_at(a, i, x) + quotient_at(a + 1, i % 3, x);
}

/* Other insns taking the element as an operand. */
static void other_operands(int i, int j, int x) {
  int a[4];
  unsigned u[4];
  short h[6];
  signed char c[8];
  long long l[3];
  double f[4];
  struct { int n; int a[4]; } s;
  a[i] = j + 3;
  u[i] = (unsigned)j + 2u;
  h[j] = (short)(x - j);
  c[i + j] = (signed char)(x + 1);
  l[i % 3] = (long long)x * 3;
  s.a[j] = x ^ 5;
  f[i] = 0.5 * x;
  mix((x & 1023) << a[i]);
  mix(x >> a[i]);
  mix((unsigned)x >> u[i]);
  mix(x * a[i]);
  mix(x * s.a[j]);
  mix(x - h[j] * c[i + j]);
  mix(x < a[i]);
  mix((unsigned)x >= u[i]);
  mix(s.a[j] == x);
  mix(l[i % 3] * a[i]);
  mix(l[i % 3] / a[i]);
  mix((long long)((unsigned long long)l[i % 3] << a[i]));
  mix((long long)(a[i] * 1000.25));
  mix((long long)((double)u[i] * 3.0 + (float)h[j]));
  mix((long long)(f[i] * (float)c[i + j]));
  mix((long long)(double)l[i % 3]);
  mix(x & a[i] | s.a[j] ^ h[j]);
  a[i] <<= 2;
  a[i] *= x | 1;
  a[i] -= s.a[j];
  mix(a[i]);
  mix(-a[i] + ~s.a[j]);
}

/* Memory operands of asm statements at an indexed local element, one of
   them named twice. */
static int asm_operands(int i, int x) {
  int a[4], r;
  a[i] = x;
  __asm__("movl %1,%0\n\taddl %2,%0" : "=&r"(r) : "m"(a[i]), "m"(a[i]));
  __asm__("addl %1,%0" : "=m"(a[i]) : "r"(r), "m"(a[i]));
  return r + a[i];
}

int main(void) {
  int n, k;
  for (n = 0; n < 8; n++) {
    int i = vi[n % 4], j = vi[(n + 1) % 4], x = vx[n], d = vd[n];
    div_int(i % 3, j, x, d);
    div_unsigned(i % 3, j, (unsigned)x, (unsigned)d);
    div_long_long(i % 3, j, (long long)x * 4099, d);
    div_unsigned_long_long(i % 3, j, (unsigned long long)x * 65537u, (unsigned long long)d);
    div_short(i % 3, j, (short)x, (short)d);
    div_unsigned_short(i % 3, j, (unsigned short)x, (unsigned short)d);
    div_signed_char(i % 3, j, (signed char)x, (signed char)(d == 250 ? 25 : d));
    div_unsigned_char(i % 3, j, (unsigned char)x, (unsigned char)d);
    {
      struct row r;
      for (k = 0; k < 4; k++) {
        r.e[k] = vd[(n + k) % 8];
        r.u[k] = (unsigned)vd[(n + k + 1) % 8];
      }
      r.n = n;
      mix(div_parameter(r, i, x));
    }
    mix(through_inline(i, x));
    mix(parameter_address(x, (unsigned)d));
    other_operands(i, j, x % 1000);
    mix(asm_operands(i, x % 100000));
    printf("%d %lu\n", n, sum);
  }
  return 0;
}
