// tarvek also: -O2
// delete [] of a class with a destructor and its own operator delete[]:
// the elements are destroyed last to first and the class's operator gets
// the start of the allocation.
extern "C" int printf(const char *, ...);
extern "C" void *malloc(unsigned);
extern "C" void free(void *);
int order, dels, news, dtors;
void *last_new;
struct D {
  int v;
  D() { v = ++order; }
  ~D() { dtors = dtors * 10 + v; }
  void *operator new[](unsigned n) { news++; return last_new = malloc(n); }
  void operator delete[](void *p) { if (p == last_new) dels++; free(p); }
};
struct Sized {
  int v;
  ~Sized() { dtors++; }
  void operator delete[](void *p, unsigned n) { dels += n > 3 * sizeof(Sized) ? 10 : 1000; free(p); }
};
struct Plain {
  int v;
  void operator delete[](void *p) { dels += 100; free(p); }
};
int main() {
  int bad = 0;
  D *p = new D[3];
  delete [] p;
  printf("%d %d %d\n", news, dels, dtors);
  if (news != 1 || dels != 1 || dtors != 321) bad |= 1;
  D *none = 0;
  delete [] none;
  if (dels != 1) bad |= 2;
  dtors = 0;
  Sized *s = new Sized[3];
  delete [] s;
  printf("%d %d\n", dels, dtors);
  if (dels != 11 || dtors != 3) bad |= 4;
  Plain *q = new Plain[2];
  delete [] q;
  printf("%d\n", dels);
  if (dels != 111) bad |= 8;
  return bad;
}
