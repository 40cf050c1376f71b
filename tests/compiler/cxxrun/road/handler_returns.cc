// tarvek: -fhandle-exceptions
// tarvek also: -O2
// One try with many handlers, each leaving the function by return from
// inside objects with destructors, and jumps out of such blocks to labels
// placed later: every jump gets the destructors of the blocks it leaves,
// in order, whichever handler or label it reaches.
extern "C" int printf(const char *, ...);

struct Guard {
  int id;
  Guard(int i) : id(i) {}
  ~Guard() { printf("drop %d\n", id); }
};

#define TEN(M, P) M(P##0) M(P##1) M(P##2) M(P##3) M(P##4) M(P##5) M(P##6) M(P##7) M(P##8) M(P##9)
#define TWENTY(M) TEN(M, 1) TEN(M, 2)

#define ERROR_TYPE(n) struct E##n { int v; E##n(int x) : v(x) {} };
TWENTY(ERROR_TYPE)

void raise(int which) {
  switch (which) {
#define RAISE(n) case n: throw E##n(n * 10);
    TWENTY(RAISE)
  }
}

int handled(int which) {
  Guard outer(1000 + which);
  try {
    Guard inner(2000 + which);
    raise(which);
  }
#define HANDLER(n) catch (E##n &e) { Guard here(3000 + n); if (e.v == which * 10) return n; }
  TWENTY(HANDLER)
  return -1;
}

// Jumps to two labels placed after the blocks they leave.
int jumps(int k) {
  int r = 0;
  {
    Guard a(1);
    for (int i = 0; i < 4; i++) {
      Guard b(10 + i);
      if (k == 2 && i == 1) goto first;
      if (i == k) goto second;
    }
    r = 100;
  }
first:
  r += 1;
second:
  return r + k * 1000;
}

int main() {
  for (int w = 10; w < 30; w += 7) printf("handled %d: %d\n", w, handled(w));
  printf("handled none: %d\n", handled(0));
  for (int k = 0; k < 4; k++) printf("jumps %d: %d\n", k, jumps(k));
  return 0;
}
