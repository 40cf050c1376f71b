// tarvek: -fhandle-exceptions
// tarvek also: -O2
// tarvek also: -O3
// Control reaching the end of a handler of a constructor's or destructor's
// function-try-block throws the exception again; a try statement inside
// such a handler keeps its own handlers, and an ordinary function's
// function-try-block handler returns normally.
#include <stdio.h>
struct part { part(int x) { if (x > 0) throw x; } };
struct whole {
  part p;
  whole(int x);
};
whole::whole(int x) try : p(x) {
  if (x < 0) throw 'c';
  puts("whole made");
} catch (int e) {
  printf("whole caught %d\n", e);
  try { throw e * 2; } catch (int inner) { printf("inner caught %d\n", inner); }
} catch (char c) {
  printf("whole caught %c\n", c);
}
struct ender {
  int bad;
  ender(int b) : bad(b) {}
  ~ender();
};
ender::~ender() try {
  if (bad) throw bad;
  puts("ender gone");
} catch (int e) {
  printf("ender caught %d\n", e);
}
void plain(int x) try {
  if (x) throw x;
  puts("plain done");
} catch (int e) {
  printf("plain caught %d\n", e);
}
int passes;
void build(int k) {
  try {
    whole w(k);
    puts("main has it");
    passes++;
  } catch (int e) {
    printf("main caught %d\n", e);
  } catch (char c) {
    printf("main caught %c\n", c);
  }
}
int main() {
  build(-1);
  build(0);
  build(1);
  build(0);
  try { ender e(0); } catch (int) { puts("not here"); }
  try { ender e(9); } catch (int e) { printf("main caught %d from a destructor\n", e); }
  plain(0);
  plain(4);
  puts("plain returned");
  return passes != 2;
}
