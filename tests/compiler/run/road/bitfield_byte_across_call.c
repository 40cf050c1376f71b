/* morvin: -O2 */
/* A byte of a structure held in a register, divided and then reduced by
   16 with a call between. Combining the copies leaves the byte's register
   as the only value live across the call in a register the call
   overwrites; a dead value that combining removed must not end its life
   before the call, or the register is not saved around it. */
#include <stdio.h>
static volatile long long src[] = {0, 1, -1, 2, -2, 127, -128, 128, 255, 256, 32767, -32768, 65535,
                                   2147483647, -2147483647 - 1, 4294967295LL, 78187493530LL,
                                   -78187493530LL, 9223372036854775807LL, -9223372036854775807LL - 1};
struct S0 { signed char f0 : 2; signed char : 0; int : 8; signed long long f1 : 8; signed char f2 : 1; };
struct O0 { unsigned char c; struct S0 s; } __attribute__((packed));
struct S1 { unsigned char : 0; signed long long f0 : 16; signed long f1; signed long long : 0;
            signed int f3 : 5; signed char f4; unsigned int f5 : 5; };
struct O1 { unsigned char c; struct S1 s; } __attribute__((packed));
static void out(long long v) { printf("%lld\n", v); }
int main(void) {
  int i;
  for (i = 0; i < 20; i++) {
    {
      struct S0 l, c;
      volatile struct S0 v;
      l.f0 = src[(i + 0) % 20];
      l.f1 = src[(i + 3) % 20];
      l.f2 = src[(i + 6) % 20];
      { volatile int t = (l.f1 / 16); out(t); }
      out((l.f1 % 16));
      c = l;
      v = l;
      {
        struct O0 o;
        o.c = (unsigned char)i; o.s = l;
      }
    }
    {
      struct S1 l, c;
      volatile struct S1 v;
      l.f0 = src[(i + 0) % 20];
      l.f1 = src[(i + 3) % 20];
      l.f3 = src[(i + 6) % 20];
      l.f4 = src[(i + 9) % 20];
      l.f5 = src[(i + 12) % 20];
      c = l;
      out(c.f3 = src[(i + 0) % 20]);
      c.f5++;
      c.f5 >>= 15;
      v = l;
      out(v.f0);
      {
        struct O1 o;
        o.c = (unsigned char)i; o.s = l;
      }
    }
  }
  return 0;
}
