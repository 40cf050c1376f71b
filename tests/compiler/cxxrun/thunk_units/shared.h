// Classes whose tables every unit that uses them writes: the functions the
// thunks of those tables jump to are written by each unit too.
extern "C" int printf(const char *, ...);

// An implicit destructor reached through a virtual base; V's own destructor
// is defined in one unit only.
class V { public: virtual ~V(); int v; };
class A : public virtual V { public: int a; };

// An inline override of a second base's function.
struct B1 { virtual int f() { return 1; } int b1; };
struct B2 { virtual int g() { return 2; } virtual ~B2() {} int b2; };
struct C : B1, B2 { int g() { return 30 + b2; } };

// A template's instance with an override in a second base, and an inline
// virtual destructor called through both bases.
template <class T> struct D : B1, B2 {
  T t;
  D(T x) : t(x) { b2 = 0; }
  int g() { return static_cast<int>(t) + 100; }
  virtual ~D() { printf("~D %d\n", static_cast<int>(t)); }
};

int use_in_other_unit();
