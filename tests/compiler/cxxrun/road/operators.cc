// Built-in operators on plain data: arithmetic and its narrowing, shifts,
// comparisons, pointer arithmetic and differences, increments, the
// conditional and comma operators, casts, and compound assignments.
#include <stdio.h>

static int fails = 0;
static void check(int line, long long got, long long want) {
  if (got != want) { printf("line %d: got %lld want %lld\n", line, got, want); fails++; }
}
#define CHECK(e, v) check(__LINE__, (long long)(e), (long long)(v))

static int twice(int v) { return v * 2; }
static int side = 0;
static int bump() { return ++side; }

int main() {
  int a = 7, b = -3;
  unsigned u = 0xfffffff0u;
  unsigned char c1 = 200, c2 = 100;
  CHECK(a + b, 4);
  CHECK(a * b, -21);
  CHECK(a / b, -2);
  CHECK(a % b, 1);
  CHECK(u / 16, 0x0fffffffu);
  CHECK(u >> 4, 0x0fffffffu);
  CHECK(b >> 1, -2);
  CHECK(1 << 10, 1024);
  CHECK((unsigned char)(c1 + c2), 44);
  CHECK(c1 / c2, 2);
  CHECK(c1 & 0xf0, 0xc0);
  CHECK(~c1 & 0xff, 55);
  CHECK(a > b, 1);
  CHECK(u > 5u, 1);
  CHECK(a == 7 && b != 0, 1);
  CHECK(a < 0 || b < 0, 1);
  CHECK(!a, 0);
  CHECK(-a, -7);
  CHECK(+a, 7);

  int arr[5] = {10, 20, 30, 40, 50};
  int *p = arr;
  int *q = &arr[4];
  CHECK(q - p, 4);
  CHECK(*(p + 2), 30);
  CHECK(p[3], 40);
  CHECK(3[p], 40);
  CHECK(*(q - 1), 40);
  CHECK(p < q, 1);
  CHECK(p == arr, 1);
  p++;
  CHECK(*p, 20);
  ++p;
  CHECK(*p--, 30);
  CHECK(*p, 20);
  int i = 5;
  CHECK(i++, 5);
  CHECK(i, 6);
  CHECK(--i, 5);
  CHECK(i--, 5);
  CHECK(i, 4);

  i = 10;
  i += 5;
  CHECK(i, 15);
  i -= 3;
  i *= 2;
  i /= 4;
  CHECK(i, 6);
  i <<= 2;
  i |= 1;
  i ^= 3;
  i &= 0xff;
  CHECK(i, 26);
  i %= 7;
  CHECK(i, 5);
  p = arr;
  p += 3;
  CHECK(*p, 40);

  CHECK(a > 0 ? a : b, 7);
  CHECK(a < 0 ? a : b, -3);
  int *r = a ? arr : 0;
  CHECK(r == arr, 1);
  int x = 0, y = 0;
  (a > 0 ? x : y) = 9;
  CHECK(x, 9);
  CHECK((bump(), bump(), side), 2);
  x = (y = 4, y + 1);
  CHECK(x, 5);

  double d = 7.5;
  CHECK((int)d, 7);
  CHECK((long)(d * 2), 15);
  float f = 1.5f;
  CHECK(f * 2 == 3.0, 1);
  CHECK((char)300, 44);
  CHECK((unsigned short)-1, 65535);
  long long big = 1LL << 40;
  CHECK(big >> 38, 4);
  CHECK(static_cast<int>(d), 7);
  const int *cp = arr;
  CHECK(*const_cast<int *>(cp), 10);
  CHECK(reinterpret_cast<long>(p) - reinterpret_cast<long>(arr), 12);

  int (*fn)(int) = twice;
  CHECK(fn(21), 42);
  CHECK((*fn)(4), 8);
  CHECK(sizeof arr / sizeof arr[0], 5);

  bool flag = false;
  flag++;
  CHECK(flag, 1);
  printf("%s\n", fails ? "FAIL" : "ok");
  return fails;
}
