/*
 * Mixes old-style function definitions with declarations and calls that give no prototype, under
 * the file name o.c.
 */
# 1 "o.c"
int sum (a, b, c) char a; short *b; double c; { }
static char *name (s) char *s; { }
extern int ext (int);
noparms () { }
struct point { int x, y; };
struct point mid (p, q) struct point p, q; { }
int (*pick (n)) (void) int n; { }
void use (void) { extern int later (); later (1); undeclared (2); }
