// Member declarations: data members and bit-fields, static data members,
// member functions defined outside the class, const member functions,
// member typedefs and enumerations, operators, and overloads a derived
// class picks from its base.
#include <stdio.h>

struct Counter {
  typedef int value_type;
  enum { start = 10 };
  value_type count;
  unsigned flag : 1;
  int small : 4;
  static int instances;
  Counter();
  Counter(int first);
  ~Counter();
  value_type get() const;
  void add(int n);
  void add(int n, int times);
  Counter &operator+=(int n);
  int operator[](int i) const;
  static int total();
};

int Counter::instances = 0;

Counter::Counter() { count = start; flag = 1; small = -3; instances++; }
Counter::Counter(int first) { count = first; flag = 0; small = 7; instances++; }
Counter::~Counter() { instances--; }
Counter::value_type Counter::get() const { return count; }
void Counter::add(int n) { count += n; }
void Counter::add(int n, int times) { count += n * times; }
Counter &Counter::operator+=(int n) { add(n); return *this; }
int Counter::operator[](int i) const { return count + i; }
int Counter::total() { return instances; }

int main() {
  int ok = 1;
  {
    Counter a, b(3);
    a.add(2);
    b.add(2, 5);
    a += 1;
    ok = a.get() == 13 && b.get() == 13 && a[2] == 15 && Counter::total() == 2 && a.flag == 1 &&
         b.flag == 0 && a.small == -3 && b.small == 7;
    printf("%d %d %d %d\n", a.get(), b.get(), a[2], Counter::total());
  }
  return ok && Counter::total() == 0 ? 0 : 1;
}
