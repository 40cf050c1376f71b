/* Checks the run-time itself: printf formats, the memory routines and the
   64-bit division helpers. Exits with 0 when everything matches. */
int printf(const char *format, ...);
void *memset(void *, int, unsigned long);
int memcmp(const void *, const void *, unsigned long);
void *memcpy(void *, const void *, unsigned long);

int __cmpdi2(long long a, long long b);
int __ucmpdi2(unsigned long long a, unsigned long long b);
unsigned long long __fixunsdfdi(double x);
long long __muldi3(long long a, long long b);

int main(int argc, char **argv) {
  char a[8], b[8];
  /* Volatile makes the operands be read at run time, so the divisions below cannot be folded into
     constants. */
  volatile long long n = -7000000000LL, d = 3;
  volatile unsigned long long un = 0xffffffffffffffffULL, ud = 10;
  memset(a, 'x', sizeof a);
  memcpy(b, a, sizeof a);
  /* The quotients are only printed, not compared here: -2333333333 and 1844674407370955161. */
  printf("argc=%d %s|%5d|%-4x|%04u|%c|%lld|%llu|%%\n", argc, argv[0] ? "argv" : "none", 42, 255, 7, 'z',
         n / d, un / ud);
  if (memcmp(a, b, sizeof a) != 0) return 1;
  if (n % d != -1) return 2;
  if (un % ud != 5) return 3;
  if (__cmpdi2(n, d) != 0 || __cmpdi2(d, d) != 1 || __ucmpdi2(un, ud) != 2) return 4;
  /* The second product is 2^64 + 2^33 + 1, of which the low 64 bits are 0x200000001. */
  if (__muldi3(n, -d) != 21000000000LL || __muldi3(0x100000001LL, 0x100000001LL) != 0x200000001LL) return 6;
  /* The first value is above 2^63 and takes the subtracting branch; the negative one is answered
     with 0. */
  if (__fixunsdfdi(18000000000000000000.0) != 18000000000000000000ULL || __fixunsdfdi(-1.0) != 0) return 5;
  return 0;
}
