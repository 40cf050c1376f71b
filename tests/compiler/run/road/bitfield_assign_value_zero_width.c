/* The value of ++, --, op= and = on an unsigned bit-field of 8 or 16 bits
   that layout turns into a byte or halfword member (after a zero-width
   field, at a suitable offset, also inside a packed structure) is the
   field's new value, zero-extended like a read of the field. */
#include <stdio.h>

struct E { int : 0; unsigned f : 16; };
struct B { char x; unsigned short f : 16; };
struct PB { unsigned char c; struct B s; } __attribute__((packed));
struct C { unsigned long : 0; unsigned char a : 7; long long b : 55; unsigned long long f : 8; };
struct H { short h; long : 0; unsigned char b : 8; unsigned short : 0; unsigned w : 16; };
struct P { char c; int : 0; unsigned short f : 16; unsigned char g : 8; } __attribute__((packed));
struct S { int : 0; signed short f : 16; signed char g : 8; };

struct E e = {40000};
struct PB pb = {1, {3, 40000}};
struct C c = {0, 5, 254};
struct H h = {1, 200, 65000};
struct P p = {1, 65535, 255};
struct S s = {-2, -2};

int main(void) {
  long long got[16], want[16] = {40001, 40002, 40001, 253, 40001, 201, 65001, 203, 0, 0, 65534, 254,
                                 60000, 250, -1, -3};
  int k = 0, failures = 0, i;
  got[k++] = (e.f += 1) + 0;
  got[k++] = (++e.f) + 0;
  got[k++] = (--e.f) + 0;
  got[k++] = (--c.f) + 0;
  got[k++] = (++pb.s.f) + 0;
  got[k++] = (++h.b) + 0;
  got[k++] = (h.w += 1) + 0;
  got[k++] = (h.b |= 2) + 0;
  got[k++] = (++p.f) + 0;       /* 65535 wraps to 0 */
  got[k++] = (++p.g) + 0;       /* 255 wraps to 0 */
  got[k++] = (p.f -= 2) + 0;
  got[k++] = (p.g = 254) + 0;
  got[k++] = (h.w = 60000) + 0;
  got[k++] = (c.f *= 1 + (c.f == 253 ? 0 : 1), c.f - 3) + 0;
  got[k++] = (++s.f) + 0;       /* signed fields stay sign-extended */
  got[k++] = (s.g -= 1) + 0;
  for (i = 0; i < k; i++) {
    printf("%d: %lld\n", i, got[i]);
    if (got[i] != want[i]) {
      printf("  wanted %lld\n", want[i]);
      failures++;
    }
  }
  return failures != 0;
}
