// File-scope objects: arrays sized by their initialisers, constant
// initialisers as data, and initialisers that need code, run before main
// in declaration order (each sees the ones before it).
char text[] = "abc";
int table[] = {1, 2, 3, 4};
static int zero;
int base = 5;
int next = base + 1;
int after = next * base;
int last = after - 10 + zero;

int main() {
  int got = sizeof text + sizeof table / sizeof(int) + next + after + last;
  return got == 4 + 4 + 6 + 30 + 20 ? 42 : 1;
}
