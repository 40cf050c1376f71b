// What two units both write out, each as a weak definition: a template
// instance, an inline function, and the table of a class whose virtual
// functions are all inline.
template <class T> T twice(T t) { return t + t; }
struct Shape {
  virtual int area() const { return 4; }
};
inline int shape_area() {
  Shape s;
  const Shape &r = s;
  return r.area();
}
int note(int value);
