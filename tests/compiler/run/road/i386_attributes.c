/* Calling conventions chosen by function-type attributes: register
   arguments, callee-popped arguments, and structures returned in memory.
   Both builds compile caller and callee alike, so only the results are
   compared (morvin's register assignment differs from clang's for long long
   and double arguments, as its calling convention says). */
#include <stdio.h>

struct pair { int a, b; };

int add3(int a, int b, int c) __attribute__((regparm(3)));
long long mix(int a, long long b, int c) __attribute__((regparm(3)));
double scale(double d, int x, int y) __attribute__((regparm(2)));
int sub2(int a, int b) __attribute__((stdcall));
struct pair swap(struct pair p) __attribute__((stdcall));
int neg(int a) __attribute__((cdecl));

int add3(int a, int b, int c) { return a * 100 + b * 10 + c; }
long long mix(int a, long long b, int c) { return b * a + c; }
double scale(double d, int x, int y) { return d * x - y; }
int sub2(int a, int b) { return a - b; }
struct pair swap(struct pair p) {
  struct pair q;
  q.a = p.b;
  q.b = p.a;
  return q;
}
int neg(int a) { return -a; }
struct pair make(int a, int b) {
  struct pair p;
  p.a = a;
  p.b = b;
  return p;
}

int (*volatile through_pointer)(int) = neg;

int main(void) {
  int i, total = 0;
  struct pair p, q;
  for (i = 0; i < 5; i++) {
    total += add3(i, i + 1, i + 2);
    total += (int)mix(i, 1000000007LL * i, -i);
    total += (int)scale(1.5, i, 3);
    total += sub2(total, i) & 0xff;
    total += neg(i);
  }
  p = make(3, 4);
  q = swap(p);
  printf("%d %d %d %d %d\n", total, q.a, q.b, add3(1, 2, 3), through_pointer(6));
  return q.a == 4 && q.b == 3 ? 0 : 1;
}
