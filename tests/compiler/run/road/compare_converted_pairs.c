/* Two operands, each converted (to unsigned, to a narrower type, to long
   long from int or from unsigned) or a bit-field, compared with each of the
   six compares and used as the ?: that picks one of them, for pairs of
   values around the edges of the types: the narrower form of a compare
   must extend each operand the way its own conversions do. */
#include <stdio.h>

struct G { int s5 : 5; unsigned u5 : 5; unsigned u32 : 32; int s32 : 32; } g, h;
static volatile int vals[] = {-1, -2, 0, 1, 255, -125, 0x7fffffff, -0x7fffffff - 1, 0x80, 16, -16};
#define NV (int)(sizeof vals / sizeof vals[0])

/* Reached through pointers, so that the calls stay calls. */
static void put_bit(int b) { putchar('0' + b); }
static void print_value(long long v) { printf(" %lld", v); }
static void (*put)(int) = put_bit;
static void (*mix)(long long) = print_value;

#define CASE(A, B, OP) put((A) OP (B)); mix((A) OP (B) ? (A) : (B));
#define OPS(A, B) CASE(A, B, ==) CASE(A, B, !=) CASE(A, B, <) CASE(A, B, >) CASE(A, B, <=) CASE(A, B, >=)
#define SECOND(A)                                                                                  \
  OPS(A, y) OPS(A, (unsigned)y) OPS(A, (unsigned char)y) OPS(A, (signed char)y) OPS(A, (short)y)   \
  OPS(A, (unsigned short)y) OPS(A, (long long)y) OPS(A, (unsigned long long)y)                     \
  OPS(A, (long long)(unsigned)y) OPS(A, (unsigned long long)(unsigned)y) OPS(A, (y & 0xffffffffu)) \
  OPS(A, (unsigned long long)(signed char)y) OPS(A, (long long)(unsigned char)y) OPS(A, h.s5)      \
  OPS(A, h.u5) OPS(A, h.u32) OPS(A, h.s32) OPS(A, (unsigned)h.s5) OPS(A, (unsigned long long)h.s5)
#define FIRST(NAME, A)                                   \
  static void NAME(int x, int y) {                       \
    g.s5 = x; g.u5 = x; g.u32 = x; g.s32 = x;            \
    h.s5 = y; h.u5 = y; h.u32 = y; h.s32 = y;            \
    SECOND(A)                                            \
    putchar('\n');                                       \
  }

FIRST(int_x, x)
FIRST(unsigned_x, (unsigned)x)
FIRST(uchar_x, (unsigned char)x)
FIRST(schar_x, (signed char)x)
FIRST(short_x, (short)x)
FIRST(ushort_x, (unsigned short)x)
FIRST(llong_x, (long long)x)
FIRST(ullong_x, (unsigned long long)x)
FIRST(llong_unsigned_x, (long long)(unsigned)x)
FIRST(ullong_unsigned_x, (unsigned long long)(unsigned)x)
FIRST(masked_x, (x & 0xffffffffu))
FIRST(ullong_schar_x, (unsigned long long)(signed char)x)
FIRST(llong_uchar_x, (long long)(unsigned char)x)
FIRST(field_s5, g.s5)
FIRST(field_u5, g.u5)
FIRST(field_u32, g.u32)
FIRST(field_s32, g.s32)
FIRST(unsigned_field_s5, (unsigned)g.s5)
FIRST(ullong_field_s5, (unsigned long long)g.s5)

static void (*table[])(int, int) = {
  int_x, unsigned_x, uchar_x, schar_x, short_x, ushort_x, llong_x, ullong_x, llong_unsigned_x, ullong_unsigned_x,
  masked_x, ullong_schar_x, llong_uchar_x, field_s5, field_u5, field_u32, field_s32, unsigned_field_s5,
  ullong_field_s5,
};

int main(void) {
  int i, j, k;
  for (i = 0; i < NV; i++)
    for (j = 0; j < NV; j++)
      for (k = 0; k < (int)(sizeof table / sizeof table[0]); k++) table[k](vals[i], vals[j]);
  return 0;
}
