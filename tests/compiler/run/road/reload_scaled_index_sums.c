/* morvin: -O -fpic */
/* long long additions and exclusive ors whose operands are all elements of
   static arrays picked by index arguments, in position-independent code.
   The array bases and the indexes end up in memory, and each operand's
   address needs a base and a scaled index: the two are summed into one
   register per operand, so that the insn with three such operands finds
   enough registers. Also with short and int elements (the other scales)
   with a field of an array of structures (a displacement besides), and
   with pointer arguments and byte offsets (an index not scaled). */
#include <stdio.h>

static long long sa[4], sb[4], sc[4];
static int ia[4], ib[4], ic[4];
static short ha[4], hb[4], hc[4];
static long long xa[4], xb[4], xc[4];
static struct { int pad; long long v; } ta[4], tb[4], tc[4];

void xor_of_sum(int i, int j, int k) { sa[i] ^= sb[j] + sc[k]; }
void sum_of_xor(int i, int j, int k) { sa[i] += sb[j] ^ sc[k]; }
void set_sum(int i, int j, int k) { sa[i] = sb[j] + sc[k]; }
void fields(int i, int j, int k) { ta[i].v ^= tb[j].v + tc[k].v; }
void ints(int i, int j, int k) { ia[i] ^= ib[j] + ic[k]; }
void shorts(int i, int j, int k) { ha[i] ^= hb[j] + hc[k]; }
void bytes(char *a, char *b, char *c, int i, int j, int k) {
  *(long long *)(a + i) ^= *(long long *)(b + j) + *(long long *)(c + k);
}

int main(void) {
  int n;
  for (n = 0; n < 4; n++) {
    sb[n] = 0x100000001LL * (n + 1);
    sc[n] = 0xffffffffLL << n;
    sa[n] = 0x0123456789abcdefLL;
    tb[n].v = sb[n];
    tc[n].v = sc[n];
    ta[n].v = sa[n];
    xa[n] = sa[n];
    xb[n] = sb[n];
    xc[n] = sc[n];
    ib[n] = 1000 * n + 7;
    ic[n] = -3 * n;
    ia[n] = 0x5a5a;
    hb[n] = (short)(10 * n + 1);
    hc[n] = (short)(n - 20);
    ha[n] = 0x33;
  }
  xor_of_sum(1, 2, 3);
  sum_of_xor(2, 3, 0);
  set_sum(3, 1, 1);
  fields(0, 3, 2);
  ints(3, 1, 2);
  shorts(2, 0, 3);
  bytes((char *)xa, (char *)xb, (char *)xc, 8, 0, 24);
  for (n = 0; n < 4; n++)
    printf("%d: %llx %llx %llx %x %x\n", n, (unsigned long long)sa[n], (unsigned long long)ta[n].v,
           (unsigned long long)xa[n], (unsigned)ia[n], (unsigned)(unsigned short)ha[n]);
  if (sa[1] != (0x0123456789abcdefLL ^ (sb[2] + sc[3]))) return 1;
  if (sa[2] != 0x0123456789abcdefLL + (sb[3] ^ sc[0])) return 2;
  if (sa[3] != sb[1] + sc[1]) return 3;
  if (ta[0].v != (0x0123456789abcdefLL ^ (sb[3] + sc[2]))) return 4;
  if (ia[3] != (0x5a5a ^ (ib[1] + ic[2]))) return 5;
  if (ha[2] != (short)(0x33 ^ (hb[0] + hc[3]))) return 6;
  if (xa[1] != (0x0123456789abcdefLL ^ (sb[0] + sc[3]))) return 7;
  return 0;
}
