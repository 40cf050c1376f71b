/* GNU C extensions through the expression expander: statement
   expressions, casts to a union, compound literals, label values and
   computed gotos, the address of a nested function (a trampoline), void
   arms of ?:, the ?: with an omitted middle operand, sizeof of a
   variable-size array. clang cannot build nested functions, so only our
   build runs, against expr_gnu_extensions.expected. */
#include <stdio.h>
union U { int i; double d; char c; };
struct P { int a, b; };
static int apply(int (*f)(int), int v) { return f(v); }
int main(void) {
  int fails = 0, k = 3;
  int x = ({ int t = k * 2; t + 1; });
  union U u = (union U)5;
  struct P p = (struct P){7, 8};
  void *lab = &&here;
  int add(int v) { return v + k; }
  if (x != 7) fails++;
  if (u.i != 5) fails++;
  if (p.a + p.b != 15) fails++;
  if (apply(add, 4) != 7) fails++;
  k ? (void)0 : (void)printf("never\n");
  if ((k++, k) != 4) fails++;
  goto *lab;
  fails += 100;
here:
  x = k > 3 ?: 9;
  if (x != 1) fails++;
  {
    char vla[k + 1];
    if (sizeof vla != 5) fails++;
  }
  printf("%d\n", fails);
  return fails;
}
