// tarvek: -fhandle-signatures
// Calls through signature pointers: direct calls of non-virtual members,
// calls through the object's virtual table, the signature's default
// implementations (also calling other members through their own signature
// pointer), members inherited from a base at a nonzero offset, const
// members, overloaded members, pointers held in globals, arrays and return
// values, casts to signature pointer types.
extern "C" int printf(const char *, ...);

signature Shape {
  int area();
  int sides();
  char *name() { return (char *)"shape"; }
};

class Square {
public:
  int s;
  Square(int v) : s(v) {}
  int area() { return s * s; }
  int sides() { return 4; }
};

class Base {
public:
  int pad;
  Base() : pad(7) {}
  virtual int area() { return 1; }
  int sides() { return 3; }
};

class Tri : public Base {
public:
  int b, h;
  Tri(int x, int y) : b(x), h(y) {}
  int area() { return b * h / 2; }
  char *name() { return (char *)"tri"; }
};

class Other {
public:
  int x;
};

// Tri's part, holding Base's members, lies after Other's.
class Multi : public Other, public Tri {
public:
  Multi() : Tri(2, 3) {}
};

int show(Shape *p) {
  printf("%s %d %d\n", p->name(), p->area(), p->sides());
  return p->area();
}

Shape *pick(Shape *a, int *count) {
  ++*count;
  return a;
}

signature Counter {
  int get();
  void add(int);
  int twice() { return get() * 2; }
  void bump() { add(1); }
  Counter *self() { return this; }
  int next() { return this->get() + 1; }
};

class Up {
public:
  int n;
  Up() : n(0) {}
  int get() { return n; }
  void add(int k) { n += k; }
};

class Down {
public:
  int n;
  Down() : n(10) {}
  int get() { return n; }
  void add(int k) { n -= k; }
  int twice() { return 0; }
};

signature Reader {
  int peek() const;
  int take();
};

class Cell {
public:
  int v;
  int peek() const { return v; }
  int take() { return v--; }
};

signature Val {
  int val();
};

// Of the overloads of a name the conforming one implements the member.
struct K {
  int v;
  int val(int scale) { return v * scale; }
  int val() { return v; }
  int val(char *) { return -1; }
  Val *self() {
    Val *s = this;
    return s;
  }
};

K k1 = {7}, k2 = {8};

// Members returning a structure, a double, nothing and a long long.
struct Pt {
  int x, y;
};

signature Geo {
  Pt where();
  double scale(double);
  void move(int, int);
  long long big() { return 1LL << 40; }
};

class Obj {
public:
  Pt p;
  Obj() {
    p.x = 1;
    p.y = 2;
  }
  Pt where() { return p; }
  double scale(double f) { return p.x * f; }
  void move(int dx, int dy) {
    p.x += dx;
    p.y += dy;
  }
};
Val *global_val = &k1;
Val *cast_val = (Val *)&k2;

int main() {
  Square sq(3);
  Tri t(4, 5);
  Base b;
  Multi m;
  Shape *p = &sq;
  show(p);
  p = &t;
  show(p);
  // Through a pointer to Base the table is Base's: its name is the default.
  Base *bp = &t;
  p = bp;
  show(p);
  p = &b;
  show(p);
  Shape *q = &m;
  show(q);
  Shape *r = p;
  show(r);
  int count = 0;
  printf("%d\n", pick(q, &count)->area());
  printf("count %d\n", count);

  Up u;
  Down d;
  Counter *c = &u;
  c->bump();
  c->bump();
  printf("%d %d\n", c->get(), c->twice());
  printf("%d %d\n", c->self()->get(), c->next());
  c = &d;
  c->bump();
  printf("%d %d\n", c->get(), c->twice());

  Cell cell;
  cell.v = 4;
  const Reader *cr = &cell;
  Reader *rr = &cell;
  int first = cr->peek();
  int taken = rr->take();
  printf("%d %d %d\n", first, taken, rr->peek());

  printf("%d %d\n", global_val->val(), k2.self()->val());
  Val *arr[2];
  arr[0] = &k1;
  arr[1] = &k2;
  int sum = 0;
  for (int i = 0; i < 2; i++) sum += arr[i]->val();
  printf("%d\n", sum);
  // A cast to a signature pointer type takes the object of each pass.
  K ks[3] = {{1}, {2}, {3}};
  sum = 0;
  for (int i = 0; i < 3; i++) sum += ((Val *)&ks[i])->val();
  printf("%d %d\n", sum, cast_val->val());

  Obj obj;
  Geo *g = &obj;
  g->move(3, 4);
  Pt w = g->where();
  printf("%d %d %d %d\n", w.x, w.y, (int)(g->scale(2.5) * 10), (int)(g->big() >> 32));
  return 0;
}
