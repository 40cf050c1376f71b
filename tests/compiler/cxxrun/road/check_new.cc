// tarvek: -fcheck-new
extern "C" int printf(const char *, ...);
typedef unsigned int size_t;
extern "C" void *malloc(size_t);

static int constructed;
static int budget = 2;
struct Limited {
  int value;
  Limited(int v) : value(v) { constructed++; }
  // Gives out two objects, then null: with -fcheck-new the constructor does
  // not run on it (clang++ checks only a non-throwing operator new, which
  // needs a throw list: hence the expected output).
  void *operator new(size_t size) { return budget-- > 0 ? malloc(size) : 0; }
};

int main() {
  Limited *a = new Limited(1);
  Limited *b = new Limited(2);
  Limited *c = new Limited(3);
  printf("%d %d %d constructed %d\n", a != 0, b != 0, c != 0, constructed);
  return c == 0 && constructed == 2 ? 0 : 1;
}
