/* Multiplication, division and modulus by constants (shift-and-add
   sequences, shifts for powers of two, store-flag for large unsigned
   divisors) against the same operations by variables. */
#include <stdio.h>

/* The last entry is written as a subtraction because 2147483648 does not fit in int. The loop in
   main hard-codes 11 entries, so its bound must change with this list. */
static volatile int vs[] = {0, 1, -1, 7, -7, 100, -100, 12345, -12345, 2147483647, -2147483647 - 1};
static volatile unsigned vu[] = {0u, 1u, 7u, 100u, 12345u, 2147483647u, 2147483648u, 4000000000u, 4294967295u};

#define MUL(c) (x * (c))
/* Expects x and sum at the point of use. Reading the operand back from the volatile d keeps that
   operation a run-time one, while c stays constant; a disagreement prints a line. Division is
   skipped for 0, and for -1 with the smallest int, whose quotient 2147483648 would overflow. */
#define SCHECK(c)                                                       \
  do {                                                                  \
    volatile int d = (c);                                               \
    if (MUL(c) != x * d) printf("mul %d by %d\n", x, (int)(c));         \
    if ((c) != 0 && !((c) == -1 && x == -2147483647 - 1)) {             \
      if (x / (c) != x / d) printf("div %d by %d\n", x, (int)(c));      \
      if (x % (c) != x % d) printf("mod %d by %d\n", x, (int)(c));      \
    }                                                                   \
    sum = sum * 31u + (unsigned)MUL(c);                                 \
  } while (0)
/* Needs u and sum in scope. Only a zero divisor has to be excluded here, since no unsigned
   quotient can overflow. */
#define UCHECK(c)                                                       \
  do {                                                                  \
    volatile unsigned d = (c);                                          \
    if (u * (c) != u * d) printf("umul %u by %u\n", u, (unsigned)(c));  \
    if ((c) != 0) {                                                     \
      if (u / (c) != u / d) printf("udiv %u by %u\n", u, (unsigned)(c)); \
      if (u % (c) != u % d) printf("umod %u by %u\n", u, (unsigned)(c)); \
    }                                                                   \
    sum = sum * 31u + u * (c) + (c ? u / (c) : 0);                      \
  } while (0)

int main(void) {
  unsigned sum = 0;
  int i;
  for (i = 0; i < 11; i++) {
    int x = vs[i];
    /* For x = -7, dividing by 4 must give -1 with remainder -3, whereas a bare arithmetic shift
       right by 2 would give -2. */
    SCHECK(0); SCHECK(1); SCHECK(-1); SCHECK(2); SCHECK(-2); SCHECK(3); SCHECK(4); SCHECK(-4);
    SCHECK(5); SCHECK(7); SCHECK(-7); SCHECK(8); SCHECK(9); SCHECK(10); SCHECK(12); SCHECK(15);
    SCHECK(16); SCHECK(17); SCHECK(31); SCHECK(45); SCHECK(100); SCHECK(255); SCHECK(1000);
    SCHECK(1024); SCHECK(-1024); SCHECK(65537); SCHECK(1000003); SCHECK(2147483647);
    SCHECK(-2147483647 - 1); SCHECK(0x55555555); SCHECK(-3);
  }
  for (i = 0; i < 9; i++) {
    unsigned u = vu[i];
    UCHECK(1u); UCHECK(2u); UCHECK(3u); UCHECK(7u); UCHECK(10u); UCHECK(14u); UCHECK(16u);
    UCHECK(100u); UCHECK(641u); UCHECK(65536u); UCHECK(2147483647u); UCHECK(2147483648u);
    /* Divisors above half the range leave a quotient of 0 or 1: 4000000000 / 3000000000 is 1,
       remainder 1000000000. */
    UCHECK(3000000000u); UCHECK(4294967295u); UCHECK(0xFFFFFFF0u);
  }
  printf("%u\n", sum);
  return 0;
}
