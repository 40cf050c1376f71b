// Functions that every unit including this header may define (inline and
// extern inline functions, members, template instances) each hold a static:
// the link keeps one definition, and every unit's calls, inlined or not,
// must reach the one static it holds (its address too). A non-member inline
// function is private to its unit in this dialect: these are extern inline.
extern "C" int printf(const char *, ...);
struct Reg { static int &count() { static int c = 0; return c; } };
template <class T> struct Counter { static int &get() { static int c = 0; return c; } };
extern inline int &free_count() { static int c; return c; }
template <class T> int &tcount(T) { static int c; return c; }
struct Box { int n; Box(int v) : n(v) {} };
extern inline Box &box() { static Box b(10); return b; }
extern inline int nested(int k) { if (k > 0) { static int c; return c += k; } return 0; }
extern inline int *slots() { static int s[4]; return s; }
struct V { virtual int tick() { static int c; return ++c; } };
template <class T> struct Tick { int tick(T step) { static T total; return total += step; } };
// An inline function without statics calling one with them.
extern inline int bump_reg() { return ++Reg::count(); }
struct Seen { const void *p[10]; };
void unit2(Seen &);
