// tarvek also: -O2
// The result of ++, --, an assignment or a compound assignment on a
// bit-field is that bit-field, so its value promotes as the bit-field
// does: an unsigned field narrower than int gives an int (++g.f >= -256 is
// true), also one that layout made a byte member, a field as wide as
// unsigned int stays unsigned, and an explicit conversion (to unsigned, to
// long long) is kept.
extern "C" int printf(const char *, ...);

struct G {
  unsigned f : 17;
  unsigned w : 32;
  unsigned char c : 3;
  unsigned long long h : 20;
  unsigned t : 31;
};
G g;
struct B { long long f0 : 33; unsigned long long : 0; unsigned int f3 : 8; unsigned int f4 : 9; };
B b;
static volatile long long vl = 2147483648LL;
static volatile unsigned vu = 7;
static int line;
static void out(long long x) { printf("%d %lld\n", line++, x); }

int main() {
  out(++g.f >= -256);
  out((g.f += 1) >= -256);
  out(--g.f >= -256);
  out((g.f = 3) >= -256);
  out((g.f -= 10u) >= -256);
  out((g.f *= 2u) > -1);
  out((g.f <<= 1) < 0);
  out(++g.w >= -256);
  out((g.w = 7) >= -256);
  out((g.w += 1) > -1);
  out(++g.c >= -256);
  out((g.c = 9) >= -256);
  out((g.c ^= 1) > -1);
  out(++g.h >= -256);
  out((g.h = 5) >= -256);
  out((g.h += 1) > -1);
  out(++g.t >= -256);
  out((g.t = 0x7fffffff) > -1);
  out((g.t |= 1) >= -256);
  out((unsigned)(++g.f) >= -256);
  out((unsigned)g.f >= -256);
  out((unsigned)(g.f = 5) >= -256);
  long long r = ++g.f - 10;
  out(r);
  out((long long)((g.f = 1) - 2));
  out((long long)(g.w -= 10) - 10);
  out((long long)(g.w = -2u));
  out((long long)(++g.w));
  b.f3 = 78;
  b.f4 = 3;
  out((b.f3 &= 2147483648LL) >= (-2147483647 - 1));
  out((b.f3 &= vl) >= -5);
  out((b.f3 = 1u) >= -5);
  out((b.f3 += 1) >= -5);
  out(++b.f3 >= -5);
  out((b.f4 &= 2147483648LL) >= -5);
  out((b.f4 += 1) >= -5);
  out((long long)(b.f3 = 7u) - 10);
  out((unsigned)(b.f3 = 7u) >= -5);
  out((unsigned)(b.f3 = vu) >= -5);
  out((unsigned)(++b.f3) >= -5);
  out((b.f3 = vu) >= -5);
  out(static_cast<unsigned>(b.f3 = vu) >= -5);
  out((int)(b.f3 = vu) >= -5);
  out((b.f3 = 0x1ffu) >= 256);
  out(g.f);
  out(g.w);
  return 0;
}
