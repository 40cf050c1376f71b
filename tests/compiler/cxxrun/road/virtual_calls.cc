// Virtual calls through single and multiple inheritance, destruction order
// through a virtual destructor.
#include <stdio.h>

struct Shape {
  // Virtual so that the delete through a Shape pointer in main starts at the most derived
  // destructor.
  virtual ~Shape() { printf("~Shape\n"); }
  virtual int area() const = 0;
  virtual const char *name() const { return "shape"; }
};

struct Rect : Shape {
  int w, h;
  Rect(int a, int b) : w(a), h(b) {}
  ~Rect() { printf("~Rect\n"); }
  int area() const { return w * h; }
  const char *name() const { return "rect"; }
};

struct Named {
  virtual const char *label() const { return "named"; }
};

struct Square : Rect, Named {
  Square(int s) : Rect(s, s) {}
  ~Square() { printf("~Square\n"); }
  const char *label() const { return "square"; }
};

int main() {
  Shape *shapes[2];
  shapes[0] = new Rect(2, 3);
  shapes[1] = new Square(4);
  int total = 0;
  for (int i = 0; i < 2; i++) {
    printf("%s %d\n", shapes[i]->name(), shapes[i]->area());
    total += shapes[i]->area();
  }
  // Shape and Named are unrelated, so the pointer goes down to Square first; the implicit
  // conversion then adjusts it to the Named part.
  Named *n = static_cast<Square *>(shapes[1]);
  printf("%s\n", n->label());
  // Prints ~Rect, ~Shape, then ~Square, ~Rect, ~Shape.
  for (int i = 0; i < 2; i++) delete shapes[i];
  // The exit status is 2 * 3 + 4 * 4 = 22.
  return total;
}
