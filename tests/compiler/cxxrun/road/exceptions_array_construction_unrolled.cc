// tarvek: -fhandle-exceptions
// tarvek also: -O2
// tarvek also: -O2 -funroll-loops
// tarvek also: -O -funroll-all-loops
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
// An element's constructor throws while an array is built (a local array,
// one allocated by new[] and a member array): the elements already built
// are destroyed in reverse order. The loop that builds the elements calls
// each constructor with the count of elements still to build exact, also
// when the loop is unrolled, since the cleanup reads that count.
extern "C" int printf(const char *, ...);

static int built, throw_at;
struct G {
  int n;
  G() : n(built) {
    if (built == throw_at) throw built;
    built++;
  }
  ~G() { printf("~G%d ", n); }
};
struct H {
  int tag;
  G g[4];
  H() : tag(1) {}
};

static void local_array() { G gs[4]; printf("built 4 "); }
static void local_array7() { G gs[7]; printf("built 7 "); }
static void heap_array(int n) {
  G *p = new G[n];
  printf("built %d ", n);
  delete[] p;
}
static void member_array() { H h; printf("built H "); }

#define RUN(what, at)                                   \
  do {                                                  \
    built = 0;                                          \
    throw_at = at;                                      \
    try {                                               \
      what;                                             \
    } catch (int k) {                                   \
      printf("caught %d", k);                           \
    }                                                   \
    printf("\n");                                       \
  } while (0)

int main() {
  RUN(local_array(), 2);
  RUN(local_array(), 0);
  RUN(local_array(), 3);
  RUN(local_array(), 9);
  RUN(local_array7(), 5);
  RUN(heap_array(4), 2);
  RUN(heap_array(9), 6);
  RUN(heap_array(9), 8);
  RUN(member_array(), 2);
  RUN(member_array(), 3);
  return 0;
}
