// new and delete of class objects: members constructed in declaration
// order whatever the initialiser list says, destroyed in reverse; an array
// with a cookie destroyed from the last element to the first; a single
// object deleted through its destructor, and a null pointer not at all.
#include <stdio.h>
int order[32];
int n;
struct A {
  int v;
  A() : v(9) { order[n++] = 9; }
  A(int x) : v(x) { order[n++] = x; }
  ~A() { order[n++] = -v; }
};
struct M {
  A a;
  A b;
  int k;
  M(int x) : b(x + 1), a(x), k(x + 2) { order[n++] = 100 + k; }
  ~M() { order[n++] = -100; }
};
int main() {
  M *m = new M(1);
  delete m;
  A *arr = new A[3];
  arr[1].v = 5;
  arr[2].v = 6;
  delete[] arr;
  A *one = new A(4);
  delete one;
  A *none = 0;
  delete none;
  for (int i = 0; i < n; i++) printf("%d ", order[i]);
  printf("\n");
  return n;
}
