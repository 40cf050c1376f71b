/*
 * Declares and defines functions over a spread of parameter and return types, with a few other
 * declarations between them; the line marker makes t.c the reported file name.
 */
# 1 "t.c"
int f (int a, char *b) { }
static void g (void);
int k ();
int p (const char *, ...);
void q (void (*fp) (int), struct { int a; char b; } s) { }
int r () { h (); }
int x;
extern const char *cs (int n, int (*m)[3], enum { RED, GREEN } e, volatile int v);
struct tag { int z; };
static union u { int i; } *us (struct tag t, union u *pu, unsigned long ul, long double ld);
int old (a, b) int a; char *b; { }
typedef int T; T tt (T t, register int rr) { }
char *(*fpr (void)) (double);
int arr (char [], int [4][5], short [0]);
static int variadic (int n, ...) { }
const int cf (void);
void (*signal_like (int, void (*) (int))) (int);
int *const *qualified (const int *const volatile *p, char *const c[]);
