// tarvek: -O2
// A synthesized destructor, written at the end of the unit, calls an inline
// one written out just before it.
template <class T> struct Source {
  int v;
  Source() : v(40) {}
  virtual ~Source() { v = 0; }
};
struct Counter : Source<int> {
  int extra() { return v + 2; }
};
int main() {
  Counter *c = new Counter;
  int r = c->extra();
  delete c;
  return r;
}
