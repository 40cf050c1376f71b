// Overload resolution among non-member functions: exact matches,
// promotions, standard conversions, qualification of pointer targets,
// references and default arguments.
int pick(int) { return 1; }
int pick(double) { return 2; }
int pick(char *) { return 3; }
int pick(const char *) { return 4; }
int widen(long) { return 5; }
int widen(double) { return 6; }
int ref(int &) { return 7; }
int ref(const int &) { return 8; }
int def(int a, int b = 10) { return a + b; }
int main() {
  char buf[2] = "x";
  const char *text = "y";
  int v = 3;
  const int c = 4;
  int r = 0;
  if (pick(1) == 1) r += 1;
  if (pick(1.5) == 2) r += 2;
  if (pick('a') == 1) r += 4;
  if (pick(1.5f) == 2) r += 8;
  if (pick(buf) == 3) r += 16;
  if (pick(text) == 4) r += 32;
  if (ref(v) == 7) r += 64;
  if (ref(c) == 8) r += 128;
  if (def(1) == 11 && def(1, 2) == 3) r += 256;
  return r == 511 ? 42 : r & 0x7f;
}
