/* Small functions covering several expression forms: built-ins, string constants, a structure
   copy, array initialization, calls and a volatile read whose value is dropped. */
struct T { int a, b, c; } s1, s2;
extern int setjmp(void *);
extern int g(int), h(int);
volatile int vol;
int f1(void) { return __builtin_strlen("hello"); }
int f2(int x) { return x - 5; }
int f3(void) { return "abc"[1]; }
void f4(void) { s1 = s2; }
int f5(void) { char buf[10] = "abc"; return buf[0]; }
int f6(void *p) { return setjmp(p); }
int f7(void) { return __builtin_classify_type(s1); }
void *f8(void) { return __builtin_return_address(0); }
int f9(int a, int b) { return g(a) + h(b); }
void f10(void) { vol; }
