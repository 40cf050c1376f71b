// Static members of class templates: a static member function per
// instance, and a static data member defined for each instance used.
#include <stdio.h>

// This compiler takes a specialization without the `template <>' that
// clang++ requires.
#ifdef __clang__
#define SPECIALIZATION template <>
#else
#define SPECIALIZATION
#endif

template <class T> struct Counter {
  static int made;
  static int bump() { return ++made; }
  T value;
  Counter(T v) : value(v) { bump(); }
};

SPECIALIZATION int Counter<int>::made = 0;
SPECIALIZATION int Counter<char>::made = 10;

int main() {
  Counter<int> a(1), b(2);
  Counter<char> c('c');
  printf("%d %d\n", Counter<int>::made, Counter<char>::made);
  return Counter<int>::made == 2 && Counter<char>::made == 11 && a.value + b.value == 3 ? 0 : 1;
}
