// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// Values assigned before a try block, or inside it before the call that
// throws, reach the handler: the calls of a region lead to its handler.
extern "C" int printf(const char *, ...);
int check(int i) { if (i > 1) throw i; return i; }
void maybe(int i) { if (i == 3) throw 'c'; }
int nested(int i) {
  int where = 1;
  try {
    where = 2;
    try {
      where = 3;
      check(i);
      where = 4;
    } catch (char) {
      where += 10;
    }
    where = 5;
  } catch (int e) {
    return where * 100 + e;
  }
  return where;
}
int main() {
  int bad = 0;
  for (int i = 0; i < 4; i++) {
    int r = -100;
    try { r = check(i); } catch (int e) { printf("%d %d\n", r, e); if (r != -100) bad |= 1; }
  }
  for (int i = 2; i < 5; i++) {
    int a = i * 3, b = -1;
    try {
      b = a + 1;
      maybe(i);
      a = 0;
      b = 0;
    } catch (char c) {
      printf("%c %d %d\n", c, a, b);
      if (a != 9 || b != 10) bad |= 2;
    }
  }
  printf("%d %d\n", nested(1), nested(7));
  if (nested(1) != 5 || nested(7) != 307) bad |= 4;
  return bad;
}
