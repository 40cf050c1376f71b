// tarvek also: -fcheck-new
// tarvek also: -O2
// tarvek also: -O2 -fcheck-new
// tarvek also: -O2 -fhandle-exceptions
// Array new-expressions of an empty class (elements of one byte, so that
// the size of the allocation is the count itself) outside a function body:
// in default arguments and file-scope initialisers.
extern "C" int printf(const char *, ...);
static int made = 0;
int rows = 3;
struct T { T() { made++; } };
struct L { T *p; L(T *q = (T *)new T[rows][4]) : p(q) {} };
struct K { T *p; K(T *q = new T[rows]) : p(q) {} };
int dyn = rows;
T *g1 = new T[dyn];
T *g2 = (T *)new T[dyn + 2][1];
int *gi = new int[dyn + 1];
int main() {
  int at_start = made;
  gi[dyn] = 5;
  made = 0;
  L a;
  int l = made;
  made = 0;
  K k;
  printf("%d %d %d %d\n", l, at_start, made, gi[dyn]);
  return 0;
}
