// A class template with members defined in its body and outside it, used
// for two argument types; an instance nested in another's arguments; a
// member of one instance that names another instance.
#include <stdio.h>

template <class T> class List {
 public:
  List() { n = 0; }
  void push(T x) { v[n++] = x; }
  int size() const { return n; }
  T get(int i) const;
  T sum() const;
 private:
  T v[8];
  int n;
};

template <class T> T List<T>::get(int i) const { return v[i]; }

template <class T> T List<T>::sum() const {
  T s = 0;
  for (int i = 0; i < n; i++) s += v[i];
  return s;
}

template <class T> struct Box {
  T item;
  int filled() const { return item.size(); }
};

int main() {
  List<int> a;
  a.push(3);
  a.push(4);
  a.push(5);
  List<char> c;
  c.push('x');
  c.push(2);
  Box<List<int> > b;
  b.item.push(7);
  printf("%d %d %d %d %d\n", a.size(), a.get(1), a.sum(), c.get(0), b.filled());
  return a.sum() == 12 && c.sum() == 'x' + 2 && b.item.get(0) == 7 ? 0 : 1;
}
