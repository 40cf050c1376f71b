// Constructs whose acceptance, warnings or layout can vary with options, such as a hidden virtual
// function, initializers out of member order and a call to an undeclared function.
class Priv { Priv(); ~Priv(); int x; };
struct Base { virtual void f(int); virtual void g(); ~Base(); };
struct Der : Base { void f(double); Der() : b(1), a(2) {} int a; int b; };
struct Acc { private: int hidden; public: int get(); };
int Acc::get() { return hidden; }
Base *make() { return new Der; }
extern inline int ei(int x) { return x + 1; }
signed char sc = -1;
char c = -1;
enum small { A, B };
int esize = sizeof(enum small);
int dsize = sizeof(double);
int loop() {
  for (int i = 0; i < 3; i++) ;
  int j = 0;
  if (j = 2) j = 3;
  switch (j) { case 1: break; }
  // Compiles only where the loop variable's scope reaches past the for statement; i is then 3.
  return i;
}
int noret(int x) { if (x) return 1; }
int use_char(char *p) { return p[c]; }
struct Th { int v; int m(); };
int Th::m() { return this->v; }
void Base::f(int) {}
void Base::g() {}
Base::~Base() {}
extern "C" int printf(const char *, ...);
void pf(char *p) { printf("%d\n", 1.0); p[c] = 0; }
int later() { return undeclared(); }
