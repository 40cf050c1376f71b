/* Built-in functions expanded in line when called by their built-in names:
   string length of literals, block copies and compares, type
   classification, constant tests, frame and return addresses, alloca. */
#include <stdio.h>
#include <string.h>

static int fails;
static void check(int line, long long got, long long want) {
  if (got != want) {
    printf("line %d: got %lld, want %lld\n", line, got, want);
    fails++;
  }
}
#define CHECK(x, y) check(__LINE__, (x), (y))

struct rec { int a; char b[5]; };

/* memcmp promises only the sign of its result, so it is reduced to -1, 0 or 1 before being
   checked. */
static int sign(int v) { return v < 0 ? -1 : v > 0; }

static void *where_called(void) { return __builtin_return_address(0); }

int main(void) {
  char buf[16], other[16];
  struct rec r, q;
  int i = 3;
  const char *lit = "literal";
  char *p;

  CHECK(__builtin_strlen("hello"), 5);
  /* Skipping three characters leaves "eral". */
  CHECK(__builtin_strlen(lit + 3), 4);
  /* Four bytes include the terminator, which the strlen below depends on. */
  __builtin_memcpy(buf, "abc", 4);
  CHECK(strlen(buf), 3);
  __builtin_memcpy(other, buf, 4);
  CHECK(other[2], 'c');
  CHECK(sign(__builtin_memcmp(other, "abd", 3)), -1);
  CHECK(__builtin_memcmp(other, "abc", 4), 0);
  CHECK(sign(__builtin_memcmp(buf, "abb", 3)), 1);
  r.a = 7;
  /* The five bytes, terminator included, fill b exactly. */
  __builtin_memcpy(r.b, "wxyz", 5);
  __builtin_memcpy(&q, &r, sizeof r);
  CHECK(q.a, 7);
  CHECK(q.b[3], 'z');

  /* The expected class codes are 1 for an int, 5 for a pointer, 12 for a structure and 8 for a
     double. */
  CHECK(__builtin_classify_type(i), 1);
  CHECK(__builtin_classify_type(lit), 5);
  CHECK(__builtin_classify_type(r), 12);
  CHECK(__builtin_classify_type(1.5), 8);
  CHECK(__builtin_constant_p(42), 1);
  CHECK(__builtin_constant_p(i), 0);
  CHECK(__builtin_constant_p("s"), 1);

  /* Addresses vary between runs, so these two checks ask only for non-null. */
  CHECK(__builtin_frame_address(0) != 0, 1);
  CHECK(where_called() != 0, 1);

  /* i is 3, so the block has 12 bytes and p[11] is its last. */
  p = __builtin_alloca(i * 4);
  p[0] = 1;
  p[11] = 2;
  CHECK(p[0] + p[11], 3);

  if (fails == 0) printf("ok\n");
  return fails;
}
