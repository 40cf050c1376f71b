// tarvek: -O
// A constructor dividing by a member it has just set: the quotient and the
// remainder share one memory divisor once the member's address is known.
struct M {
  int c, s;
  M(int cols) : c(cols), s(0) { for (int i = 0; i < c; i++) s += i / c + i % c; }
};
int main() { M a(3); M b(7); return a.s != 3 || b.s != 21; }
