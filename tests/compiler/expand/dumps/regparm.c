/* Passes a parameter, a sum and a constant to an external function. */
extern int f3(int, int, int);
int c1(int a) { return f3(a, a + 1, 9); }
