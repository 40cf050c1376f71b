// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3 -fvtable-thunks
// tarvek also: -fhandle-exceptions
// The const, volatile and const volatile forms of classes with virtual bases
// (and of empty classes and classes without them) have the class's size and
// alignment (the layouts differ from clang++'s, so only their relations print): sizes, arrays of them, subscripts, pointer steps and
// differences, member arrays read in const member functions, and qualified
// forms that the class's own body names before the class is complete.
#include <stdio.h>

struct V { int key; };
struct W { char tag; };
struct E {};
struct Q { long long q; };

// key belongs to the virtual base, which has no constructor taking a value, so the body assigns
// it. T1(2) has w 2 and key 20.
struct T1 : virtual V { int w; T1(int k = 0) : w(k) { key = 10 * k; } };
struct T2 : virtual V, virtual W { char c; int w; T2(int k = 0) : c('a'), w(k) { key = 10 * k; tag = 'x'; } };
struct T3 : virtual V {
  int w;
  T3(int k = 0) : w(k) { key = 10 * k; }
  virtual int get() const { return w; }
};
struct T4 : Q, virtual V { short s; int w; T4(int k = 0) : s(3), w(k) { key = 10 * k; q = k; } };
struct T5 : virtual E { int w; T5(int k = 0) : w(k) {} };
struct L : virtual V { int l; };
struct R : virtual V { int r; };
// L and R share a single V because both inherit it virtually, so the plain name key is unambiguous
// and there is one copy to set.
struct T6 : L, R { int w; T6(int k = 0) : w(k) { key = 10 * k; l = 1; r = 2; } };
// The qualified forms are named inside the class, before it is complete.
struct T7 : virtual Q {
  int w;
  T7(int k = 0) : w(k) { q = 10 * k; }
  // Reads w once through a const object and once through a volatile one.
  int same(volatile T7 &o) const { return o.w == w; }
  // Measures one pointer step in bytes, which equals sizeof(T7). p + 1 is only formed, never read.
  int step(const volatile T7 *p) const { return (int)((const volatile char *)(p + 1) - (const volatile char *)p); }
  // Member function bodies are compiled as if after the class, so sizeof sees the complete type
  // here.
  static int size_inside() { return (int)(sizeof(const T7) + sizeof(volatile T7)); }
};
// Has no virtual base, so the same checks also run on a plain layout.
struct T8 { int w; T8(int k = 0) : w(k) {} };
struct T9 : E { int w; T9(int k = 0) : w(k) {} };
struct T10 : E {};
// w has the type X, so k is converted to it. The values used by the checks reach only 9, which
// fits even a char.
template <class X> struct TT : virtual V { X w; TT(int k = 0) : w(k) { key = 10 * k; } };

// T must have a default constructor for slot and a member w for sum. The const members see slot as
// an array of const T. span is N - 1 elements, so 2 for N = 3.
template <class T, int N> struct Holder {
  T slot[N];
  int sum() const { int s = 0; for (int i = 0; i < N; i++) s += slot[i].w; return s; }
  const T *at(int i) const { return &slot[i]; }
  int span() const { return (int)(at(N - 1) - at(0)); }
};

// A bit mask shared by all the check functions, with one bit per kind of check. A set bit tells
// what failed but not for which type.
static int fails;

// The argument is pasted into the function name, so it must be a single identifier. The type needs
// a constructor from int, a default constructor and a member w. Bits 1 and 2 cover size and
// alignment, 4 element access and differences, 8 to 32 byte steps, 64 the static array, 128 Holder
// and 256 a heap array. Holder's slots get 7, 8 and 9, hence the sum 24.
#define CHECK(T)                                                                                        \
  static void check_##T() {                                                                             \
    const T ca[3] = { T(1), T(2), T(3) };                                                               \
    volatile T va[2];                                                                                   \
    const volatile T cva[2];                                                                            \
    typedef const T CT;                                                                                 \
    static CT sa[2] = { T(4), T(5) };                                                                   \
    const T *p = ca;                                                                                    \
    const volatile T *q = cva;                                                                          \
    printf(#T " %d %d %d %d %d\n", (int)(sizeof(const T) == sizeof(T)), (int)(sizeof(volatile T) == sizeof(T)),  \
           (int)(sizeof(const volatile T) == sizeof(T)), (int)(sizeof(ca) == 3 * sizeof(T)),               \
           (int)(sizeof(sa) + sizeof(va) == 4 * sizeof(T)));                                             \
    if (sizeof(const T) != sizeof(T) || sizeof(volatile T) != sizeof(T) || sizeof(CT) != sizeof(T))      \
      fails |= 1;                                                                                       \
    if (__alignof__(const volatile T) != __alignof__(T)) fails |= 2;                                    \
    if (p[2].w != 3 || (p + 1)->w != 2 || &ca[2] - p != 2 || (p + 2) - (p + 1) != 1) fails |= 4;        \
    if ((const char *)(p + 1) - (const char *)p != (int)sizeof(T)) fails |= 8;                          \
    if ((const volatile char *)(q + 1) - (const volatile char *)q != (int)sizeof(T)) fails |= 16;       \
    if ((char *)&va[1] - (char *)&va[0] != (int)sizeof(T)) fails |= 32;                                 \
    if (sa[1].w != 5 || sa[0].w != 4) fails |= 64;                                                      \
    Holder<T, 3> h;                                                                                     \
    for (int i = 0; i < 3; i++) h.slot[i] = T(i + 7);                                                   \
    const Holder<T, 3> &ch = h;                                                                         \
    if (ch.sum() != 24 || ch.span() != 2 || ch.at(2)->w != 9) fails |= 128;                             \
    const T *heap = new const T[2];                                                                     \
    if ((const char *)&heap[1] - (const char *)heap != (int)sizeof(T)) fails |= 256;                    \
    delete[] heap;                                                                                      \
  }

// Each use only defines a function; main has to call it for the checks to run.
CHECK(T1)
CHECK(T2)
CHECK(T3)
CHECK(T4)
CHECK(T5)
CHECK(T6)
CHECK(T7)
CHECK(T8)
CHECK(T9)
typedef TT<char> TTc;
// The typedef gives the template instance a one-word name that CHECK can paste.
typedef TT<long long> TTll;
CHECK(TTc)
CHECK(TTll)

int main() {
  check_T1(); check_T2(); check_T3(); check_T4(); check_T5(); check_T6(); check_T7(); check_T8(); check_T9();
  check_TTc(); check_TTll();
  // The virtual bases of the const elements are where they belong.
  const T1 a1[2] = { T1(1), T1(2) };
  // T6(4) sets key to 40, l to 1 and r to 2, so the line below prints 20 40 3 3.
  const T6 a6[2] = { T6(3), T6(4) };
  printf("%d %d %d %d\n", a1[1].key, a6[1].key, a6[1].l + a6[1].r, a6[0].w);
  const T3 a3[2] = { T3(5), T3(6) };
  // Starting at the second element lets p3 - 1 step back to the first; the virtual calls through
  // const pointers give 6 and 5.
  const T3 *p3 = a3 + 1;
  printf("%d %d\n", p3->get(), (p3 - 1)->get());
  T7 x(2), y(2);
  // The third number must be twice the second, since size_inside adds two sizes of T7.
  printf("%d %d %d\n", x.same(y), x.step(&y), T7::size_inside());
  printf("E %d %d %d %d\n", (int)sizeof(E), (int)sizeof(const E), (int)sizeof(volatile E), (int)sizeof(const T10));
  printf("fails %d\n", fails);
  // Zero, and so success, only if no check set a bit.
  return fails;
}
