/* morvin: -O2 */
/* Induction variables at -O2: bivs found and verified, their initial
   values, register and address givs, a counting loop reversed, a giv's
   final value after the loop, a biv stepped under a condition, and an
   early exit that keeps the exit values from being computed. */
int a[64], b[64];

int count_only(void) {
  int i, k = 0;
  for (i = 0; i < 20; i++) k += 5;
  return k;
}

int giv_after(int n) {
  int i, j = 0;
  for (i = 0; i < n; i++) {
    j = i * 7 + 2;
    a[i] = j;
  }
  return j;
}

int conditional_step(int n) {
  int i, j = 0, s = 0;
  for (i = 0; i < n; i++) {
    if (a[i] & 1) j += 2;
    s += b[j] + j * 3;
  }
  return s + j;
}

int early_exit(int key) {
  int i, last = -1;
  for (i = 0; i < 64; i++) {
    last = i * 2;
    if (a[i] == key) break;
  }
  return last + i;
}
