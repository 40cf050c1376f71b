// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O2 -fvtable-thunks
// Returns and gotos that leave several nested blocks with destructors, in
// loops, where blocks without destructors lie between them: each jump runs
// the destructors of every block it leaves, the function's outermost ones
// too, once, even when another jump from a deeper block leaves the same
// blocks.
#include <stdio.h>
struct G {
  int i;
  G(int n) : i(n) {}
  ~G() { printf("~G%d ", i); }
};

static int in_for(int k) {
  G a(1);
  for (int i = 0; i < 2; i++) {
    G b(4);
    {
      G c(2);
      if (i == k) return 5;
    }
    {
      int z = i;
      {
        G d(3);
        if (k == 9 + z) return 7;
      }
    }
  }
  return 0;
}

static int in_while(int k) {
  G a(10);
  int i = 0;
  while (i < 3) {
    G b(11);
    i++;
    {
      {
        G c(12);
        if (k == i) return i * 10;
      }
    }
    switch (k) {
      case 7: {
        G d(13);
        if (i == 2) return 70;
        break;
      }
      default:
        break;
    }
  }
  return -1;
}

static int by_goto(int k) {
  G a(20);
  {
    for (int i = 0; i < 3; i++) {
      G b(21);
      {
        G c(22);
        if (i == k) goto out;
      }
      {
        {
          G d(23);
          if (i + 5 == k) return 9;
        }
      }
    }
  }
  return 1;
out:
  G e(24);
  return 2;
}

int main() {
  static const int ks[] = {0, 1, 5, 6, 7, 9, 10};
  for (unsigned n = 0; n < sizeof ks / sizeof ks[0]; n++) {
    int k = ks[n];
    int r = in_for(k);
    printf("in_for(%d) %d\n", k, r);
    r = in_while(k);
    printf("in_while(%d) %d\n", k, r);
    r = by_goto(k);
    printf("by_goto(%d) %d\n", k, r);
  }
  return 0;
}
