// Friend functions and friend classes reach private members; a friend
// class's member functions are friends too.
#include <stdio.h>

class Box {
  int secret;
  friend int peek(const Box &b);
  friend class Opener;

 public:
  Box(int s) : secret(s) {}
};

int peek(const Box &b) { return b.secret; }

class Opener {
 public:
  int open(const Box &b) { return b.secret * 2; }
  static int twice(const Box &b) { return b.secret + b.secret; }
};

int main() {
  Box b(21);
  Opener o;
  printf("%d %d %d\n", peek(b), o.open(b), Opener::twice(b));
  return peek(b) == 21 && o.open(b) == 42 && Opener::twice(b) == 42 ? 0 : 1;
}
