/* Templates for both units; Box::get doubles v through twice. */
template <class T> T twice(T x) { return x + x; }
template <class T> struct Box {
  T v;
  Box() : v(0) {}
  virtual T get() { return twice(v); }
};
