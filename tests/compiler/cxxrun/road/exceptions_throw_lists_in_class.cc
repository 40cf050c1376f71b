// tarvek: -fhandle-exceptions
// tarvek also: -O2
// Member functions defined in their class with a throw list before the
// body: ordinary, const, static, constructors, destructors, operators,
// conversions and members of a template; the list holds as it does for a
// function defined outside its class.
#include <stdio.h>
// Runs each kind of member from main and prints what it returns or throws, so the output shows
// which exceptions left a function. The early calls build b up to 7, and the throwing calls leave
// it there. set_unexpected has to come before b.wrong(), the one call that throws a type outside
// its list.
void unexpected(void);
typedef void (*handler)(void);
handler set_unexpected(handler);
struct Oops { int code; };
class Box {
  int n;
 public:
  Box() throw() : n(0) {}
  // A negative k throws out of the constructor, so ~Box never runs for that object.
  Box(int k) throw(Oops) : n(k) { if (k < 0) { Oops o; o.code = k; throw o; } }
  ~Box() throw() { printf("~Box %d\n", n); }
  void add(int k) throw(Oops) { if (k == 0) { Oops o; o.code = 7; throw o; } n += k; }
  int get() const throw() { return n; }
  static int twice(int k) throw() { return 2 * k; }
  Box &operator+=(int k) throw(int) { if (k > 100) throw k; n += k; return *this; }
  operator int() const throw() { return n; }
  void wrong() throw(int) { throw 'w'; }
  int *where() throw() { return &n; }
  int later(int k) throw(int), sum(int k) const throw();
};
int Box::later(int k) throw(int) { if (k) throw k; return n; }
int Box::sum(int k) const throw() { return n + k; }
struct Base {
  virtual int f() throw() = 0;
  virtual ~Base() throw() {}
};
class Tool : public Base {
  int n;
 public:
  explicit Tool(int k) throw(Oops) : n(k) {}
  virtual int f() throw() { return n; }
  inline int g() const throw(int) { return n + 1; }
  friend int peek(const Tool &t) throw() { return t.n; }
  static Tool *make() throw(Oops) { return new Tool(3); }
  // The function try block catches the int inside h, so h(1) returns -1 and nothing reaches the
  // caller.
  int h(int k) throw(int) try { if (k) throw k; return 0; } catch (int) { return -k; }
  Tool &operator=(const Tool &o) throw() { n = o.n; return *this; }
  int operator()(int a) throw(Oops) { return a * n; }
  unsigned bits : 4;
};
template <class T> struct Cell {
  T v;
  Cell(T x) throw() : v(x) {}
  T get() const throw(int) { if (v == T()) throw 5; return v; }
};
// The list of wrong admits int but not char, so this 99 replaces the 'w' and main catches it.
void to_int() { puts("unexpected: throwing int"); throw 99; }
int main() {
  Box b;
  b.add(3);
  b += 4;
  // twice takes an int, so b passes through operator int: 3 + 4 gives 7, printed as 7 14 7.
  printf("%d %d %d\n", b.get(), Box::twice(b), (int)b);
  try { b.add(0); } catch (Oops o) { printf("Oops %d\n", o.code); }
  try { b += 200; } catch (int k) { printf("int %d\n", k); }
  try { Box bad(-2); } catch (Oops o) { printf("Oops %d\n", o.code); }
  Cell<int> c(6), z(0);
  printf("%d\n", c.get());
  try { z.get(); } catch (int k) { printf("int %d\n", k); }
  Tool t(2), u(5);
  // Copies n = 2 into u, so u(3) gives 6.
  u = t;
  Base *made = Tool::make();
  printf("%d %d %d %d %d %d\n", t.f(), t.g(), peek(t), made->f(), t.h(1), u(3));
  delete made;
  set_unexpected(to_int);
  try { b.wrong(); } catch (int k) { printf("unexpected gave %d\n", k); }
  printf("%d\n", *b.where() == b.get());
  // later throws 8 without changing n, so b.sum(k) is 7 + 8 = 15.
  try { b.later(8); } catch (int k) { printf("int %d %d\n", k, b.sum(k)); }
  return 0;
}
