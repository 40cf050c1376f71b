// tarvek also: -O2
// Default arguments with side effects are copied at each call through every
// operator they hold: conversions between integers and floating values,
// elements, floating division, logical operators, shifts, references.
extern "C" int printf(const char *, ...);
int k = 0;
int next() { return ++k; }
double dnext() { return ++k + 0.5; }
int arr[8] = {10, 11, 12, 13, 14, 15, 16, 17};
// Two side effects in one default: m goes from 3 to 4 and k from 10 to 11, so f11 gives 15.
struct S { int m; int get() { return ++m + next(); } } s = {3};
int f1(double d = (double)next()) { return (int)(d * 2); }
int f2(int v = (int)dnext()) { return v; }
int f3(int v = next() << 2) { return v; }
int f4(int v = next() >> 1) { return v; }
int f5(int v = arr[next() % 8]) { return v; }
int f6(long long v = (long long)next() * 3) { return (int)v; }
int f7(double v = next() + 0.25) { return (int)(v * 4); }
int f8(int *p = &arr[next() % 8]) { return *p; }
int f9(int v = *(arr + next() % 8)) { return v; }
int f10(float v = (float)next()) { return (int)v; }
int f11(int v = s.get()) { return v; }
int f12(int v = (next(), 40)) { return v; }
int f13(unsigned v = (unsigned)next() / 2u) { return v; }
int f14(int v = next() && k > 1) { return v; }
// next() runs twice here: 15 > 3 holds, so the second call gives 16 and the negated arm is not
// run.
int f15(int v = next() > 3 ? next() : -next()) { return v; }
int f16(char v = (char)(next() + 'a')) { return v; }
int f17(const int &r = next()) { return r; }
int f18(double d = next() / 2.0) { return (int)(d * 10); }
// next() is nonzero, so the || stops there, and k < 0 is false, so the second next() is skipped.
// The result is 1 and k moves by one only.
int f19(int v = (next() || k) + (k < 0 && next())) { return v; }
int f20(int v = ((unsigned)next() << 3 | (unsigned)k >> 29)) { return v; }
int f21(int v = ((const int *)arr)[next() % 8]) { return v; }
int main() {
  // The calls share k, so their order fixes every value below. Each has its own statement because
  // the order of evaluation among the arguments of one printf is not fixed.
  printf("%d ", f1());
  printf("%d ", f2());
  printf("%d ", f3());
  printf("%d ", f4());
  printf("%d ", f5());
  printf("%d ", f6());
  printf("%d ", f7());
  printf("%d ", f8());
  printf("%d ", f9());
  printf("%d ", f10());
  printf("%d ", f11());
  printf("%d ", f12());
  printf("%d ", f13());
  printf("%d ", f14());
  printf("%d ", f15());
  printf("%d ", f16());
  printf("%d ", f17());
  printf("%d ", f18());
  printf("%d ", f19());
  printf("%d ", f20());
  printf("%d ", f21());
  // Twenty-one calls, with f15 counting twice, leave k at 22. A default evaluated twice or dropped
  // would show here.
  printf("%d\n", k);
  return 0;
}
