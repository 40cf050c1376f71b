// tarvek: -O -funroll-all-loops
// tarvek also: -O2 -funroll-all-loops
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
// tarvek also: -O2
// A merge whose loop steps one of two pointers in each arm of ?:, the
// comparison made by a function object: the fields read through each
// pointer are those of the element it points at, however the loop is
// unrolled.
extern "C" int printf(const char *, ...);

struct Rec {
  const char *name;
  int age, score;
};
struct ByAge {
  int operator()(const Rec &a, const Rec &b) const { return a.age < b.age; }
};
struct ByScore {
  int operator()(const Rec &a, const Rec &b) const { return a.score < b.score; }
};

template <class Less>
void merge(Rec *i, Rec *m, Rec *j, Rec *e, Rec *o, Less less) {
  while (i < m && j < e) *o++ = less(*j, *i) ? *j++ : *i++;
  while (i < m) *o++ = *i++;
  while (j < e) *o++ = *j++;
}

static void show(const Rec *t, int n) {
  for (int k = 0; k < n; k++) printf("%s/%d/%d ", t[k].name, t[k].age, t[k].score);
  printf("\n");
}

int main() {
  Rec a[3] = {{"ann", 34, 88}, {"bob", 17, 92}, {"cy", 34, 75}};
  Rec t[3] = {{"-", 0, 0}, {"-", 0, 0}, {"-", 0, 0}};
  merge(a, a + 1, a + 1, a + 3, t, ByAge());
  show(t, 3);
  Rec b[7] = {{"ann", 34, 50}, {"dan", 40, 61}, {"eve", 52, 70}, {"bob", 17, 55},
              {"cy", 34, 66}, {"fay", 45, 67}, {"gus", 60, 90}};
  Rec u[7];
  merge(b, b + 3, b + 3, b + 7, u, ByAge());
  show(u, 7);
  merge(b, b + 3, b + 3, b + 7, u, ByScore());
  show(u, 7);
  return 0;
}
