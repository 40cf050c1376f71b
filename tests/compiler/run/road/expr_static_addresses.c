/* Static initialisers whose values are addresses: elements, offsets into
   literals and members, differences of addresses, functions, and lists of
   structures pointing at each other. */
#include <stdio.h>
struct S { int a; char b[6]; struct S *next; };
int arr[10];
struct S s1 = {1, "hi", 0};
struct S s2 = {2, "yo", &s1};
int *pa = &arr[3];
int *pb = arr + 5;
char *str = "hello" + 1;
char *pc = &s2.b[2];
long diff = (char *)&arr[4] - (char *)&arr[1];
static int f(int x) { return x + 1; }
int (*fp)(int) = f;
struct S *list[3] = {&s1, &s2, 0};
int main(void) {
  int fails = 0;
  arr[3] = 7; arr[5] = 9;
  if (*pa != 7) fails++;
  if (*pb != 9) fails++;
  if (*str != 'e') fails++;
  if (pc != s2.b + 2) fails++;
  if (diff != 12) fails++;
  if (fp(1) != 2) fails++;
  if (list[1]->next->a != 1) fails++;
  if (s2.next->b[1] != 'i') fails++;
  printf("%d\n", fails);
  return fails;
}
