/* Bit-fields of elements past the end of an array: valid C, undefined only
   if the access runs. No unit inside the array holds such a field, and the
   split into pieces looked for one again without end. The accesses past
   the end are compiled and never run; the same shapes inside the arrays
   run and print. */
#include <stdio.h>

struct s { int a : 4; } b[1];
struct u { unsigned a : 4, c : 7; } ub[1];
struct p { char x; int a : 12; } __attribute__((packed)) pb[2];
struct w { char x; short y; long long a : 40; } wb[2];
struct t { char x; int a : 20; } tb[3];
volatile struct v { int a : 4; unsigned c : 9; } vb[1];
volatile int never;

int past_read(void) { return b[1].a + b[1000].a + ub[1].c + pb[2].a + pb[7].a + tb[3].a; }
long long past_wide(void) { return wb[2].a + wb[5].a; }
void past_store(int v) {
  b[1].a = v; b[1000].a = 3; ub[1].a = 15; ub[1000].c = v; pb[2].a = 0; wb[2].a = v; tb[100].a = -1;
}
void past_update(void) { b[1].a += 2; ub[1].c |= 3; pb[2].a ^= 1; wb[3].a -= 7; tb[3].a++; }
int past_volatile(void) { vb[1].a = 3; vb[2].c += 1; return vb[1].a + vb[9].c + (vb[1].a == 3 && vb[1].c == 5); }

int in_read(int k) { return b[k - 1].a + ub[k - 1].c + pb[k].a + tb[k + 1].a; }
long long in_wide(int k) { return wb[k].a; }
void in_store(int k, int v) {
  b[k - 1].a = v; ub[k - 1].a = 15; ub[k - 1].c = v; pb[k].a = v * 3; wb[k].a = v; tb[k + 1].a = -v;
}

int main(void) {
  if (never) {
    past_store(1);
    past_update();
    printf("%d %lld %d\n", past_read(), past_wide(), past_volatile());
  }
  in_store(1, 5);
  printf("%d %lld\n", in_read(1), in_wide(1));
  in_store(1, -6);
  b[0].a += 2; ub[0].c |= 3; pb[1].a ^= 1; wb[1].a -= 7; tb[2].a++;
  vb[0].a = -3; vb[0].c += 300;
  printf("%d %lld %d %d %d %d %d\n", in_read(1), in_wide(1), b[0].a, ub[0].a, pb[1].x, vb[0].a, vb[0].c);
  return 0;
}
