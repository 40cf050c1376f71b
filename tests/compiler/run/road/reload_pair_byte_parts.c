/* Byte and word operations on parts of long long values that live in a
   register pair: without a frame pointer a pair may take registers that
   have no byte parts, and a byte operation on such a part is made in a
   register that has them. */
#include <stdio.h>
union U0 { long : 3; char f5; };
union U1 { long long f0; long f2 : 8; };
union U1 mod_U1(void);
int v_char;
volatile int v_long;
char g_U0_1 = 3;
union W { long long ll; signed char c[8]; unsigned char u[8]; short s[4]; };
volatile signed char vsc = -7;
volatile unsigned char vuc = 201;

static int pair_bytes(union W w, int n)
{
  int k, acc = 0;
  for (k = 0; k < n; k++) {
    union W t = w;
    t.c[0] *= vsc;
    t.u[4] *= vuc;
    t.c[0] &= (signed char)(vsc | 0x30);
    t.u[4] ^= vuc;
    t.s[1] += (short)k;
    acc = acc * 31 + t.c[0] + t.u[4] + t.s[1] + (int)(t.ll >> 40);
    w.ll += 0x0101010101010101LL;
  }
  return acc;
}

static long long byte_product(long long x, long long y)
{
  union W a, b;
  a.ll = x;
  b.ll = y;
  a.c[0] = (signed char)(a.c[0] * b.c[0]);
  a.u[4] = (unsigned char)(a.u[4] * b.u[4]);
  return a.ll ^ (b.ll << 3);
}

int main(void)
{
  union U0 l_U0;
  union U1 l_U1 = {0};
  union W w;
  int r;
  long long p;
  l_U0.f5 = 2;
  l_U1 = mod_U1();
  l_U1.f2 *= g_U0_1;
  v_char = l_U0.f5;
  printf("%d\n", l_U0.f5);
  v_long = l_U1.f2;
  printf("%d\n", v_long);
  w.ll = 0x1122334455667788LL;
  r = pair_bytes(w, 9);
  p = byte_product(0x0102030405060708LL, 0x7f80fe01ff02fd03LL);
  printf("%d %lld\n", r, p);
  return v_long != 15 || l_U0.f5 != 2;
}
union U1 mod_U1(void) { union U1 u; u.f0 = 0; u.f2 = 5; return u; }
