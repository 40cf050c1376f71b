/* Code whose meaning or warnings can vary with options: plain char's sign, enum size, K&R
   definitions, assignments used as conditions, returns without a value. */
char c = -1;
enum small { A, B };
int esize = sizeof(enum small);
int dsize = sizeof(double);
struct s { int a[2]; int b; } sv = { 1, 2, 3 };
char *ws = "x";
static int unused_static;
extern int redundant;
extern int redundant;
int noproto();
int f(p) char *p; { return p[c] + (1 ? 2 : 3); }
int g(int x) {
  int u;
  const char *cq = "y";
  char *nq = (char *)cq;
  void *vp = 0;
  vp = vp + 1;
  if (x = 2) x = 3;
  switch (x) { case 1: break; }
  printf("%d\n", 1.0);
  nq[c]++;
  undeclared_fn();
  if (x) return;
  return u;
}
