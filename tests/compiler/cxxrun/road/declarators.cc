// Declarators: pointers, arrays, functions and references combined;
// typedefs; storage classes; const objects; narrow parameters that keep
// their own types for overloading.
#include <stdio.h>

typedef int row[3];
typedef int (*binary)(int, int);

static int add(int a, int b) { return a + b; }
static int mul(int a, int b) { return a * b; }

static int table[2][3] = {{1, 2, 3}, {4, 5, 6}};
static binary ops[2] = {add, mul};
const int limit = 4;
extern int shared;
int shared = 7;

// The four overloads differ only in the parameter's type. If a char or short argument were
// promoted before the choice, kind would give 3 instead of 1 or 2.
static int kind(char) { return 1; }
static int kind(short) { return 2; }
static int kind(int) { return 3; }
static int kind(long) { return 4; }

// The reference keeps the bound, so only an array of exactly three ints binds here, not a pointer.
static int sum_row(const row &r) { return r[0] + r[1] + r[2]; }
// A function taking an int and returning a pointer to a binary function. which is not checked and
// must be 0 or 1.
static int (*pick(int which))(int, int) { return ops[which]; }
static void bump(int &x, int *y) { x++; (*y)++; }

int main() {
  int local[limit];
  int *p = &table[1][0];
  // A step of rows is a whole row of three ints, so rows[1][1] is 5.
  int (*rows)[3] = table;
  for (int i = 0; i < limit; i++) local[i] = i * i;
  int a = 1, b = 2;
  bump(a, &b);
  char c = 'x';
  short s = 3;
  long l = 5;
  int checks = sum_row(table[0]) == 6 && p[2] == 6 && rows[1][1] == 5 && pick(1)(6, 7) == 42 &&
               pick(0)(6, 7) == 13 && local[3] == 9 && a == 2 && b == 3 && shared == 7 &&
               kind(c) == 1 && kind(s) == 2 && kind(a) == 3 && kind(l) == 4 &&
               sizeof(row) == 3 * sizeof(int) && sizeof(table) == 6 * sizeof(int);
  printf("%d %d %d %d\n", sum_row(table[1]), pick(1)(3, 4), local[2], kind(c) + kind(l));
  return checks ? 0 : 1;
}
