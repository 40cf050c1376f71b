/* Static initialisers of unions whose first member is a bit-field, alone,
   in arrays and inside structures: each element takes the union's size and
   the value is cut to the bit-field's width. */
#include <stdio.h>
union U0 { signed f0 : 14; long long f1; short f2; };
union U1 { unsigned f0 : 3; char c; };
struct S { union U1 u; int after; };
static volatile union U0 g[2] = {{0xE02D6D32L}, {0x1FFF}};
static struct S s[2] = {{{13}, 5}, {{2}, 6}};
union U2 { int whole; unsigned char bytes[4]; };
static union U2 plain[2] = {{0x01020304}, {-1}};
int main(void) {
  printf("%d %d %d\n", (int)sizeof g, g[0].f0, g[1].f0);
  printf("%d %u %d %u %d\n", (int)sizeof s, s[0].u.f0, s[0].after, s[1].u.f0, s[1].after);
  printf("%d %d %d\n", plain[0].bytes[0], plain[1].bytes[3], (int)sizeof plain);
  return 0;
}
