// Function templates deduced from the call: max for ints, doubles and
// pointers, swap through references, a template calling another.
#include <stdio.h>

template <class T> T max_of(T a, T b) { return a > b ? a : b; }

template <class T> void swap_them(T &a, T &b) {
  T t = a;
  a = b;
  b = t;
}

template <class T> T biggest(T a, T b, T c) { return max_of(max_of(a, b), c); }

int main() {
  int i = 3, j = 9;
  swap_them(i, j);
  double x = 1.5, y = -2.0;
  swap_them(x, y);
  int arr[2] = {1, 2};
  int *p = max_of(&arr[0], &arr[1]);
  printf("%d %d %d %d %d\n", max_of(2, 7), i, j, (int)(max_of(x, y) * 2), *p);
  printf("%d\n", biggest(4, 11, 6));
  return i == 9 && j == 3 && x == -2.0 && *p == 2 && biggest(4, 11, 6) == 11 ? 0 : 1;
}
