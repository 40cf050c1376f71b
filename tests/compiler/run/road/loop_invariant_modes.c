/* morvin: -O */
/* Loop-invariant motion gives registers loaded with the same constant one
   register: an int and a long long both set to 0 share the long long's,
   the int becoming its low part. Where that low part is no valid operand
   (the index of an address) the two keep their own registers. */
#include <stdio.h>

int a, b, c[4], e4[4];
long long d = 5;

void store_index(void) {
  for (;;) {
    long long f = a = 0;
    for (; a <= 0;) {
      c[a] = 0 < d;
      return;
    }
    f ^= b;
    for (; f;)
      ;
  }
}

int load_index(void) {
  int r = 0;
  for (;;) {
    long long f = a = 0;
    for (; a <= 0;) {
      r = e4[a] + (0 < d);
      return r;
    }
    f ^= b;
    for (; f;)
      ;
  }
}

void offset_index(void) {
  for (;;) {
    long long f = a = 0;
    long long g;
    for (; a <= 0;) {
      g = f + 7;
      c[a + 2] = (int)g + (0 < d);
      return;
    }
    f ^= b;
    for (; f;)
      ;
  }
}

int main(void) {
  int failures = 0;
  e4[0] = 41;
  store_index();
  if (c[0] != 1) { printf("FAIL store_index: %d\n", c[0]); failures++; }
  if (load_index() != 42) { printf("FAIL load_index\n"); failures++; }
  offset_index();
  if (c[2] != 8) { printf("FAIL offset_index: %d\n", c[2]); failures++; }
  printf("%s\n", failures ? "FAIL" : "ok");
  return failures != 0;
}
