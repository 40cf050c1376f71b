// Implicitly declared virtual destructors of classes with virtual bases,
// reached only through the virtual table, and protected base constructors
// called from a derived class's initialiser list.
extern "C" int printf(const char *, ...);

static int dropped;

class Base {
protected:
  Base(int k) : kind(k) {}
public:
  int kind;
  virtual ~Base() { dropped += kind; }
};

struct V {
  int v;
  V() : v(5) {}
};

struct Plain {
  int x;
};

// ~W is implicit and virtual (Base's is), W has a virtual base.
struct W : protected Plain, virtual V, public Base {
  int w;
  W() : Base(10), w(1) {}
};

struct X : W {
  X() { kind = 100; }
};

int main() {
  {
    W w;
    printf("%d %d %d\n", w.kind, w.v, w.w);
  }
  Base *b = new X;
  delete b;
  printf("dropped %d\n", dropped);
  return dropped == 110 ? 0 : 1;
}
