// Classes whose stabs carry their methods: constructors, a const method, a
// static member function, virtual methods with their table index and
// class, and the table pointer's class after the structure (the base's in
// a derived class that inherits the pointer).
struct Counter {
  int n;
  Counter();
  void bump();
  int get() const;
  static int total();
};
Counter::Counter() { n = 0; }
void Counter::bump() { n++; }
int Counter::get() const { return n; }
int Counter::total() { return 3; }
struct Shape {
  int k;
  virtual int area();
  virtual ~Shape();
};
int Shape::area() { return k; }
Shape::~Shape() {}
struct Square : Shape {
  int s;
  int area();
};
int Square::area() { return s * s; }
int main() {
  Counter c;
  c.bump();
  Square q;
  q.s = 2;
  return c.get() + q.area() + Counter::total();
}
