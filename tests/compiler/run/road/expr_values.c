/* Expressions on locals and globals of every integer width: increments
   whose old value is used, compound assignments, conditional expressions
   and their shortcuts, logical operators, conversions and shifts. */
#include <stdio.h>

/* The checks run as one sequence over shared variables: a value left in i, j, p or arr by one
   statement is the input of the next, so reordering or removing a statement changes later expected
   values. Failures are counted in fails while the run goes on. The count decides whether ok is
   printed and becomes the exit status. */
static int fails;
static void check(int line, long long got, long long want) {
  if (got != want) {
    printf("line %d: got %lld, want %lld\n", line, got, want);
    fails++;
  }
}
#define CHECK(x, y) check(__LINE__, (x), (y))

int gi = 7;
unsigned gu = 3000000000u;
short gs = -300;
unsigned char guc = 250;
signed char gsc = -5;
long long gll = -1234567890123ll;
int arr[8] = {1, 2, 3, 4, 5, 6, 7, 8};

static int id(int x) { return x; }

int main(void) {
  int i = 5, j, k;
  unsigned u;
  short s = gs;
  char c;
  long long ll;
  int *p = arr;

  j = i++;
  /* The first i++ gave 5 and this one gives 6, so j is 11 and i ends at 7. */
  j += i++;
  CHECK(i, 7);
  CHECK(j, 11);
  k = ++i * 2;
  CHECK(k, 16);
  j = i--;
  /* j holds the old i, 8, so this stores 8 into arr[0], which the reads through p below rely on. */
  arr[j - 8] = j;
  CHECK(arr[0], 8);
  CHECK(i, 7);
  j = *p++;
  CHECK(j, 8);
  CHECK(*p, 2);
  /* The parentheses make the increment apply to the element: j gets the old 2, arr[1] becomes 3
     and p stays put. */
  j = (*p)++;
  CHECK(j, 2);
  CHECK(arr[1], 3);
  p += 2;
  CHECK(p[-1], 3);
  CHECK(p - arr, 3);

  i = 100;
  i += 5; CHECK(i, 105);
  i -= 10; CHECK(i, 95);
  i *= 3; CHECK(i, 285);
  i /= 7; CHECK(i, 40);
  i %= 7; CHECK(i, 5);
  i <<= 4; CHECK(i, 80);
  i >>= 2; CHECK(i, 20);
  i |= 3; CHECK(i, 23);
  i &= 0x15; CHECK(i, 21);
  i ^= 0xff; CHECK(i, 234);
  i = -i; CHECK(i, -234);
  /* The arithmetic shift rounds down, so -29.25 becomes -30, where a division would give -29. */
  CHECK(i >> 3, -30);
  CHECK(~i, 233);
  CHECK(!i, 0);
  CHECK(!!i, 1);

  u = gu;
  CHECK(u / 7, 428571428);
  CHECK(u % 7, 4);
  CHECK(u >> 31, 1);
  CHECK(u > 5, 1);
  /* As int the same bits are -1294967296, so the signed comparison gives the answer 1 for the
     opposite relation to the unsigned one above. */
  CHECK((int)u < 5, 1);
  u -= 5;
  CHECK(u, 2999999995u);

  CHECK(s, -300);
  s += 1000;
  CHECK(s, 700);
  /* Only the low 16 bits are kept: 70000 - 65536 = 4464. */
  s = (short)70000;
  CHECK(s, 4464);
  c = (char)gi;
  /* 7 + 250 = 257 wraps to 1 in eight bits, whether char is signed or not. */
  c += 250;
  CHECK(c, 1);
  CHECK(guc + 10, 260);
  guc += 10;
  CHECK(guc, 4);
  CHECK(gsc * 3, -15);
  CHECK((unsigned char)gsc, 251);
  gsc--;
  CHECK(gsc, -6);

  ll = gll;
  CHECK(ll / 1000, -1234567890ll);
  CHECK(ll % 1000, -123);
  CHECK(ll * 3 + 1, -3703703670368ll);
  CHECK(ll >> 4, -77160493133ll);
  CHECK((unsigned long long)ll >> 60, 15);
  CHECK(ll < 0, 1);
  CHECK(ll == gll, 1);
  /* The cast comes before the multiplication because 7000000000 does not fit in int. */
  ll = (long long)gi * 1000000000;
  CHECK(ll, 7000000000ll);
  ll = gu;
  CHECK(ll, 3000000000ll);
  /* Going through int first makes the widening sign-extend, unlike the assignment from gu above. */
  ll = (int)gu;
  CHECK(ll, -1294967296ll);

  i = id(3);
  CHECK(i > 2 ? 10 : 20, 10);
  CHECK(i < 2 ? 10 : 20, 20);
  j = i > 2 ? i + 1 : i;
  CHECK(j, 4);
  j = i == 3 ? i : i - 1;
  CHECK(j, 3);
  j = (i > 0 ? i : -i) + (i < 0 ? i : 0);
  CHECK(j, 3);
  CHECK(i && id(0), 0);
  CHECK(i || id(0), 1);
  CHECK(!i || id(4) == 4, 1);
  CHECK((i & 1) != 0, 1);
  CHECK(i != 0, 1);
  CHECK(id(-8) / 2, -4);
  CHECK(id(-7) % 2, -1);
  CHECK(id(-7) / 2, -3);
  CHECK(id(7) * -9, -63);
  CHECK(i <= j && j <= 3 && j >= 3 && i == j, 1);
  CHECK((i, j), 3);
  k = 0;
  /* k is 0, so the arm with the assignment runs and sets both i and k to 9. */
  k = k ? k : (i = 9);
  CHECK(k, 9);
  CHECK(i, 9);
  CHECK(sizeof(arr) / sizeof arr[0], 8);

  if (fails == 0) printf("ok\n");
  return fails;
}
