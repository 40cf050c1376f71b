/* Two unsigned divisions by large constants are not one division by their product
   taken modulo 2^32 (optimised: the combiner and cse merge such divisions). */
int printf(const char *, ...);
volatile unsigned gu = 2147483647u;
volatile long gl = -1;
int main(void) {
  unsigned u = gu; long v = gl;
  /* u / 4294967232u and u / 4294967295u are 0, 0xffffffff / 2147483647 is 2: expected 0 0 0 0 */
  printf("%u %u %llu %llu\n", ((u / 4294967232u) / 4294967295u) >> 1, ((u / 4294967295u) / 4294967295u) >> 1,
         ((u / 4294967232u) / 4294967295ULL) >> 7, (((unsigned long)v) / 2147483647LL) / 2147483647ULL);
  return 0;
}
