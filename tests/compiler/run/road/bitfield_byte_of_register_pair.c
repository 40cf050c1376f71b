/* morvin: -O2 */
/* A structure of 8 bytes held in a register pair: the byte field at byte 4
   (a bit-field laid out as a byte member) multiplied in place gives its own
   value, not a byte of the halfword member changed just before. */
#include <stdio.h>
static volatile long long src[] = {0LL, 1LL, (-1LL), 2LL, (-2LL), 127LL, (-128LL), 128LL, 255LL, 256LL, 32767LL, (-32768LL), 65535LL, 2147483647LL, (-2147483648LL), 4294967295LL, 78187493530LL, (-78187493530LL), 9223372036854775807LL, (-9223372036854775807LL - 1)};
static int line;
static void out(long long v) { printf("%d %lld\n", line++, v); }
struct S1 {
  signed char f0 : 1;
  unsigned short f1 : 12;
  unsigned int f2 : 26;
  unsigned short f3 : 8;
};
struct O1 { unsigned char c; struct S1 s; } __attribute__((packed));
struct S2 {
  unsigned long f0 : 12;
  signed int f1 : 3;
  signed short g2;
  signed short f2 : 8;
  unsigned short f3 : 5;
};
struct O2 { unsigned char c; struct S2 s; } __attribute__((packed));
static long long get2(struct S2 s) { return s.f2; }
static struct S2 bump2(struct S2 s) { s.f2 += 1; return s; }
int main(void) {
  int i;
  for (i = 0; i < 20; i++) {
    {
      struct S1 l, c;
      volatile struct S1 v;
      l.f0 = src[(i + 0) % 20];
      l.f1 = src[(i + 3) % 20];
      l.f2 = src[(i + 6) % 20];
      l.f3 = src[(i + 9) % 20];
      c = l;
      out(c.f0 = src[(i + 18) % 20]);
      v = l;
      {
        struct O1 o;
        o.c = (unsigned char)i; o.s = l;
      }
    }
    {
      struct S2 l, c;
      volatile struct S2 v;
      l.f0 = src[(i + 0) % 20];
      l.f1 = src[(i + 3) % 20];
      l.g2 = src[(i + 6) % 20];
      l.f2 = src[(i + 9) % 20];
      l.f3 = src[(i + 12) % 20];
      c = l;
      --c.f0;
      c.g2 += 3;
      out(c.f2 *= 1);
      out(c.f2 = src[(i + 5) % 20]);
      out(c.f3 /= 3);
      out(get2(l)); c = bump2(l); out(get2(c));
      v = l;
      {
        struct O2 o;
        o.c = (unsigned char)i; o.s = l;
      }
    }
  }
  return 0;
}
