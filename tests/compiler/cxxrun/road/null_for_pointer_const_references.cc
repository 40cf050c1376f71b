// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// A literal 0 for a parameter of type `T *const &' of a member function, a
// constructor, a member of a class template and an operator, as for a free
// function; a pointer still goes to the overload that takes it.
extern "C" int printf(const char *, ...);
struct M { int x; };
struct Box {
  M *v;
  Box(M *const &d) : v(d) {}
  int set(M *const &d) { v = d; return v == 0; }
  int pick(M *const &d, int k) { return (d == 0) + k; }
  int pick(int a, int k) { return a * 100 + k; }
  Box &operator<<(M *const &d) { v = d; return *this; }
};
template <class T> struct Stack {
  T items[4];
  int n;
  Stack() : n(0) {}
  void push(const T &t) { items[n++] = t; }
  int nulls() const { int c = 0; for (int i = 0; i < n; i++) c += items[i] == 0; return c; }
};
struct Node { int v; };
int free_fn(M *const &d) { return d == 0; }
int main() {
  M m;
  Box b(0);
  int r1 = b.set(0);
  int r2 = b.set(&m);
  Box c(&m);
  c << 0;
  Stack<Node *> s;
  Node n1;
  s.push(0);
  s.push(&n1);
  s.push(0);
  Stack<const char *> t;
  t.push(0);
  t.push("x");
  printf("%d %d %d %d %d %d\n", r1, r2, c.v == 0, s.nulls(), t.nulls(), free_fn(0));
  printf("%d %d %d\n", b.pick(&m, 1), b.pick(0, 2), b.pick((M *)0, 3));
  return 0;
}
