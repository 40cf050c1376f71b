// Records constructor calls in a shared log to show the order in which bases and members are
// built, then counts trips through a class's own operator new and delete.
extern "C" int printf(const char *, ...);
typedef unsigned int size_t;
extern "C" void *malloc(size_t);
extern "C" void free(void *);

static int order[16];
static int n_order;

struct Base {
  int b;
  Base(int v) : b(v) { order[n_order++] = v; }
};
struct Other {
  int o;
  // The added 100, like Member's 200, marks in the log which class's constructor ran.
  Other(int v) : o(v * 10) { order[n_order++] = 100 + v; }
};
struct Member {
  int m;
  Member(int v) : m(v) { order[n_order++] = 200 + v; }
};
struct Derived : Base, Other {
  Member first;
  int plain;
  Member second;
  // Bases in declaration order, then members in declaration order,
  // whatever the order of the initialiser list.
  Derived(int x) : second(x + 2), plain(x * 3), Other(x + 1), first(x + 3), Base(x) {}
};

static int allocations;
static int releases;
struct Pooled {
  int value;
  Pooled(int v) : value(v) {}
  void *operator new(size_t size) { allocations++; return malloc(size); }
  void operator delete(void *p) { releases++; free(p); }
};

int main() {
  // Logs 5, 106, 208, 207: first gets 8 and is built before second, which gets 7.
  Derived d(5);
  printf("b %d o %d first %d plain %d second %d\n", d.b, d.o, d.first.m, d.plain, d.second.m);
  for (int i = 0; i < n_order; i++) printf("%d ", order[i]);
  printf("\n");
  Pooled *p = new Pooled(7);
  Pooled *q = new Pooled(8);
  int sum = p->value + q->value;
  delete p;
  delete q;
  printf("sum %d allocations %d releases %d\n", sum, allocations, releases);
  // The exit status checks only the counts; construction order shows only in the printed output.
  return allocations == 2 && releases == 2 ? 0 : 1;
}
