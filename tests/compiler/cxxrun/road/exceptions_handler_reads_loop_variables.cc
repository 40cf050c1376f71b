// tarvek: -fhandle-exceptions
// tarvek also: -O2
// tarvek also: -O2 -funroll-loops
// tarvek also: -O -funroll-all-loops
// tarvek also: -O3 -funroll-all-loops -fomit-frame-pointer
// A call inside a loop throws to a handler of the same function that reads
// the loop's variables: the counter, a pointer stepped through an array, a
// variable set after the call (not yet set when the first call throws), and
// a counter whose value the loop's end would set anew. Each holds its value
// at the call that threw, however the loop is optimised.
extern "C" int printf(const char *, ...);

static int throw_at;
static volatile int bound = 8;
static int table[9];

static void thrower(int k) {
  if (k == throw_at) throw k;
}

static void counted(int n) {
  int i = 0;
  try {
    for (i = 0; i < n; i++) thrower(i);
  } catch (int k) {
    printf("counter %d at %d ", i, k);
  }
  printf("after %d\n", i);
}

static void walked(int n) {
  int *p = table;
  try {
    for (p = table; p != table + n; p++) thrower(static_cast<int>(p - table));
  } catch (int k) {
    printf("pointer %d at %d", static_cast<int>(p - table), k);
  }
  printf("\n");
}

static void set_after_call(int n) {
  int x = 1, i;
  try {
    for (i = 0; i < n; i++) {
      thrower(i);
      x = 5;
    }
  } catch (int k) {
    printf("x %d at %d", x, k);
  }
  printf("\n");
}

static void set_before_call(int n) {
  int i, y = 0;
  try {
    for (i = 0; i < n; i++) {
      y = i * 3;
      thrower(i);
    }
  } catch (int k) {
    printf("y %d at %d", y, k);
  }
  printf("\n");
}

static void set_again_after(int n) {
  int i = 0;
  try {
    for (i = 0; i < n; i++) {
      table[i] = 1;
      thrower(i);
    }
    i = 100;
    printf("i %d", i);
  } catch (int k) {
    printf("i %d at %d", i, k);
  }
  printf("\n");
}

int main() {
  throw_at = 5; counted(bound);
  throw_at = 9; counted(bound);
  throw_at = 6; walked(bound + 1);
  throw_at = 0; set_after_call(bound);
  throw_at = 3; set_after_call(bound);
  throw_at = 4; set_before_call(bound);
  throw_at = 4; set_again_after(bound);
  throw_at = 7; set_again_after(bound);
  throw_at = 40; set_again_after(bound);
  return 0;
}
