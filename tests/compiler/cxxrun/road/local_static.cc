// A local static object is constructed the first time control passes its
// declaration only, and destroyed at exit only if it was constructed;
// file-scope objects are destroyed in the reverse order of construction.
#include <stdio.h>

struct Noisy {
  int id;
  Noisy(int i);
  ~Noisy();
};
Noisy::Noisy(int i) { id = i; printf("make %d\n", id); }
Noisy::~Noisy() { printf("drop %d\n", id); }

Noisy a(1);
Noisy b(2);

int counter() {
  static Noisy once(3);
  static int n = 0;
  return ++n + once.id;
}
void never() { static Noisy unused(4); }

int main() {
  int x = counter();
  int y = counter();
  printf("%d %d\n", x, y);
  return x == 4 && y == 5 ? 0 : 1;
}
