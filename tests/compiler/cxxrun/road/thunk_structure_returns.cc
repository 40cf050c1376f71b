// tarvek: -fvtable-thunks
// tarvek also: -O2
// Virtual functions returning structures and classes in memory, called
// through bases at non-zero offsets: the thunk adjusts the object pointer,
// which follows the hidden address of the returned value.
extern "C" int printf(const char *, ...);

struct Big { int a, b, c, d; };
struct Pair { int x, y; };
// A class with its own copying and destruction is returned in memory.
class Text {
public:
  int len;
  char buf[12];
  Text(int n) : len(n) { for (int i = 0; i < 12; i++) buf[i] = (char)('a' + (n + i) % 26); }
  Text(const Text &t) : len(t.len) { for (int i = 0; i < 12; i++) buf[i] = t.buf[i]; }
  ~Text() { len = -1; }
};

class I1 { public: int i1; virtual Big make(int) = 0; };
class I2 {
public:
  int i2;
  virtual Big make2(int x, int y) = 0;
  virtual double half(double) = 0;
  virtual Pair pair(int) = 0;
  virtual Text text(int, double) = 0;
};
class Impl : public I1, public I2 {
public:
  int base;
  Impl() : base(1000) {}
  Big make(int x) { Big r; r.a = base + x; r.b = x * 2; r.c = x * 3; r.d = x * 4; return r; }
  Big make2(int x, int y) { Big r; r.a = base; r.b = x; r.c = y; r.d = x * y; return r; }
  double half(double v) { return v / 2 + base; }
  Pair pair(int x) { Pair p; p.x = base + x; p.y = -x; return p; }
  Text text(int n, double d) { return Text(n + (int)d + base % 7); }
};

// A third base further on, and a virtual base.
class I3 { public: int i3[3]; virtual Big make3(Big in, int k) = 0; };
class Impl3 : public Impl, public I3 {
public:
  Big make3(Big in, int k) { in.a += k + base; in.d -= k; return in; }
  Big make2(int x, int y) { Big r = Impl::make2(x, y); r.a += 1; return r; }
};
class V { public: int v; virtual Big vmake(int) = 0; virtual Text vtext(int) = 0; };
class VImpl : public I1, public virtual V {
public:
  int w;
  VImpl() : w(50) {}
  Big make(int x) { Big r; r.a = w; r.b = x; r.c = w + x; r.d = w * x; return r; }
  Big vmake(int x) { Big r; r.a = x; r.b = w; r.c = x - w; r.d = 7; return r; }
  Text vtext(int n) { return Text(n + w); }
};

static void show(const char *what, Big b) { printf("%s %d %d %d %d\n", what, b.a, b.b, b.c, b.d); }
static void show_text(const char *what, const Text &t) {
  printf("%s %d %c%c%c\n", what, t.len, t.buf[0], t.buf[5], t.buf[11]);
}

int main() {
  Impl im;
  I1 *p1 = &im;
  I2 *p2 = &im;
  show("make", p1->make(5));
  show("make2", p2->make2(6, 7));
  printf("half %d\n", (int)(p2->half(3.0) * 4));
  Pair pr = p2->pair(9);
  printf("pair %d %d\n", pr.x, pr.y);
  show_text("text", p2->text(3, 2.5));

  Impl3 im3;
  I2 *q2 = &im3;
  I3 *q3 = &im3;
  Big in = {1, 2, 3, 4};
  show("make3", q3->make3(in, 10));
  show("make2 of Impl3", q2->make2(2, 3));
  show_text("text of Impl3", q2->text(1, 1.0));

  VImpl vi;
  V *pv = &vi;
  I1 *pv1 = &vi;
  show("vmake", pv->vmake(8));
  show("vi make", pv1->make(4));
  show_text("vtext", pv->vtext(2));
  return 0;
}
