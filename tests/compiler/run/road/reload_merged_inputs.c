/* morvin: -O */
/* Two reloads of one value in one register are merged into a single load
   before the insn, and the reloads its input mentions move with it. A
   store through tree[node] whose sum reads tree[n] and tree[m] (one insn
   with three memory operands once combined) has the index of its
   destination reloaded after the insn, in a register the address reloads
   of the inputs use before it: moving that reload before the insn loaded
   node over an input's address. Each function is called through a
   volatile pointer so that it is not integrated into main; touch comes
   last so that it is not integrated into them. */
#include <stdio.h>

struct cell { unsigned short freq, link; };
struct c8 { unsigned char v, pad[3]; };
struct c32 { int v, link; };
int h[6] = { 5, 1, 3, 2, 4, 6 };
int calls;
void touch(int *p);

void join(int *s, struct cell *tree, int node) {
  int n, m;
  n = s[1]; touch(s);
  m = s[2]; touch(s);
  tree[node].freq = tree[n].freq + tree[m].freq;
}

/* The same shape over other operand sizes and operations, and shapes
   whose reloads of tree may still be merged (the destination's address
   needs no register of its own at another time). */
#define SHAPE(name, elem, statement)          \
  void name(int *s, elem *tree, int node) {   \
    int n, m;                                 \
    n = s[1]; touch(s);                       \
    m = s[2]; touch(s);                       \
    statement;                                \
  }                                           \
  void (*volatile name##p)(int *, elem *, int) = name;

SHAPE(join8, struct c8, tree[node].v = tree[n].v + tree[m].v)
SHAPE(sub16, struct cell, tree[node].freq = tree[n].freq - tree[m].freq)
SHAPE(or16, struct cell, tree[node].link = tree[n].freq | tree[m].link)
SHAPE(join32, struct c32, tree[node].v = tree[n].v + tree[m].v)
SHAPE(xor32, struct c32, tree[node].v = tree[n].v ^ tree[m].v)
SHAPE(fixed_dest, struct cell, tree[3].freq = tree[n].freq + tree[m].freq)
SHAPE(same_dest, struct cell, tree[n].freq = tree[n].freq + tree[m].freq)
SHAPE(into_link, struct cell, tree[node].link = tree[node].freq + tree[m].freq)
SHAPE(accumulate, struct cell, tree[node].freq += tree[n].freq + tree[m].freq)
SHAPE(offset_index, int, tree[node] = tree[n] + tree[node + m])

/* Arrays of their own for each operand. */
void bytes(int *s, unsigned char *a, unsigned char *b, int node) {
  int n, m;
  n = s[1]; touch(s);
  m = s[2]; touch(s);
  a[node] = b[n] + a[m];
}
void words(int *s, int *a, int *b, int *d, int node) {
  int n, m;
  n = s[1]; touch(s);
  m = s[2]; touch(s);
  d[node] = a[n] + b[m];
}

/* The same byte read twice and written: the read goes through one
   operand's address and the store through the destination's, whose
   address is loaded after the insn. */
void same_three(int *s, struct c8 *tree, int node) {
  int n, m, k;
  n = s[1]; touch(s);
  m = s[2]; touch(s);
  k = s[3]; touch(s);
  tree[m].v += tree[n + 1].v;
  tree[n].v = tree[n].v ^ tree[n].v;
}

/* Merging the two loads of tree would move the address of tree[n+1] and
   node before the insn into one register. */
void two_sums(int *s, struct cell *tree, int node) {
  int n, m, k;
  n = s[1]; touch(s);
  m = s[2]; touch(s);
  k = s[3];
  tree[node].freq += tree[n + 1].freq;
  tree[k].link = tree[m].link - tree[m + node].freq;
}

/* Indices that live in memory across the calls, one of them loaded for
   the insn before (its register may be inherited). */
void spilled(int *s, struct cell *tree, int node) {
  int n, m, p, q, r;
  n = s[1]; touch(s);
  m = s[2]; touch(s);
  p = s[3]; q = s[4]; r = s[5]; touch(s);
  tree[m].link = p + q + r;
  tree[node].freq = tree[n].freq + tree[m].freq;
  tree[p].link += q * r;
}
void spilled_used_before(int *s, struct cell *tree, int node) {
  int n, m, p, q;
  n = s[1]; touch(s);
  m = s[2]; touch(s);
  p = s[3]; q = s[4]; touch(s);
  tree[q].freq = tree[m].link + 1;
  tree[node].freq = tree[n].freq + tree[m].freq;
  tree[p].link = n + m + p + q;
}
void (*volatile spilledp)(int *, struct cell *, int) = spilled;
void (*volatile spilled_used_beforep)(int *, struct cell *, int) = spilled_used_before;
struct cell r1[16], r2[16];

/* Long long sums with three memory operands: the reloads of an address
   sum (a register plus a word in memory) are among those the merged load
   may mention. */
struct c64 { long long v, w; };
#define SHAPE64(name, statement)                    \
  void name(int *s, struct c64 *tree, int node) {   \
    int n, m, k;                                    \
    n = s[1]; touch(s);                             \
    m = s[2]; touch(s);                             \
    k = s[3]; touch(s);                             \
    statement;                                      \
  }                                                 \
  void (*volatile name##p)(int *, struct c64 *, int) = name;

SHAPE64(sum64, tree[node].v = tree[m + k].w + tree[node - 1].v)
SHAPE64(xor64, tree[node].w = tree[m + k].v ^ tree[node - 1].v)
SHAPE64(sub64, tree[node].w = tree[m + k].v - tree[node - 1].w)

struct cell t[8] = { {1, 0}, {2, 0}, {3, 0}, {4, 0} };
struct cell u[8] = { {1, 9}, {2, 9}, {3, 9}, {4, 9} };
struct cell w[8] = { {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0} };
struct c8 t8[8] = { {1}, {2}, {3}, {4} };
struct c32 t32[8] = { {1}, {2}, {3}, {4} };
struct c32 u32[8] = { {1}, {2}, {3}, {6} };
unsigned char a8[8] = { 1, 2, 3, 4 }, b8[8] = { 10, 20, 30, 40 };
int a32[8] = { 1, 2, 3, 4 }, b32[8] = { 10, 20, 30, 40 }, d32[8], it[8] = { 1, 2, 3, 4, 5 };

void (*volatile joinp)(int *, struct cell *, int) = join;
void (*volatile bytesp)(int *, unsigned char *, unsigned char *, int) = bytes;
void (*volatile wordsp)(int *, int *, int *, int *, int) = words;
void (*volatile same_threep)(int *, struct c8 *, int) = same_three;
void (*volatile two_sumsp)(int *, struct cell *, int) = two_sums;
struct c8 s8[16];
struct c64 s64[16];
struct cell s16[16];

int failures;
void check(const char *what, int got, int want) {
  if (got != want) {
    printf("FAIL %s: %d, expected %d\n", what, got, want);
    failures++;
  }
}

int main(void) {
  int n;
  joinp(h, t, 4);
  check("join", t[4].freq, 6);
  check("calls", calls, 10);
  join8p(h, t8, 4);
  check("join8", t8[4].v, 6);
  sub16p(h, u, 5);
  check("sub16", u[5].freq, 0xfffe);
  or16p(h, u, 6);
  check("or16", u[6].link, 2 | 9);
  join32p(h, t32, 6);
  check("join32", t32[6].v, 6);
  xor32p(h, u32, 7);
  check("xor32", u32[7].v, 2 ^ 6);
  bytesp(h, a8, b8, 5);
  check("bytes", a8[5], 20 + 4);
  wordsp(h, a32, b32, d32, 6);
  check("words", d32[6], 2 + 40);
  fixed_destp(h, w, 0);
  check("fixed_dest", w[3].freq, 6);
  same_destp(h, w, 0);
  check("same_dest", w[1].freq, 2 + 6);
  into_linkp(h, w, 2);
  check("into_link", w[2].link, 3 + 6);
  accumulatep(h, w, 5);
  check("accumulate", w[5].freq, 6 + 8 + 6);
  offset_indexp(h, it, 1);
  check("offset_index", it[1], 2 + 5);
  check("calls", calls, 13 * 10);
  for (n = 0; n < 16; n++) {
    s8[n].v = n * 7 + 1;
    s16[n].freq = n * 9 + 2;
    s16[n].link = n * 3 + 1;
  }
  same_threep(h, s8, 0);
  check("same_three", s8[1].v, 0);
  check("same_three", s8[3].v, 22 + 15);
  two_sumsp(h, s16, 4);
  check("two_sums", s16[4].freq, 38 + 20);
  check("two_sums", s16[2].link, (unsigned short)(10 - 65));
  for (n = 0; n < 16; n++) {
    s64[n].v = n * 0x100000001LL;
    s64[n].w = n * 3 - 0x300000005LL;
  }
  sum64p(h, s64, 4);
  check("sum64 low", (int)s64[4].v, 13);
  check("sum64 high", (int)(s64[4].v >> 32), 0);
  xor64p(h, s64, 6);
  check("xor64 low", (int)s64[6].w, 0);
  check("xor64 high", (int)(s64[6].w >> 32), 0);
  sub64p(h, s64, 7);
  check("sub64 low", (int)s64[7].w, 5);
  check("sub64 high", (int)(s64[7].w >> 32), 5);
  for (n = 0; n < 16; n++) {
    r1[n].freq = r2[n].freq = n * 5 + 1;
    r1[n].link = r2[n].link = n * 3 + 2;
  }
  spilledp(h, r1, 9);
  check("spilled", r1[3].link, 12);
  check("spilled", r1[9].freq, 22);
  check("spilled", r1[2].link, 32);
  spilled_used_beforep(h, r2, 10);
  check("spilled_used_before", r2[4].freq, 12);
  check("spilled_used_before", r2[10].freq, 22);
  check("spilled_used_before", r2[2].link, 10);
  printf("%s\n", failures ? "FAIL" : "ok");
  return failures != 0;
}

void touch(int *p) { calls += *p; }
