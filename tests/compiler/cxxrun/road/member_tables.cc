// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// tarvek also: -g
// Classes of many members, where names are found through the indexes a
// class of more than a few members keeps: friends granted by name (with
// overloads of one name and access to private members), fields and static
// members looked up by name (an anonymous union's members found in its
// place, before a later field of the same class), static members defined
// outside the class with initialisers read in class scope, nested type
// names used in each member defined outside, method slots of a class and
// its base (overloads of one name, hiding), and overriders written into
// the tables of two bases, a destructor among them.
extern "C" int printf(const char *, ...);

#define TEN(M, P) M(P##0) M(P##1) M(P##2) M(P##3) M(P##4) M(P##5) M(P##6) M(P##7) M(P##8) M(P##9)
#define THIRTY(M) TEN(M, 1) TEN(M, 2) TEN(M, 3)

int failures;
void check(const char *what, long got, long want) {
  if (got != want) {
    printf("%s: %ld, not %ld\n", what, got, want);
    failures++;
  }
}

// Friends: thirty names, the last overloaded.
class Secret;
#define FRIEND_DECL(n) int peek##n(const Secret &);
THIRTY(FRIEND_DECL)
int peek39(const Secret &, int);
class Secret {
  int hidden;
#define FRIEND(n) friend int peek##n(const Secret &);
  THIRTY(FRIEND)
  friend int peek39(const Secret &, int);
 public:
  Secret(int h) : hidden(h) {}
};
#define FRIEND_DEF(n) int peek##n(const Secret &s) { return s.hidden + n; }
THIRTY(FRIEND_DEF)
int peek39(const Secret &s, int k) { return s.hidden * k; }

// Fields: an anonymous union among thirty named members.
struct Wide {
#define FIELD(n) int f##n;
  TEN(FIELD, 1)
  union { int u; short v; };
  TEN(FIELD, 2)
  TEN(FIELD, 3)
  int last;
  int sum() const { return f10 + f25 + f39 + u + last; }
};

// Static members defined outside, each initialiser naming earlier ones
// and a nested type by their plain names.
struct Table {
  typedef long cell;
  enum { base = 7 };
#define STATIC_DECL(n) static cell s##n;
  THIRTY(STATIC_DECL)
  static cell total();
};
Table::cell Table::s10 = base;
#define STATIC_DEF_NEXT(n) Table::cell Table::s##n = base + n;
TEN(STATIC_DEF_NEXT, 2)
TEN(STATIC_DEF_NEXT, 3)
Table::cell Table::s11 = s10 * 2;
Table::cell Table::s12 = s11 + sizeof(cell);
Table::cell Table::s13 = base * 3;
Table::cell Table::s14 = s13 + s10;
Table::cell Table::s15 = 15;
Table::cell Table::s16 = 16;
Table::cell Table::s17 = 17;
Table::cell Table::s18 = 18;
Table::cell Table::s19 = s18 + s17;
Table::cell Table::total() {
  cell t = 0;
#define ADD(n) t += s##n;
  THIRTY(ADD)
  return t;
}

// Method slots: thirty names in the base, one overloaded, some hidden.
struct Methods {
#define METHOD(n) int m##n() const { return n; }
  THIRTY(METHOD)
  int m39(int k) const { return 39 * k; }
  int m39(int a, int b) const { return a - b; }
};
struct MoreMethods : Methods {
  int m20() const { return -20; }
  int m35(int k) const { return k + 1000; }
  int both() const { return m10() + m20() + Methods::m20() + m35(1) + Methods::m35() + m39(2) + m39(9, 4); }
};

// Overriders in two bases' tables.
struct Left {
#define VIRT(n) virtual int v##n() { return n; }
  THIRTY(VIRT)
  virtual ~Left() {}
};
struct Right {
  int pad;
  TEN(VIRT, 2)
  virtual ~Right() {}
  Right() : pad(0) {}
};
int destroyed;
struct Both : Left, Right {
#define OVERRIDE(n) int v##n() { return 100 + n; }
  TEN(OVERRIDE, 2)
  int v11() { return 111; }
  int v38() { return 138; }
  ~Both() { destroyed++; }
};

int main() {
  Secret s(5);
  check("peek10", peek10(s), 15);
  check("peek27", peek27(s), 32);
  check("peek39 one", peek39(s), 44);
  check("peek39 two", peek39(s, 3), 15);

  Wide w;
#define SET(n) w.f##n = n;
  THIRTY(SET)
  w.u = 1000;
  w.last = -1;
  check("wide", w.sum(), 10 + 25 + 39 + 1000 - 1);
  check("union", w.v, 1000);

  check("s11", Table::s11, 14);
  check("s12", Table::s12, 14 + (long)sizeof(long));
  check("s14", Table::s14, 28);
  check("s19", Table::s19, 35);
  check("s33", Table::s33, 40);
  check("total", Table::total(),
        7 + 14 + (14 + (long)sizeof(long)) + 21 + 28 + 15 + 16 + 17 + 18 + 35 + 20 * 7 + (20 + 21 + 22 + 23 + 24 + 25 + 26 + 27 + 28 + 29) +
            (30 + 31 + 32 + 33 + 34 + 35 + 36 + 37 + 38 + 39));

  MoreMethods mm;
  check("both", mm.both(), 10 - 20 + 20 + 1001 + 35 + 78 + 5);

  Both *b = new Both;
  Left *l = b;
  Right *r = b;
  check("left v11", l->v11(), 111);
  check("left v25", l->v25(), 125);
  check("left v30", l->v30(), 30);
  check("left v38", l->v38(), 138);
  check("right v21", r->v21(), 121);
  check("right v29", r->v29(), 129);
  delete r;
  check("destroyed", destroyed, 1);

  if (failures == 0) printf("member tables: all passed\n");
  return failures != 0;
}
