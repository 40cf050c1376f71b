// tarvek also: -O2
#include <stdio.h>
// Members that are arrays of arrays of a class: the compiler-made default
// constructor, copy constructor, assignment and destructor of the class
// holding them treat every element, as for a one-level array.
static int made, live, assigned;
struct G {
  int id;
  G() : id(made++) { live++; }
  G(const G &o) : id(o.id + 100) { made++; live++; }
  G &operator=(const G &o) { id = o.id + 1000; assigned++; return *this; }
  ~G() { printf(" ~%d", id); live--; }
};
struct V {
  int k;
  V() : k(7) {}
  virtual int get() const { return k; }
};
struct H { G g[2][2]; };
struct J { G g[2][3]; J() {} };
struct Cube { int tag; G g[2][1][2]; };
struct Table { V v[2][2]; };
int main() {
  {
    H h;
    printf("H made %d live %d\n", made, live);
    H copy(h);
    printf("copy live %d: %d %d %d %d\n", live, copy.g[0][0].id, copy.g[0][1].id, copy.g[1][0].id, copy.g[1][1].id);
    H other;
    other = h;
    printf("assigned %d: %d %d\n", assigned, other.g[0][0].id, other.g[1][1].id);
  }
  printf("\nafter H live %d\n", live);
  { J j; printf("J live %d:", live); }
  printf("\n");
  {
    Cube c;
    c.tag = 5;
    Cube d(c);
    printf("Cube live %d tag %d: %d %d\n", live, d.tag, d.g[0][0][1].id, d.g[1][0][1].id);
  }
  printf("\n");
  Table t;
  int sum = 0;
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 2; j++) sum += t.v[i][j].get();
  printf("table %d\n", sum);
  return live;
}
