// tarvek: -fhandle-exceptions
// tarvek also: -O -funroll-all-loops
// tarvek also: -O2 -funroll-all-loops
// tarvek also: -O2 -funroll-all-loops -fomit-frame-pointer
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
// A loop with no call in it, then a call that throws to a handler of the
// same function, which reads the loop's variables: each holds its value at
// the loop's end, also when the loop is unrolled and the path that returns
// from the call sets them anew before reading them.
extern "C" int printf(const char *, ...);

struct Thrown {
  int v;
  Thrown(int x) : v(x) {}
};

static int throw_at;

static int maybe_throw(int v) {
  if (v == throw_at) throw Thrown(v);
  return v;
}

// The counter of a do-while around a loop that unrolls completely.
static unsigned counter_of_do(int n) {
  int i = 0, j = 0, k = 0;
  unsigned a = 0, b = 8;
  do {
    try {
      do {
        j = 1;
        while (++j < 6) a += (unsigned)(i + j + (int)(b & 7u));
      } while (++i < n + 4);
      a += (unsigned)maybe_throw(k + (int)(b & 7u));
    } catch (Thrown &e) {
      printf("do: caught %d k=%d i=%d j=%d a=%u\n", e.v, k, i, j, a);
    }
    for (i = 2; i < n + 2; i++) a += (unsigned)maybe_throw(i + 100);
  } while (++k < 5);
  return a;
}

// A counter, a multiple of it and a pointer stepped by a while loop; the
// path from the call sets them all.
static int steps_of_while(int n, const int *data) {
  int i = 0, m = 0, s = 0;
  const int *p = data;
  try {
    while (i < n) {
      s += *p++;
      m += 3;
      i++;
    }
    s += maybe_throw(s);
    i = m = -1;
    p = data;
    return s;
  } catch (Thrown &) {
    return i * 1000000 + m * 1000 + (int)(p - data) * 10 + (s & 7);
  }
}

// A counting loop whose count is known, inside an outer loop.
static int known_count(int rounds) {
  int r = 0, i = 0, t = 0;
  try {
    for (r = 0; r < rounds; r++) {
      for (i = 0; i < 10; i++) t += i ^ r;
      t = maybe_throw(t);
      i = -5;
    }
  } catch (Thrown &) {
    return r * 1000 + i * 10 + (t & 7);
  }
  return t;
}

int main() {
  static const int data[12] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
  int n;
  for (n = 0; n < 3; n++) {
    throw_at = 3 + n;
    printf("do %d: %u\n", n, counter_of_do(n));
  }
  for (n = 0; n < 12; n += 3) {
    int s = 0, i;
    for (i = 0; i < n; i++) s += data[i];
    throw_at = n & 1 ? -1 : s;
    printf("while %d: %d\n", n, steps_of_while(n, data));
  }
  for (n = 1; n < 4; n++) {
    throw_at = 45;
    printf("known %d: %d\n", n, known_count(n));
  }
  return 0;
}
