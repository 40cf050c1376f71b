/* morvin: -O */
/* Optimised reads of constant indexes into read-only static arrays: a
   scalar element is taken from the initialiser, a structure or union
   element is read from the array itself. */
#include <stdio.h>

union num { int i; unsigned char c[4]; };
struct pair { int a, b; };
static const union num nums[3] = {{7}, {-10}, {258}};
static const struct pair pairs[2] = {{1, 2}, {3, 4}};
static const int plain[3] = {5, 6, 7};

static union num second(void) { return nums[1]; }
static struct pair last(void) { return pairs[1]; }

int main(void) {
  union num n = second();
  struct pair p = last();
  printf("%d %d %d\n", n.i, nums[2].c[1], nums[0].i);
  printf("%d %d %d\n", p.a + p.b, pairs[0].b, plain[2] + plain[0]);
  return 0;
}
