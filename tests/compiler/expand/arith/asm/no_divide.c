/* Divisions and remainders by constants that are done without a divide
   instruction: powers of two (signed and unsigned), unsigned divisors of
   2^31 and above, the most negative int, and the exact division of a
   pointer difference. */
struct twelve {
  char bytes[12];
};
unsigned udiv16(unsigned x) { return x / 16; }
unsigned umod16(unsigned x) { return x % 16; }
unsigned udiv_big(unsigned x) { return x / 3000000000u; }
unsigned udiv_top(unsigned x) { return x / 2147483649u; }
int sdiv2(int x) { return x / 2; }
int sdiv8(int x) { return x / 8; }
int sdiv_neg4(int x) { return x / -4; }
int smod_neg4(int x) { return x % -4; }
int sdiv_min(int x) { return x / (-2147483647 - 1); }
int elements(struct twelve *p, struct twelve *q) { return p - q; }
int times10(int x) { return x * 10; }
