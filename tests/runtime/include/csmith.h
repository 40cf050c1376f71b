/* What the random programs of csmith include: fixed-width integer types,
   arithmetic wrappers that never overflow or divide by zero (an operation
   that would is answered with its first operand), and a CRC-32 checksum of
   the program's globals printed at the end. Plain C89 so that every
   compiler of the road reads it. */
#ifndef RUNTIME_CSMITH_H
#define RUNTIME_CSMITH_H

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <stdint.h>

/* Signed operations of type T with limits MIN and MAX and width BITS. */
#define CSMITH_SIGNED(T, MIN, MAX, BITS)                                                      \
  static T safe_unary_minus_func_##T##_s(T a) { return a == (MIN) ? a : (T)-a; }             \
  static T safe_add_func_##T##_s_s(T a, T b) {                                               \
    if ((a > 0 && b > 0 && a > (MAX) - b) || (a < 0 && b < 0 && a < (MIN) - b)) return a;    \
    return (T)(a + b);                                                                       \
  }                                                                                          \
  static T safe_sub_func_##T##_s_s(T a, T b) {                                               \
    if ((b > 0 && a < (MIN) + b) || (b < 0 && a > (MAX) + b)) return a;                      \
    return (T)(a - b);                                                                       \
  }                                                                                          \
  static T safe_mul_func_##T##_s_s(T a, T b) {                                               \
    if (a > 0 ? (b > 0 ? a > (MAX) / b : b < (MIN) / a)                                     \
              : (b > 0 ? a < (MIN) / b : (a != 0 && b < (MAX) / a)))                        \
      return a;                                                                              \
    return (T)(a * b);                                                                       \
  }                                                                                          \
  static T safe_div_func_##T##_s_s(T a, T b) {                                               \
    if (b == 0 || (a == (MIN) && b == -1)) return a;                                         \
    return (T)(a / b);                                                                       \
  }                                                                                          \
  static T safe_mod_func_##T##_s_s(T a, T b) {                                               \
    if (b == 0 || (a == (MIN) && b == -1)) return a;                                         \
    return (T)(a % b);                                                                       \
  }                                                                                          \
  static T safe_lshift_func_##T##_s_s(T a, int b) {                                          \
    if (a < 0 || b < 0 || b >= (BITS) || a > ((MAX) >> b)) return a;                       \
    return (T)(a << b);                                                                      \
  }                                                                                          \
  static T safe_lshift_func_##T##_s_u(T a, unsigned int b) {                                 \
    if (a < 0 || b >= (BITS) || a > ((MAX) >> b)) return a;                                 \
    return (T)(a << b);                                                                      \
  }                                                                                          \
  static T safe_rshift_func_##T##_s_s(T a, int b) {                                          \
    if (a < 0 || b < 0 || b >= (BITS)) return a;                                             \
    return (T)(a >> b);                                                                      \
  }                                                                                          \
  static T safe_rshift_func_##T##_s_u(T a, unsigned int b) {                                 \
    if (a < 0 || b >= (BITS)) return a;                                                      \
    return (T)(a >> b);                                                                      \
  }

/* Unsigned operations of type T, computed in the wider unsigned type W. */
#define CSMITH_UNSIGNED(T, W, BITS)                                                           \
  static T safe_unary_minus_func_##T##_u(T a) { return (T)-(W)a; }                          \
  static T safe_add_func_##T##_u_u(T a, T b) { return (T)((W)a + (W)b); }                    \
  static T safe_sub_func_##T##_u_u(T a, T b) { return (T)((W)a - (W)b); }                    \
  static T safe_mul_func_##T##_u_u(T a, T b) { return (T)((W)a * (W)b); }                    \
  static T safe_div_func_##T##_u_u(T a, T b) { return b == 0 ? a : (T)(a / b); }             \
  static T safe_mod_func_##T##_u_u(T a, T b) { return b == 0 ? a : (T)(a % b); }             \
  static T safe_lshift_func_##T##_u_s(T a, int b) {                                          \
    return (b < 0 || b >= (BITS)) ? a : (T)((W)a << b);                                      \
  }                                                                                          \
  static T safe_lshift_func_##T##_u_u(T a, unsigned int b) {                                 \
    return b >= (BITS) ? a : (T)((W)a << b);                                                 \
  }                                                                                          \
  static T safe_rshift_func_##T##_u_s(T a, int b) { return (b < 0 || b >= (BITS)) ? a : (T)(a >> b); } \
  static T safe_rshift_func_##T##_u_u(T a, unsigned int b) { return b >= (BITS) ? a : (T)(a >> b); }

/* The range tests run before the operation because signed overflow is undefined:
   safe_add_func_int8_t_s_s(100, 100) finds 100 > 127 - 100 and returns 100. The narrow types
   compute in int by promotion, and there the tests keep the result within T. The unsigned rows
   wrap instead of testing; the cast to W matters for uint16_t, whose operands would otherwise
   promote to signed int, where 65535 * 65535 overflows. In unsigned int that product is 0xFFFE0001
   and is cut to 1. */
CSMITH_SIGNED(int8_t, INT8_MIN, INT8_MAX, 8)
CSMITH_SIGNED(int16_t, INT16_MIN, INT16_MAX, 16)
CSMITH_SIGNED(int32_t, INT32_MIN, INT32_MAX, 32)
CSMITH_SIGNED(int64_t, INT64_MIN, INT64_MAX, 64)
CSMITH_UNSIGNED(uint8_t, unsigned int, 8)
CSMITH_UNSIGNED(uint16_t, unsigned int, 16)
CSMITH_UNSIGNED(uint32_t, unsigned int, 32)
CSMITH_UNSIGNED(uint64_t, unsigned long long, 64)

/* The checksum: CRC-32 over the bytes of every value hashed. */
static uint32_t crc32_tab[256];
/* The running register, shared by every hashing call and kept uninverted. Nothing here resets it,
   so the checksum depends on the order in which values are hashed. */
static uint32_t crc32_context = 0xFFFFFFFFUL;

/* Fills the lookup table and must run before the first byte is hashed. With the table still zero,
   crc32_byte would only shift the register right, and four bytes would empty it whatever their
   values. Running it again writes the same entries. */
static void crc32_gentab(void) {
  int i, j;
  for (i = 0; i < 256; i++) {
    uint32_t crc = (uint32_t)i;
    /* Eight steps divide one byte by the bit-reversed CRC-32 polynomial, lowest bit first. Entry
       128 shows it: seven plain shifts bring it to 1, and the eighth step gives 0 ^ 0xEDB88320. */
    for (j = 0; j < 8; j++) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320UL : crc >> 1;
    crc32_tab[i] = crc;
  }
}

/* The register's low byte combined with b picks the entry, and the mask keeps the index within 0
   to 255. Hashing a single 0 byte first uses entry 255 and leaves 0x2DFD1072, which inverted is
   the CRC-32 0xD202EF8D. */
static void crc32_byte(uint8_t b) { crc32_context = (crc32_context >> 8) ^ crc32_tab[(crc32_context ^ b) & 0xFF]; }

/* Every value is widened to 64 bits by the conversion to uint64_t, so the result does not depend
   on the variable's declared width. A signed -1 of whatever size hashes as eight 0xFF bytes, while
   a uint8_t of 255 hashes as one 0xFF and seven zeros. */
static void transparent_crc(uint64_t val, char *vname, int flag) {
  int i;
  /* Shifting instead of reading memory fixes the order at lowest byte first on any machine: 0x0102
     feeds 02, 01 and six zeros. */
  for (i = 0; i < 8; i++) crc32_byte((uint8_t)(val >> (i * 8)));
  /* The flag controls only the printing; the value is hashed either way. The inversion applies to
     the printed copy, so hashing can go on from the register. */
  if (flag) printf("...checksum after hashing %s : %X\n", vname, crc32_context ^ 0xFFFFFFFFU);
}

/* Hashes memory as it lies, without widening, so byte order and any padding in the range count. A
   zero or negative nbytes leaves the register alone. */
static void transparent_crc_bytes(char *ptr, int nbytes, char *vname, int flag) {
  int i;
  for (i = 0; i < nbytes; i++) crc32_byte((uint8_t)ptr[i]);
  if (flag) printf("...checksum after hashing %s : %X\n", vname, crc32_context ^ 0xFFFFFFFFU);
}

/* Does no set-up: the program has to call crc32_gentab itself. */
static void platform_main_begin(void) {}

/* Prints crc exactly as passed, so a caller that wants it to agree with the intermediate lines
   must invert crc32_context first. The line appears whatever the flag is. */
static void platform_main_end(uint32_t crc, int flag) {
  (void)flag;
  printf("checksum = %X\n", crc);
}

#endif
