// Explicit instantiations of a class template and of function templates,
// before and after the instances are used; an inline function template
// called from another template.
#include <stdio.h>

template <class T> struct Stack {
  T items[4];
  int top;
  Stack() : top(0) {}
  void push(T x) { items[top++] = x; }
  T pop();
};
template <class T> T Stack<T>::pop() { return items[--top]; }

template <class T> inline T sq(T x) { return x * x; }
template <class T> T cube(T x) { return x * sq(x); }

template class Stack<int>;
template int cube(int);

int main() {
  Stack<int> s;
  s.push(cube(2));
  s.push(sq(3));
  Stack<char> c;
  c.push('z');
  int a = s.pop(), b = s.pop();
  long l = cube(3L);
  printf("%d %d %c %ld\n", a, b, c.pop(), l);
  return a == 9 && b == 8 && l == 27 ? 0 : 1;
}

template class Stack<char>;
template long cube(long);
