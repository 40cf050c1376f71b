/* After a zero-width field, a field of 8 or 16 bits that layout makes an
   ordinary byte or halfword member gives as the value of an assignment
   what it now holds: an unsigned one zero-extended (-256 gives 65280), a
   signed one sign-extended (65280 gives -256), also for a constant out of
   the field's range, in a compare and kept in a long long. */
#include <stdio.h>

struct A { char c; int : 0; unsigned f : 16; };
struct B { char c; int : 0; short f : 16; unsigned char b : 8; };
struct C { int : 0; unsigned long long f : 16; long long g : 8; };
static volatile int neg = -256;
static int line;
static void out(long long v) { printf("%d %lld\n", line++, v); }

int main(void) {
  struct A a;
  struct B b;
  struct C c;
  out(a.f = -256);
  out(a.f);
  out((a.f = -256) == 65280);
  out(a.f = neg);
  {
    long long r = (a.f = -256);
    out(r);
    r = (a.f = 0x12345678);
    out(r);
  }
  out(b.f = 65280);
  out(b.f = 0x18000);
  out((b.f = 65280) == -256);
  out(b.b = -1);
  out(b.b = 0x1ff);
  out((b.b = -1) == 255);
  out(c.f = -256);
  out(c.f = -1LL);
  out(c.g = 255);
  out(c.g = 0x180LL);
  out((c.g = 255) < 0);
  out((long long)(c.f = 0x123456789LL));
  return 0;
}
