// The declaration side of class templates: default arguments of type and
// value parameters, value parameters of integer, pointer and function
// pointer type, instances named inside the arguments of others, one
// instance for one argument list, and the template's own name inside its
// body, nested type names of instances and of type parameters.
#include <stdio.h>

// clang++ wants `typename' before a type named through a type parameter;
// this compiler's grammar takes the name as it is.
#ifdef __clang__
#define TYPENAME typename
#else
#define TYPENAME
#endif

template <class T, class U = int> struct Pair {
  T first;
  U second;
  int sizes() { return sizeof(T) * 10 + sizeof(U); }
};

// A default written with an earlier parameter takes its argument.
template <class T = int, class U = T> struct Same {
  T t;
  U u;
};

// The grammar of this compiler reads a default value argument up to the
// next ',' (a '>' would continue the expression), so it is not the last.
template <int N = 4, class T = char> struct Buf {
  T data[N];
  int count() { return N; }
};

template <int N> struct Num {
  int get() { return N; }
};

int shared_value = 41;
template <int *P> struct Ref {
  int get() { return *P + 1; }
};

int twice(int x) { return 2 * x; }
int thrice(int x) { return 3 * x; }
template <int (*F)(int)> struct Apply {
  int run(int x) { return F(x); }
};

template <class T> struct List {
  T head;
  List *next;  // the template's own name is this instance
  int length() { return next ? 1 + next->length() : 1; }
};

template <class T> struct Box;
template <class T> struct Box {
  T value;
  T get() { return value; }
};
template <class T> struct Box;

template <class T> struct C { T c; };
template <class T> struct B { T b; int tag() { return sizeof(T); } };
template <class T, class U> struct A { T a; U u; };

template <class T> struct Traits {
  typedef T value_type;
};
struct Wide {
  typedef long long inner;
};
template <class T> struct Holder {
  TYPENAME T::inner value;
  int size() { return sizeof(value); }
};

int which(List<int> *) { return 1; }
int which(List<char> *) { return 2; }

// A typedef names the same instance as its type; const makes another.
typedef int myint;
typedef Box<int> BoxInt;
int kind(Box<int> *) { return 1; }
int kind(Box<const int> *) { return 2; }
int kind(Box<BoxInt> *) { return 3; }
int kind(Box<unsigned> *) { return 4; }

int main() {
  int failures = 0;
  Pair<char> p1;
  Pair<char, double> p2;
  if (p1.sizes() != 14 || p2.sizes() != 18) failures |= 1;

  Buf<> b1;
  Buf<8, int> b2;
  Buf<2> b3;
  if (b1.count() != 4 || sizeof(b1) != 4 || b2.count() != 8 || sizeof(b2) != 32 || sizeof(b3) != 2)
    failures |= 2;

  Num<-3> m;
  Num<7 * 6> n;
  if (m.get() != -3 || n.get() != 42) failures |= 4;

  Ref<&shared_value> r;
  Apply<twice> t2;
  Apply<&thrice> t3;
  if (r.get() != 42 || t2.run(5) != 10 || t3.run(5) != 15) failures |= 8;

  List<int> l1, l2;
  l1.head = 1;
  l1.next = &l2;
  l2.next = 0;
  List<int> *same = &l1;  // List<int> named twice is one type
  List<char> lc;
  if (same->length() != 2 || which(&l1) != 1 || which(&lc) != 2) failures |= 16;

  Box<int> bx;
  bx.value = 9;
  if (bx.get() != 9) failures |= 32;
  Box<myint> bm;
  Box<const int> *bc = 0;
  Box<Box<int> > bb;
  Box<unsigned int> bu;
  if (kind(&bm) != 1 || kind(bc) != 2 || kind(&bb) != 3 || kind(&bu) != 4) failures |= 512;

  B<C<char> > nested;
  A<int, B<char> > mixed;
  mixed.u.b = 'x';
  if (nested.tag() != 1 || mixed.u.tag() != 1 || sizeof(mixed) != 8) failures |= 64;

  Same<> s1;
  Same<double> s2;
  Same<char, short> s3;
  if (sizeof(s1) != 8 || sizeof(s2) != 16 || sizeof(s3) != 4) failures |= 128;

  // The first use of an instance is the scope of a nested name.
  Traits<short>::value_type tv = 7;
  Holder<Wide> hw;
  if (sizeof(tv) != 2 || hw.size() != 8) failures |= 256;

  printf("%d %d %d %d %d\n", p2.sizes(), b2.count(), n.get(), t3.run(2), l1.length());
  return failures;
}
