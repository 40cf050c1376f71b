// Instances nested through base classes: each level's base is the instance
// one level down, seventeen instances deep (Level<0> is written out); and
// instances named inside the arguments of others.
#include <stdio.h>

// This compiler takes a specialization without the `template <>' that
// clang++ requires.
#ifdef __clang__
#define SPECIALIZATION template <>
#else
#define SPECIALIZATION
#endif

template <int N> struct Level : Level<N - 1> {
  int here;
  Level() { here = N; }
  int total() { return here + Level<N - 1>::total(); }
};

SPECIALIZATION struct Level<0> {
  int total() { return 0; }
};

template <class A, class B> struct Pair {
  A first;
  B second;
};

int main() {
  Level<17> deep;
  Pair<int, Pair<char, int> > p;
  p.first = 1;
  p.second.first = 'a';
  p.second.second = 3;
  printf("%d %d\n", deep.total(), p.first + p.second.second);
  return deep.total() == 153 && p.second.first == 'a' ? 0 : 1;
}
