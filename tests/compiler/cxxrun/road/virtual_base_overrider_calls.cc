// Virtual calls of an overrider in a class whose only table pointer is its
// virtual base's: through a reference, a pointer, a more derived class, from
// a member function of the class, and through an object expression with a
// side effect (evaluated once).
extern "C" int printf(const char *, ...);

struct Shape {
  int sides;
  Shape() : sides(0) {}
  virtual int area() { return -1; }
  virtual int corners() { return sides; }
};

struct Square : virtual Shape {
  int edge;
  Square() : edge(3) { sides = 4; }
  int area() { return edge * edge; }
  int twice() { return 2 * area(); }
};

struct Tagged : virtual Shape {
  int tag;
  Tagged() : tag(7) {}
};

struct TaggedSquare : Tagged, Square {
  int extra;
  TaggedSquare() : extra(100) { edge = 5; }
};

static int picks = 0;
static Square *pick(Square *s) {
  picks++;
  return s;
}

int by_reference(Square &s) { return s.area(); }
int by_pointer(Square *s) { return s->area() + s->corners(); }

int main() {
  Square sq;
  TaggedSquare ts;
  int failures = 0;
  if (by_reference(sq) != 9) failures |= 1;
  if (by_reference(ts) != 25) failures |= 2;
  if (by_pointer(&sq) != 13) failures |= 4;
  if (by_pointer(&ts) != 29) failures |= 8;
  if (sq.twice() != 18 || ts.twice() != 50) failures |= 16;
  if (ts.area() != 25) failures |= 32;
  if (pick(&ts)->area() != 25 || picks != 1) failures |= 64;
  printf("%d %d %d %d\n", by_reference(sq), by_reference(ts), by_pointer(&ts), picks);
  return failures;
}
