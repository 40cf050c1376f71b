// Deleting through a base pointer runs the derived destructor first.
#include <stdio.h>
struct Shape { int id; Shape(); virtual ~Shape(); virtual const char *name() const; };
struct Rect : Shape { int w; Rect(int); ~Rect(); const char *name() const; };
Shape::Shape() { id = 1; }
Shape::~Shape() { printf("~Shape %d\n", id); }
const char *Shape::name() const { return "shape"; }
// Shape's constructor has already set id to 1; overwriting it here makes ~Shape print 2 for a
// Rect.
Rect::Rect(int x) { w = x; id = 2; }
Rect::~Rect() { printf("~Rect %d\n", w); }
const char *Rect::name() const { return "rect"; }
int main() {
  Shape *s = new Rect(5);
  Shape *t = new Shape;
  printf("%s %s\n", s->name(), t->name());
  // Prints ~Rect 5, then ~Shape 2; deleting t prints just ~Shape 1.
  delete s;
  delete t;
  return 0;
}
