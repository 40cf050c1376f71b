// tarvek: -fhandle-exceptions -frtti
// tarvek also: -fvtable-thunks
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks -fcheck-new
// An element's constructor throws while an array is built: the elements
// already made are destroyed, last first. Their destructor is called
// directly (a plain one), through the table (a virtual one, an inherited
// virtual one, one with a virtual base), or, for a class with a virtual
// function whose destructor the compiler makes, through the table too.
// Every shape of array: brace lists whole, partial and empty, lists of
// rows, arrays inside aggregates, default-built locals, member arrays of a
// constructor and new-expressions; the throw comes at each element in turn.
extern "C" int printf(const char *, ...);
#include <typeinfo.h>

static int made, boom;
static int next_id() {
  int id = ++made;
  if (id == boom) throw id;
  return id;
}

struct Plain {
  int id;
  Plain(int k = 0) : id(next_id()) { (void) k; }
  ~Plain() { printf(" -P%d", id); }
};
struct Virt {
  int id;
  Virt(int k = 0) : id(next_id()) { (void) k; }
  virtual ~Virt() { printf(" -V%d", id); }
};
struct Heir : Virt {
  int more;
  Heir(int k = 0) : Virt(k), more(k) {}
  ~Heir() { printf(" -H%d", id); }
};
struct Part { int q; Part() : q(1) {} ~Part() { printf(" -m"); } };
struct Implicit {
  int id;
  Part part;
  Implicit(int k = 0) : id(next_id()) { (void) k; }
  virtual int f() { return id; }
};
struct Root { int r; Root() : r(7) {} ~Root() { printf(" -R"); } };
struct Shared : virtual Root {
  int id;
  Shared(int k = 0) : id(next_id()) { (void) k; }
  virtual ~Shared() { printf(" -S%d", id); }
};

#define SHAPES(X)                                                             \
  struct X##Agg { int k; X xs[2]; };                                          \
  struct X##Holder { X xs[3]; X##Holder() {} };                               \
  static void X##_shape(int shape) {                                          \
    switch (shape) {                                                          \
    case 0: { X a[3] = { 1, 2, 3 }; break; }                                  \
    case 1: { X a[3] = { 1 }; break; }                                        \
    case 2: { X a[2] = {}; break; }                                           \
    case 3: { X a[2][2] = { { 1, 2 }, { 3, 4 } }; break; }                    \
    case 4: { X##Agg g = { 5, { 1, 2 } }; (void) g; break; }                  \
    case 5: { X a[3]; break; }                                                \
    case 6: { X##Holder h; break; }                                           \
    case 7: { X *p = new X[3]; delete [] p; break; }                          \
    case 8: { X a[2][2]; break; }                                             \
    }                                                                         \
  }                                                                           \
  static void X##_all() {                                                     \
    static const int sizes[] = { 3, 3, 2, 4, 2, 3, 3, 3, 4 };                 \
    for (int shape = 0; shape < 9; shape++)                                   \
      for (int at = 1; at <= sizes[shape] + 1; at++) {                        \
        made = 0;                                                             \
        boom = at;                                                            \
        printf(#X " %d/%d:", shape, at);                                      \
        try { X##_shape(shape); printf(" whole"); }                           \
        catch (int e) { printf(" caught %d", e); }                            \
        printf("\n");                                                         \
      }                                                                       \
  }

SHAPES(Plain)
SHAPES(Virt)
SHAPES(Heir)
SHAPES(Implicit)
SHAPES(Shared)

int main() {
  Plain_all();
  Virt_all();
  Heir_all();
  Implicit_all();
  Shared_all();
  return 0;
}
