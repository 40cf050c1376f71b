/* Small functions returning a constant, nothing, a struct and a loop's sum. */
int main(void) { return 42; }
void nothing(void) {}
struct pair { int a, b; };
struct pair make(int a) { struct pair p; p.a = a; p.b = 2; return p; }
int loop(int n) { int i, s = 0; for (i = 0; i < n; i++) { if (i == 3) continue; s += i; } return s; }
