// Static objects are built before main in declaration order and destroyed
// after main in reverse; new and delete run constructors and destructors.
#include <stdio.h>

static int trace[16];
static int steps;

struct Noted {
  int id;
  Noted(int i) : id(i) { trace[steps++] = id; }
  ~Noted() { trace[steps++] = -id; if (id == 1) report(); }
  static void report();
};

void Noted::report() {
  int i;
  for (i = 0; i < steps; i++) printf("%d ", trace[i]);
  printf("\n");
}

Noted first(1);
Noted second(2);

int main() {
  Noted *p = new Noted(3);
  delete p;
  return steps == 4 && trace[0] == 1 && trace[1] == 2 ? 0 : 1;
}
