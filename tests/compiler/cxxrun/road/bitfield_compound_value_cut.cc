// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// The value of a compound assignment to a bit-field is the bit-field after
// the store: cut to its width and extended as it is, whatever type the
// operation is done in, also for fields of long long and for one that
// layout made a halfword member after a zero-width field.
extern "C" int printf(const char *, ...);

struct S {
  int f : 5;
  long h : 24;
  unsigned u : 7;
  long long q : 20;
  signed char c : 3;
};
struct A { char c; int : 0; unsigned f : 16; };
struct G { int f : 1; };

static volatile long long src[] = {-2, -1, 1, 5, -16, 15, -8388608, 8388607, 0x7ffff, -0x80000};
static int line;
static void out(long long v) { printf("%d %lld\n", line++, v); }

#define OPS(F)                                                 \
  s.F = v; out(s.F /= 3u); out(s.F);                           \
  s.F = v; out(s.F *= -1LL); out(s.F);                         \
  s.F = v; out(s.F *= 3ULL); out(s.F);                         \
  s.F = v; out(s.F += 0x7fffffffu); out(s.F);                  \
  s.F = v; out(s.F ^= 0x80000000u); out(s.F);                  \
  s.F = v; { long long r = (s.F *= -1LL); out(r); } out(s.F);  \
  s.F = v; { int x = (s.F /= 3u); out(x); } out(s.F);          \
  s.F = v; out((s.F *= -1LL) < 0); out((s.F /= 3u) == 0);

int main() {
  S s;
  A a;
  G g;
  for (int i = 0; i < (int)(sizeof src / sizeof src[0]); i++) {
    long long v = src[i];
    OPS(f) OPS(h) OPS(u) OPS(q) OPS(c)
  }
  out(a.f = -256);
  out((a.f = -256) == 65280);
  {
    long long r = (a.f = -256);
    out(r);
  }
  a.f = 5;
  out(a.f -= 6u);
  g.f = -1;
  {
    long long r = (g.f *= -1LL);
    out(r);
    out(g.f);
  }
  return 0;
}
