/* Loops for the loop optimizer's dump. */
int a[64];
int g, h;
int f(int);
int setjmp(void *);
char buf[64];

/* k * 7 and k + 3 do not change in the loop: both move. */
int invariant(int n, int k) {
  int s = 0, i;
  for (i = 0; i < n; i++) {
    s += a[i] * (k + 3);
    g = k * 7;
  }
  return s;
}

/* The division may trap and runs only when the test holds: it stays. */
int guarded_division(int n, int k, int d) {
  int s = 0, i;
  for (i = 0; i < n; i++)
    if (a[i] > k)
      s += k / d;
  return s;
}

/* With a call in the loop, memory may change: the load of a[k] stays,
   while k * 12 moves. */
int with_call(int n, int k) {
  int s = 0, i;
  for (i = 0; i < n; i++)
    s += f(i + k * 12) + a[k];
  return s;
}

/* Two registers loaded with the same constant share one load. */
double d1, d2;
void same_constant(int n) {
  int i;
  for (i = 0; i < n; i++) {
    d1 += 2.5;
    d2 += 2.5;
  }
}

/* A setjmp call in the inner loop: both loops are left alone. */
int with_setjmp(int n) {
  int i, j, s = 0;
  for (i = 0; i < n; i++)
    for (j = 0; j < n; j++)
      s += setjmp(buf);
  return s;
}

/* A jump into the middle of the loop. */
int entered_in_middle(int n) {
  int i = 0, s = 0;
  if (n > 10) goto inside;
  for (; i < n; i++) {
    s += a[i];
  inside:
    s += 2;
  }
  return s;
}
