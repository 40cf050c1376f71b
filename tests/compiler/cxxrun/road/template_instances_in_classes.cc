// Instances named inside an ordinary class body and in a parameter list,
// and a template with a value parameter.
extern "C" int printf(const char *, ...);
template <class T, int N> struct Arr { T a[N]; int size() { return N; } T &at(int i) { return a[i]; } };
struct Holder { Arr<int, 3> nums; Arr<char, 5> chars; int count() { return nums.size() + chars.size(); } };
int total(Arr<int, 3> &l) { int s = 0; for (int i = 0; i < l.size(); i++) s += l.at(i); return s; }
int main() {
  Holder h;
  for (int i = 0; i < 3; i++) h.nums.at(i) = i + 1;
  printf("%d %d %d\n", h.count(), total(h.nums), (int)sizeof(Arr<short, 6>));
  return h.count() == 8 && total(h.nums) == 6 ? 0 : 1;
}
