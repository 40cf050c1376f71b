/* Compares of narrow and converted operands with constants of 32 and 64
   bits, swept over a table: the operand is a char, short, int or long long
   variable, an int converted to a narrower or unsigned type or masked, or a
   bit-field of several widths and both signednesses; the constant has bit
   31 set or not, is negative, or needs 64 bits; each of the six compares is
   taken as a value, as the test of an if, and as the condition of a ?:
   whose arm is the compared operand. The operand is also the value of an
   assignment of a constant or of a compound assignment (to bit-fields, to
   fields that layout makes byte and halfword members, to narrow
   variables), and a field masked or converted. Then ++ and -- of
   bit-fields and narrow variables inside compares, with the value left
   behind. */
#include <stdio.h>

static const long long values[] = {
  -1, -125, 0, 1, 127, 128, 255, 256, 65535, -32768,
  0x7fffffff, -0x7fffffffLL - 1, 0xffffffffLL, 0xffffff83LL, 0x100000000LL, 0x180000001LL,
};
#define NV (int)(sizeof values / sizeof values[0])
static volatile long long vv[NV];

static char bits[2048];
static int nbits;
static unsigned long long hash;

/* Reached through pointers, so that the thousands of calls stay calls. */
static void put_bit(int b) { bits[nbits++] = (char)('0' + b); }
static void mix_value(long long v) { hash = (hash ^ (unsigned long long)v) * 1099511628211ULL; }
static void (*put)(int) = put_bit;
static void (*mix)(long long) = mix_value;
static void begin(void) { nbits = 0; hash = 14695981039346656037ULL; }
static void end(const char *kind, int i) {
  bits[nbits] = 0;
  printf("%s %lld %s %08x%08x\n", kind, values[i], bits, (unsigned)(hash >> 32), (unsigned)hash);
}

/* One compare in every context. */
#define ALL(E, OP, C)                                                   \
  put((E) OP (C));                                                      \
  if ((E) OP (C)) put(1); else put(0);                                  \
  mix((E) OP (C) ? (E) : 1LL);                                          \
  mix((E) OP (C) ? 2ULL : (E));
#define OPS(K, E, C) K(E, ==, C) K(E, !=, C) K(E, <, C) K(E, >, C) K(E, <=, C) K(E, >=, C)
#define CONSTS(K, E)                                                    \
  OPS(K, E, 0) OPS(K, E, 1) OPS(K, E, -1) OPS(K, E, 255)                \
  OPS(K, E, 256) OPS(K, E, -125) OPS(K, E, 0x7fffffff)                  \
  OPS(K, E, 0x80000000u) OPS(K, E, 0xffffffffu) OPS(K, E, 0xffffff83u)  \
  OPS(K, E, 0xffffffffULL) OPS(K, E, 0x80000000ULL)                     \
  OPS(K, E, 4294967295LL) OPS(K, E, 0xffffffffffffff83ULL)              \
  OPS(K, E, -1LL) OPS(K, E, 0x100000000LL)                              \
  OPS(K, E, 0xffffffff80000000ULL)

/* A variable of type T holding each value in turn. */
#define VAR_KIND(NAME, T, E)                                            \
  static void NAME(void) {                                              \
    int i;                                                              \
    for (i = 0; i < NV; i++) {                                          \
      T x = (T)vv[i];                                                   \
      begin();                                                          \
      CONSTS(ALL, E)                                                    \
      end(#NAME, i);                                                    \
    }                                                                   \
  }

struct fields {
  int s1 : 1; int s3 : 3; int s8 : 8; int s16 : 16; int s31 : 31; int s32 : 32;
  unsigned u1 : 1; unsigned u4 : 4; unsigned u8 : 8; unsigned u16 : 16; unsigned u31 : 31; unsigned u32 : 32;
  signed char c3 : 3; unsigned char c5 : 5; short h9 : 9; unsigned short h12 : 12;
};
static struct fields g;

/* Fields on byte and halfword boundaries, which layout may make plain
   members of their own size. */
struct aligned {
  int a8 : 8; unsigned b8 : 8; short a16 : 16;
  long c8 : 8; signed char d8 : 8; int : 0; unsigned short b16 : 16; unsigned long e8 : 8;
};
static struct aligned a;
static signed char sc;
static unsigned short us;

/* The value of the store S (an assignment of a constant or a compound
   assignment; S is evaluated afresh for each compare) as the operand. */
#define STORE_KIND(NAME, S)                                             \
  static void store_##NAME(void) {                                      \
    int i;                                                              \
    for (i = 0; i < NV; i++) {                                          \
      g.s8 = g.u8 = g.u16 = g.s16 = vv[i];                              \
      a.a8 = a.b8 = a.a16 = a.c8 = a.d8 = a.b16 = a.e8 = vv[i];         \
      begin();                                                          \
      CONSTS(ALL, (S))                                                  \
      end("store_" #NAME, i);                                           \
    }                                                                   \
  }

/* A bit-field of g holding each value in turn. */
#define FIELD_KIND(F)                                                   \
  static void field_##F(void) {                                         \
    int i;                                                              \
    for (i = 0; i < NV; i++) {                                          \
      g.F = vv[i];                                                      \
      begin();                                                          \
      CONSTS(ALL, g.F)                                                  \
      end("field_" #F, i);                                              \
    }                                                                   \
  }

VAR_KIND(schar, signed char, x)
VAR_KIND(uchar, unsigned char, x)
VAR_KIND(sshort, short, x)
VAR_KIND(ushort, unsigned short, x)
VAR_KIND(sint, int, x)
VAR_KIND(uint, unsigned, x)
VAR_KIND(sllong, long long, x)
VAR_KIND(ullong, unsigned long long, x)
VAR_KIND(int_as_unsigned, int, (unsigned)x)
VAR_KIND(int_as_uchar, int, (unsigned char)x)
VAR_KIND(int_as_schar, int, (signed char)x)
VAR_KIND(int_as_short, int, (short)x)
VAR_KIND(int_masked, int, (x & 0xffffffffu))
VAR_KIND(int_offset_unsigned, int, ((unsigned)x - 0x7fffffffu))
VAR_KIND(int_as_ullong, int, (unsigned long long)x)
VAR_KIND(int_as_unsigned_as_llong, int, (long long)(unsigned)x)
VAR_KIND(unsigned_as_int, unsigned, (int)x)
VAR_KIND(schar_as_unsigned, signed char, (unsigned)x)
VAR_KIND(uchar_as_schar, unsigned char, (signed char)x)
VAR_KIND(short_as_unsigned, short, (unsigned)x)
VAR_KIND(llong_as_unsigned, long long, (unsigned)x)
VAR_KIND(llong_as_int, long long, (int)x)
FIELD_KIND(s1) FIELD_KIND(s3) FIELD_KIND(s8) FIELD_KIND(s16) FIELD_KIND(s31) FIELD_KIND(s32)
FIELD_KIND(u1) FIELD_KIND(u4) FIELD_KIND(u8) FIELD_KIND(u16) FIELD_KIND(u31) FIELD_KIND(u32)
FIELD_KIND(c3) FIELD_KIND(c5) FIELD_KIND(h9) FIELD_KIND(h12)
STORE_KIND(a8_min, a.a8 = -128) STORE_KIND(a8_minus1, a.a8 = -1) STORE_KIND(a8_wide, a.a8 = 0xffffff80u)
STORE_KIND(b8_255, a.b8 = 255) STORE_KIND(b8_minus128, a.b8 = -128) STORE_KIND(a16_min, a.a16 = -32768)
STORE_KIND(a16_ffff, a.a16 = 0xffffLL) STORE_KIND(c8_min, a.c8 = -128) STORE_KIND(d8_129, a.d8 = 129)
STORE_KIND(b16_minus1, a.b16 = -1) STORE_KIND(e8_minus1, a.e8 = -1LL) STORE_KIND(s8_min, g.s8 = -128)
STORE_KIND(s16_min, g.s16 = -32768) STORE_KIND(u8_minus1, g.u8 = -1) STORE_KIND(u16_big, g.u16 = 0x18000ULL)
STORE_KIND(s3_min, g.s3 = -4) STORE_KIND(u31_all, g.u31 = 0xffffffffu) STORE_KIND(s31_min, g.s31 = -0x40000000)
STORE_KIND(sc_min, sc = -128) STORE_KIND(us_all, us = 0xffff)
STORE_KIND(a8_or, a.a8 |= 0x80u) STORE_KIND(b8_or, a.b8 |= 0xffffffffULL) STORE_KIND(a16_and, a.a16 &= -256)
STORE_KIND(u16_xor, g.u16 ^= 0x8000u) STORE_KIND(s8_add, g.s8 += 1LL) STORE_KIND(u31_or, g.u31 |= 4294967295ULL)
STORE_KIND(s8_masked, g.s8 & 0xffffffffu) STORE_KIND(s3_masked, g.s3 & 0xffffffffu)
STORE_KIND(a8_unsigned, (unsigned)a.a8) STORE_KIND(a16_ullong, (unsigned long long)a.a16)
STORE_KIND(b8_schar, (signed char)a.b8) STORE_KIND(s16_uchar, (unsigned char)g.s16)

/* ++ and -- of a field or variable compared with a constant: the compare
   sees the old value (post) or the new one (pre), and the value left
   behind is the stored one, wrapped at the field's width. */
#define STEP(L, OP, C, V)                                               \
  L = V; put((L++) OP (C)); mix(L);                                     \
  L = V; put((L--) OP (C)); mix(L);                                     \
  L = V; put((++L) OP (C)); mix(L);                                     \
  L = V; put((--L) OP (C)); mix(L);                                     \
  L = V; if ((L++) OP (C)) put(1); else put(0);                         \
  L = V; mix((L--) OP (C) ? 5 : 6);
#define STEP_EQS(L, C, V) STEP(L, ==, C, V) STEP(L, !=, C, V)
#define STEP_OPS(L, C, V) STEP_EQS(L, C, V) STEP(L, <, C, V) STEP(L, >, C, V)
/* NEG gives the compares with negative constants. A post-increment of an
   unsigned field narrower than int is an int here, where clang keeps it
   unsigned, so such fields are not ordered against negative constants. */
#define STEP_CONSTS(L, V, NEG)                                          \
  STEP_OPS(L, 0, V) STEP_OPS(L, 1, V) NEG(L, -1, V)                     \
  STEP_OPS(L, 2, V) NEG(L, -2, V) STEP_OPS(L, 8, V)                     \
  NEG(L, -9, V) STEP_OPS(L, 16, V) STEP_OPS(L, 15, V)                   \
  STEP_OPS(L, 128, V) NEG(L, -129, V) STEP_OPS(L, 256, V)               \
  STEP_OPS(L, 255, V) STEP_OPS(L, 65536, V) STEP_OPS(L, 0xffffffffu, V) \
  STEP_OPS(L, 0x100000000LL, V) STEP_OPS(L, 0xffffffffULL, V)

#define STEP_FIELD(F, NEG)                                              \
  static void step_##F(void) {                                          \
    int i;                                                              \
    for (i = 0; i < NV; i++) {                                          \
      long long v = vv[i];                                              \
      begin();                                                          \
      STEP_CONSTS(g.F, v, NEG)                                            \
      end("step_" #F, i);                                               \
    }                                                                   \
  }
#define STEP_VAR(NAME, T)                                               \
  static void step_##NAME(void) {                                       \
    int i;                                                              \
    for (i = 0; i < NV; i++) {                                          \
      T x;                                                              \
      long long v = vv[i];                                              \
      begin();                                                          \
      STEP_CONSTS(x, v, STEP_OPS)                                            \
      end("step_" #NAME, i);                                            \
    }                                                                   \
  }

/* Signed fields of int's width are left out: their ++ at the top of the
   range would overflow. */
STEP_FIELD(s1, STEP_OPS) STEP_FIELD(s3, STEP_OPS) STEP_FIELD(s8, STEP_OPS) STEP_FIELD(s16, STEP_OPS)
STEP_FIELD(s31, STEP_OPS) STEP_FIELD(c3, STEP_OPS) STEP_FIELD(h9, STEP_OPS)
STEP_FIELD(u1, STEP_EQS) STEP_FIELD(u4, STEP_EQS) STEP_FIELD(u8, STEP_EQS) STEP_FIELD(u16, STEP_EQS)
STEP_FIELD(u31, STEP_EQS) STEP_FIELD(u32, STEP_OPS) STEP_FIELD(c5, STEP_EQS) STEP_FIELD(h12, STEP_EQS)
STEP_VAR(schar, signed char) STEP_VAR(uchar, unsigned char) STEP_VAR(sshort, short)
STEP_VAR(ushort, unsigned short) STEP_VAR(uint, unsigned)

/* Called through a table, so that no case is inlined into another. */
static void (*table[])(void) = {
  schar, uchar, sshort, ushort, sint, uint,
  sllong, ullong, int_as_unsigned, int_as_uchar, int_as_schar, int_as_short,
  int_masked, int_offset_unsigned, int_as_ullong, int_as_unsigned_as_llong, unsigned_as_int, schar_as_unsigned,
  uchar_as_schar, short_as_unsigned, llong_as_unsigned, llong_as_int, field_s1, field_s3,
  field_s8, field_s16, field_s31, field_s32, field_u1, field_u4,
  field_u8, field_u16, field_u31, field_u32, field_c3, field_c5,
  field_h9, field_h12, step_s1, step_s3, step_s8, step_s16,
  step_s31, step_u1, step_u4, step_u8, step_u16, step_u31,
  step_u32, step_c3, step_c5, step_h9, step_h12, step_schar,
  step_uchar, step_sshort, step_ushort, step_uint, store_a8_min, store_a8_minus1,
  store_a8_wide, store_b8_255, store_b8_minus128, store_a16_min, store_a16_ffff, store_c8_min,
  store_d8_129, store_b16_minus1, store_e8_minus1, store_s8_min, store_s16_min, store_u8_minus1,
  store_u16_big, store_s3_min, store_u31_all, store_s31_min, store_sc_min, store_us_all,
  store_a8_or, store_b8_or, store_a16_and, store_u16_xor, store_s8_add, store_u31_or,
  store_s8_masked, store_s3_masked, store_a8_unsigned, store_a16_ullong, store_b8_schar, store_s16_uchar,
};

int main(void) {
  int i;
  for (i = 0; i < NV; i++) vv[i] = values[i];
  for (i = 0; i < (int)(sizeof table / sizeof table[0]); i++) table[i]();
  return 0;
}
