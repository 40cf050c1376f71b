/* morvin optimizing: -fpic -fomit-frame-pointer */
/* Long long arithmetic on three memory operands (globals, array elements
   indexed by variables, structure members, pointers) under -fpic, which takes
   %ebx, and -fomit-frame-pointer, which addresses the frame from %esp: reload
   once chose %ebx to spill, or found no register at all. */
#include <stdio.h>
typedef unsigned long long u64;
u64 g0 = 526216759163072ULL, g1 = 1120294009474324ULL, g2 = 505665602863420ULL, g6 = 70148262865376ULL;
u64 a0[16] = {958872056274249240ULL, 953608550334941203ULL, 303690348127724293ULL, 415357911938061421ULL, 295422374524733390ULL, 225007385896558485ULL, 336468377299569564ULL, 981071965331476778ULL, 720170361548212816ULL, 614141306439519023ULL, 453949011783053651ULL, 69871981560689722ULL, 1113204849353453125ULL, 274170618022606766ULL, 566819983258096259ULL, 18957715201882643ULL};
u64 a1[16] = {98540486421518531ULL, 896593470832071350ULL, 92848589094447233ULL, 478219663757735006ULL, 919651088113382144ULL, 650071862552821046ULL, 1137232536735130557ULL, 1102854790897546425ULL, 151779879560601831ULL, 188934693965257999ULL, 491162968840278468ULL, 1728781956943148ULL, 1142914335596524986ULL, 950652054728283813ULL, 1125250374957988603ULL, 72012379626413856ULL};
volatile u64 a3[16] = {777276476159475494ULL, 512507750741913503ULL, 335655977384494765ULL, 893185850747380568ULL, 182828201218683995ULL, 571881689371536094ULL, 84026543709975800ULL, 617653932404928180ULL, 618053402917100379ULL, 693946153116336936ULL, 545136595011922874ULL, 215945081958588717ULL, 894779307305587870ULL, 1055116510536682121ULL, 1058310873885979088ULL, 145163458350443097ULL};
u64 b1[16] = {203887702532644359ULL, 982456288209540555ULL, 449039752942188698ULL, 180875258893742911ULL, 67133717732244889ULL, 1028352812534875870ULL, 758884577017719548ULL, 1036374638118933226ULL, 770456135862354468ULL, 540230933529515641ULL, 778975589113320053ULL, 700459575551685172ULL, 250871169459748564ULL, 291055477069012449ULL, 763735868195482734ULL, 538424212438356152ULL};
u64 b2[16] = {706289100249362674ULL, 327079190334701231ULL, 625072563446821695ULL, 489081119260060808ULL, 560255511512605772ULL, 695128314556503253ULL, 96232112338754766ULL, 302647887935508278ULL, 1083519156081166051ULL, 1128838256479519999ULL, 207844623626907498ULL, 336737214922837443ULL, 267901640235762908ULL, 668625809701718338ULL, 716502759854473589ULL, 464944531969770713ULL};
/* sp points at s0, so sp->k and s0.k are one object: a store through either name must be seen by
   later reads through the other. */
struct S { int x; u64 f; u64 h; char c; u64 k; } s0 = {1, 2, 3, 4, 5}, s1[4], *sp = &s0;
int ig[8] = {3, 1, 4, 1, 5, 9, 2, 6};
int ii, jj, kk;
u64 buf[3][16];

int ext(int x) { return x * 7 + 3; }
u64 extll(u64 x) { return x * 3 + 1; }

/* A shift whose count is a difference of products of memory operands. */
int shift_by_products(volatile u64 *p0, u64 *p1, u64 *p2, int i0, int i1, int i2)
{
  int l4 = ext(4);
  /* The outer mask keeps the count in 0 to 63 even when the subtraction wraps. In round 0, g1 & 5
     is 4 and the shifted product ends in six bits worth 30, so a0[1] moves left by (0 - 30) & 63 =
     34. */
  a0[(ii & 15)] <<= (((u64)kk - (((sp->k - a1[(ig[4] & 15)]) * (g1 & s0.k)) >> (i1 & 63))) & 63);
  /* Only the low 31 bits are kept, so the int is never negative and widening it again in main adds
     no sign bits. */
  return (int)((l4 + *p1 + p2[i0 & 15] + p0[i2 & 15]) & 0x7fffffff);
}

/* Members and pointers combined with a static and a volatile element. */
static void members_and_pointers(u64 *p0, u64 *p1, volatile u64 *p2, int i0, int i1, int i2)
{
  /* Kept between calls: both reads below use the value the previous call left, as the update comes
     last. */
  static u64 st0 = 16;
  int l1 = ext(3);
  int l2 = ext(2);
  /* jj runs from 2 to 5, so the four rounds reach elements 2, 3, 0 and 1. The first stores 16 * 3
     + 1 = 49. */
  s1[(jj & 3)].h ^= extll(st0);
  s0.k -= ((((s0.h ^ *p1) | g0) - ((st0 | (u64)l2) ^ a3[(ii & 15)])) >> (l1 & 63));
  s1[2].k |= ((*p1 + sp->f) | p2[(ig[2] & 15)]);
  st0 += *p0 + (u64)(i0 + i1 + i2);
}

/* A sum of two indexed memory operands stored to a third. */
static void indexed_sum(u64 *p2)
{
  int l0 = ext(0);
  int l2 = ext(6);
  /* Only element 2 of s1 ever has its k set, so just the round with kk = 6 adds more than zero to
     the b1 element. */
  b2[(kk & 15)] = (s1[(kk & 3)].k + b1[(ii & 15)]);
  *p2 >>= (((g6 << (ig[7] & 63)) & (((*p2 * 437281547720ULL) + (p2[(l0 & 15)] - (u64)l2)) & ((sp->h | g2) + sp->k))) & 63);
}

static u64 h;
/* The result depends on the order of the values. The multiplier is odd, so no step loses
   information: a single differing value always changes the final h. */
static void mix(u64 v) { h = (h ^ v) * 1099511628211ULL; }

int main(void)
{
  int r, k;
  for (k = 0; k < 16; k++) {
    buf[0][k] = a1[k] ^ 0x9e3779b97f4a7c15ULL;
    buf[1][k] = b1[k] + 12345;
    buf[2][k] = a3[k] * 3;
  }
  for (r = 0; r < 4; r++) {
    /* ii goes 1, 6, 11, 16; the masks at each use wrap 16 to element 0. */
    ii = r * 5 + 1;
    jj = r + 2;
    kk = r * 3;
    mix((u64)shift_by_products(buf[0], buf[1], buf[2], r, r + 1, r + 2));
    members_and_pointers(buf[1], buf[2], buf[0], r, 2 * r, 3);
    /* The start moves on with r, so the element read at offset ext(0) = 3 is at most buf[2][6].
       What is stored here feeds the next round's calls. */
    indexed_sum(buf[2] + r);
  }
  /* Whole arrays are mixed in, not just the elements meant to change, so a store to a wrong
     element shows up too. */
  for (k = 0; k < 16; k++) {
    mix(a0[k]);
    mix(b2[k]);
    mix(buf[0][k]);
    mix(buf[1][k]);
    mix(buf[2][k]);
  }
  for (k = 0; k < 4; k++) {
    mix(s1[k].h);
    mix(s1[k].k);
  }
  mix(s0.k);
  /* Each half is padded with zeros to eight digits, so the two read as one 64-bit hexadecimal
     number. */
  printf("%08x%08x\n", (unsigned)(h >> 32), (unsigned)h);
  return 0;
}
