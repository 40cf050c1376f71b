// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fomit-frame-pointer
// tarvek also: -O3 -funroll-all-loops
// A throw passes frames of C functions, built without exception handling,
// which used the call-saved registers: the run-time removes those frames
// without restoring them. The function whose handler catches the throw
// restores them for its own caller, which keeps its values in them across
// the call.
extern "C" int printf(const char *, ...);
extern "C" int through_c(int (*callback)(int), int v);
extern "C" int through_c_twice(int (*callback)(int), int v);

struct Thrown {
  int v;
  Thrown(int x) : v(x) {}
};

static int throw_at;

static int maybe_throw(int v) {
  if (v == throw_at) throw Thrown(v);
  return v * 3;
}

// Little register pressure of its own: the handler's function would save
// few registers by itself.
static int catcher(int n) {
  try {
    return through_c(maybe_throw, n);
  } catch (Thrown &e) {
    return -e.v;
  }
}

static int catcher_deeper(int n) {
  try {
    return through_c_twice(maybe_throw, n);
  } catch (Thrown &e) {
    return -e.v - 1000;
  }
}

// A catch-all handler, with a destructor to run on the way.
struct Counted {
  static int live;
  Counted() { live++; }
  ~Counted() { live--; }
};
int Counted::live;

static int catch_all(int n) {
  try {
    Counted c;
    return through_c(maybe_throw, n) + Counted::live;
  } catch (...) {
    return -1 - Counted::live;
  }
}

static void caller(int n) {
  int a = n * 3, b = n * 5 + 1, c = n ^ 7, d = n * n - 2, r1, r2, r3;
  r1 = catcher(n);
  printf("catcher n=%d a=%d b=%d c=%d d=%d r=%d\n", n, a, b, c, d, r1);
  r2 = catcher_deeper(n);
  printf("deeper n=%d a=%d b=%d c=%d d=%d r=%d\n", n, a, b, c, d, r2);
  r3 = catch_all(n);
  printf("all n=%d a=%d b=%d c=%d d=%d r=%d\n", n, a, b, c, d, r3);
}

int main() {
  int n;
  throw_at = 4;
  for (n = 2; n < 6; n++) caller(n);
  return 0;
}
