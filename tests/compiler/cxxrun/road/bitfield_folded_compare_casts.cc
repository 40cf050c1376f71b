// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fomit-frame-pointer
// A compare of a stored bit-field (++, --, an assignment or a compound
// assignment) with a constant it cannot hold is folded to its truth value
// after the store; the value cast to long long keeps that type through a
// shift, a variadic argument and a cast to int first, for long long fields
// that layout makes byte, halfword and word members and fields that stay
// bit-fields, signed and unsigned, beside a comma expression whose value is
// another long long and an int field.
#include <stdio.h>

struct B8 { long long f : 8; };
struct H16 { short x; long long f : 16; };
struct W32 { long long f : 32; };
struct U8 { char c; unsigned long long f : 8; };
struct Odd { long long f : 7; };
struct Wide { long long f : 40; };
struct I8 { int f : 8; };
static B8 b8 = { 3 };
static H16 h16 = { 0, 3 };
static W32 w32 = { 3 };
static U8 u8 = { 0, 3 };
static Odd odd = { 3 };
static Wide wide = { 3 };
static I8 i8 = { 3 };
static long long other = 5;

static void show(const char *what, long long v) { printf("%s %lld\n", what, v); }

#define FORMS(F, OUT)                                                              \
  show(#F " inc", (long long)(++F.f != OUT) << 40);                               \
  show(#F " dec", (long long)(--F.f < OUT) << 40);                                \
  show(#F " set", (long long)((F.f = 4) != OUT) << 40);                           \
  show(#F " add", (long long)((F.f += 1) != OUT) << 40);                          \
  show(#F " post", (long long)(F.f++ != OUT) << 40);                              \
  show(#F " int", (long long)(int)(++F.f != OUT) << 40);                          \
  show(#F " not", (long long)!(++F.f == OUT) << 40);                              \
  show(#F " kept", (long long)(++F.f != 2) << 40);                                \
  printf(#F " variadic %lld %d\n", (long long)(++F.f != OUT), (int)sizeof((long long)(--F.f != OUT))); \
  show(#F " comma", (++F.f, other) << 40);                                        \
  show(#F " value", (long long)F.f);

int main() {
  FORMS(b8, 257)
  FORMS(h16, 65537)
  FORMS(w32, 0x100000000LL)
  FORMS(u8, 256)
  FORMS(odd, 200)
  FORMS(wide, 0x10000000000LL)
  FORMS(i8, 257)
  return 0;
}
