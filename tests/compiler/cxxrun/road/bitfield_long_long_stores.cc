// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// Stores into bit-fields of long long and unsigned long long whose values
// are used: a product with -1LL kept as a long long (a widening multiply
// whose result must land in the %eax:%edx pair), a constant with bit 31 set
// or wider than 32 bits assigned and its value taken as an int, and the
// plain store of such a constant, for fields of several widths.
extern "C" int printf(const char *, ...);

struct S { long long f : 31; long long e : 20; };
struct U { unsigned long long g : 5; unsigned long long h : 40; long long i : 33; };
struct V { long long f4 : 6; unsigned long long f5 : 12; long long f6 : 48; };

S s = { 5, -3 };
U u;
V v;
static volatile long long vs = -77;
static int line;
static void out(long long x) { printf("%d %lld\n", line++, x); }

int main() {
  out((long long)(s.f *= -1LL));
  out(s.f);
  out((long long)(s.e *= -1LL));
  s.f = vs;
  out((long long)(s.f *= -1LL));
  out((long long)(s.f *= 3LL));
  {
    long long r = (s.e *= vs);
    out(r);
  }
  int x = (u.g = 0x80000000u);
  out(x);
  x = (u.g = 0xffffffffu);
  out(x);
  out((int)(u.h = 0x80000001u));
  out((long long)(u.h = 0x1ffffffffffULL));
  out((int)(u.i = 0x180000000LL));
  out((long long)(u.i = -0x100000001LL));
  v.f4 = 8589934593LL;
  out(v.f4);
  v.f5 = 0x300000fffULL;
  out((long long)v.f5);
  v.f6 = 0x7fff00000001LL;
  out(v.f6);
  v.f6 = 0x1800000000000LL;
  out(v.f6);
  out(v.f4 = 0x200000020LL);
  out((long long)(v.f5 = 0x80001234ULL));
  return 0;
}
