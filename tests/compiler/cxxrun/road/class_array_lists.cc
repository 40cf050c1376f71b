// tarvek also: -O2
// Brace lists for arrays of classes with constructors: each listed element
// is made from its initialiser, the rest by the default constructor, and
// every element is destroyed at the end of the block.
extern "C" int printf(const char *, ...);
int live, made;
struct M {
  int v;
  M() { v = -1; live++; made++; }
  M(int x) { v = x; live++; made++; }
  M(const M &o) { v = o.v + 1000; live++; made++; }
  ~M() { live--; }
};
struct N { int v; N(int x) { v = x; } };
M global_list[3] = {M(1), 2};
int sum(const M *a, int n) { int s = 0; for (int i = 0; i < n; i++) s = s * 7 + a[i].v; return s; }
int once() {
  static M kept[2] = {M(40)};
  return kept[0].v + kept[1].v;
}
int main() {
  int bad = 0;
  {
    M m[3] = {M(5), M(50), M(20)};
    M n[4] = {M(7)};
    M c[3] = {3, 4};
    N k[2] = {N(1), N(2)};
    N j[3] = {8, 9, 10};
    printf("%d %d %d / %d %d %d %d / %d %d %d\n", m[0].v, m[1].v, m[2].v, n[0].v, n[1].v, n[2].v, n[3].v,
           c[0].v, c[1].v, c[2].v);
    printf("%d %d %d %d %d live %d\n", k[0].v, k[1].v, j[0].v, j[1].v, j[2].v, live);
    if (m[0].v != 5 || m[1].v != 50 || m[2].v != 20 || n[0].v != 7 || n[3].v != -1 || c[1].v != 4 ||
        c[2].v != -1 || k[1].v != 2 || j[2].v != 10 || live != 10 + 3)
      bad |= 1;
    M from[2] = {m[1], M(m[2])};
    printf("%d %d\n", from[0].v, from[1].v);
    if (from[0].v != 1050 || from[1].v != 1020) bad |= 2;
  }
  printf("live %d global %d %d %d\n", live, global_list[0].v, global_list[1].v, global_list[2].v);
  if (live != 3 || global_list[0].v != 1 || global_list[1].v != 2 || global_list[2].v != -1) bad |= 4;
  printf("%d %d\n", once(), once());
  if (once() != 39) bad |= 8;
  if (sum(&global_list[0], 3) != 1 * 49 + 2 * 7 - 1) bad |= 16;
  return bad;
}
