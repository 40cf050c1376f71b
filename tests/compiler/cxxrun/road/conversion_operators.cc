// tarvek also: -O2
// Conversion operators found for built-in operators, subscripts and
// conversions that are not exact, also when declared in a base class.
extern "C" int printf(const char *, ...);
struct M { int v; operator int() const { return v; } };
struct P { int *p; operator int *() const { return p; } };
struct D : M { int w; };
struct F { double x; operator double() const { return x; } };
struct C { char c; operator char() const { return c; } };
long widen(long x) { return x * 2; }
double half(double x) { return x / 2; }
int main() {
  // Each group of checks sets its own bit in bad, so the exit status tells which groups failed.
  int bad = 0;
  M a; a.v = 3;
  // Each built-in operator takes a as the int 3: 3 + 4 is 7, 3 << 2 is 12 and 17 % 3 is 2.
  int s = a + 4, m = a * 2, lt = a < 5, sh = a << 2, md = 17 % a, bits = a & 1;
  double d = a;
  printf("%d %d %d %d %d %d %d\n", s, m, lt, sh, md, bits, (int)(d * 10));
  if (s != 7 || m != 6 || lt != 1 || sh != 12 || md != 2 || bits != 1 || d != 3.0) bad |= 1;
  int arr[5] = {10, 11, 12, 13, 14};
  P p; p.p = arr + 1;
  // arr[a] reads arr[3], which is 13. p starts one element in, so p[2] reaches that same element.
  int sub = arr[a], deref = *p, idx = p[2], psum = *(p + 1);
  printf("%d %d %d %d\n", sub, deref, idx, psum);
  if (sub != 13 || deref != 11 || idx != 13 || psum != 12) bad |= 2;
  D b; b.v = 8; b.w = 0;
  // D has no operator of its own, so the one in M reads v and w plays no part.
  int fromb = b - 1, cmp = b == 8;
  long l = b;
  printf("%d %d %ld %ld\n", fromb, cmp, l, widen(a));
  if (fromb != 7 || cmp != 1 || l != 8 || widen(a) != 6) bad |= 4;
  F f; f.x = 2.5;
  // 3.5 and 6.25 are exact in binary, so the checks can compare them with !=.
  double sum = f + 1, prod = f * f;
  int trunc = (int)f;
  printf("%d %d %d %d\n", (int)(sum * 10), (int)(prod * 100), trunc, (int)(half(a) * 10));
  if (sum != 3.5 || prod != 6.25 || trunc != 2 || half(a) != 1.5) bad |= 8;
  C c; c.c = 'A';
  int ci = c + 1;
  if (ci != 'B' || !(c == 'A')) bad |= 16;
  int t = 0;
  if (a) t++;
  if (a && b) t++;
  t += !a;
  printf("%d %d\n", ci, t);
  if (t != 2) bad |= 32;
  // 10 + 3 is 13, less 3 * 2 leaves 7.
  int x = 10; x += a; x -= a * 2;
  int neg = -a, inv = ~a, pos = +a, pick = a ? 1 : 2, steps = 0;
  while (steps < a) steps++;
  int diff = (p + 3) - p, same = p == arr + 1;
  unsigned u = a;
  printf("%d %d %d %d %d %d %d %d %u\n", x, neg, inv, pos, pick, steps, diff, same, u);
  if (x != 7 || neg != -3 || inv != ~3 || pos != 3 || pick != 1 || steps != 3 || diff != 3 || !same || u != 3)
    bad |= 64;
  return bad;
}
