// tarvek: -fhandle-exceptions -O2
// Values kept in call-saved registers across a call that throws: the
// thrower's own unwinder leaves through its epilogue, which restores them
// before the handler of the caller runs.
extern "C" int printf(const char *, ...);
int sink;
void note(int v) { sink += v; }
int thrower(int n) {
  int a = n * 3, b = n * 5, c = n * 7, d = n * 9;
  note(a);
  if (n > 2) throw n;
  note(b);
  return a + b + c + d;
}
int work(int n) {
  int total = 0;
  int x = n * 11, y = n * 13, z = n * 17;
  for (int i = 0; i < n; i++) {
    try {
      total += thrower(i) + x;
    } catch (int k) {
      total += k + y + z + x;
    }
  }
  return total + x + y + z;
}
int main() {
  printf("%d\n", work(5));
  return 0;
}
