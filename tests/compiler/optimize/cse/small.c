/* Small functions whose CSE dump is kept: a constant folded into the
   return value, a repeated address computation, and a test whose outcome
   is known. */
int eight(void) { int x; x = 5; return x + 3; }
int twice(int *p, int i) { return p[i + 1] + p[i + 1]; }
int known(int a) { int x = 7; if (x == 7) return a; return -a; }
