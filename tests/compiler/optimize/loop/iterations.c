/* morvin: -O2 -funroll-loops */
/* Iteration counts: i < 10 from 0 by 1 runs 10 times, by 3 four times;
   i != 10 by 3 could miss the end and gets no count; i <= 9 is i < 10;
   i > 0 from 5 down by 1 runs 5 times; a bound loaded before the loop
   from a constant counts as that constant; a biv stepped under a
   condition has no total step. */
int a[64];
int g;

void by_one(void) {
  int i;
  for (i = 0; i < 10; i++) a[i] = g;
}

void by_three(void) {
  int i;
  for (i = 0; i < 10; i += 3) a[i] = g;
}

void not_equal(void) {
  int i;
  for (i = 0; i != 10; i += 3) a[i & 63] = g;
}

void at_most(void) {
  int i;
  for (i = 0; i <= 9; i++) a[i] = g;
}

void down(void) {
  int i;
  for (i = 5; i > 0; i--) a[i] = g;
}

void register_bound(void) {
  int i, n = 12;
  for (i = 0; i < n; i++) a[i] = g;
  g = n;
}

void conditional_step(void) {
  int i;
  for (i = 0; i < 10;) {
    a[i] = g;
    if (g) i++;
  }
}
