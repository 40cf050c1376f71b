// tarvek: -fhandle-exceptions
// tarvek also: -O2 -funroll-loops
// tarvek also: -O2 -funroll-all-loops -fomit-frame-pointer
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
// The calls of an unrolled loop throw to a handler of the same function
// that reads the loop's variables; each holds its value at the call that
// threw. A variable kept in memory is stored before each copy's call, not
// once after the last copy; a variable whose next value the call's operand
// already holds keeps its own value in a register of its own until the
// call; and a variable kept in a register saved around the calls is kept
// in a register the calls preserve.
extern "C" int printf(const char *, ...);

static int throw_at;
static int calls;
static volatile int bound = 10;

int thrower(int v) {
  if (++calls == throw_at) throw v;
  return v & 7;
}

int stored_each_copy(int seed) {
  int i = -1, u = 1;
  int a[16] = {0};
  try {
    i = 0;
    while (i < 10) {
      thrower(i + seed);
      a[i & 15] = u;
      u += 6;
      i += 1;
    }
  } catch (int e) {
    printf("stored: caught %d i=%d u=%d a1=%d\n", e, i, u, a[1]);
    return -1;
  }
  return u;
}

int operand_holds_next(int seed) {
  int i = -1, s = seed, t = 0;
  try {
    i = 0;
    do {
      s += i;
      t = thrower(i + s) + 2;
      s += i;
      i += 1;
    } while (i < 8);
  } catch (int e) {
    printf("operand: caught %d i=%d s=%d t=%d\n", e, i, s, t);
    return -1;
  }
  return s + t;
}

int saved_around_calls(int seed) {
  int i = -1, j = -1, s = seed, u = 1, w = 2;
  try {
    for (j = 0; j < 3; j++)
      for (i = 1; i < 16; i += 1) {
        u += 6;
        if (i & 1) w += thrower(u);
        else w -= 1;
        s += i * 2;
        s += i * 8;
      }
  } catch (int e) {
    printf("saved: caught %d i=%d j=%d u=%d w=%d s=%d\n", e, i, j, u, w, s);
    return -1;
  }
  return u + w + s;
}

int main() {
  static const int trips[] = {1, 3, 6, 100};
  for (int k = 0; k < 4; k++) {
    throw_at = trips[k];
    calls = 0;
    printf("%d\n", stored_each_copy(k));
    calls = 0;
    printf("%d\n", operand_holds_next(k));
    calls = 0;
    printf("%d\n", saved_around_calls(k));
  }
  return 0;
}
