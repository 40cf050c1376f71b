// tarvek also: -O
// tarvek also: -O2
// Virtual calls in the constructor and destructor of a class below a virtual
// base, reaching that class's override through a base of the virtual base
// that is not its first (also two levels down): the construction tables
// adjust every table inside the virtual base by the virtual base's own
// displacement. (With -fvtable-thunks such calls keep the complete object's
// adjustment, as the README says.)
extern "C" int printf(const char *, ...);
struct C0 { int m0; C0() : m0(1) {} virtual int v0(int a) { return a + m0; } };
struct C1 { int m1; C1() : m1(2) {} virtual int v1(int a) { return a + m1; } };
struct C2 : C1, C0 { int m2; C2() : m2(3) {} int v1(int a) { return this->v0(a) + 100; } };
struct C3 : virtual C2 {
  int m3;
  C3() : m3(4) { printf("in C3(): %d\n", this->v1(10)); }
  ~C3() { printf("in ~C3(): %d\n", this->v1(20)); }
  int v0(int a) { return a + m3; }
};
struct C4 : virtual C3 { int m4; C4() : m4(5) {} };
struct D0 { int n0; D0() : n0(6) {} virtual int w(int a) { return a + n0; } };
struct D1 { int n1; D1() : n1(7) {} virtual int z(int a) { return a + n1; } };
struct D2 : D1, D0 { int n2; D2() : n2(8) {} };
struct D3 : C1, D2 { int n3; D3() : n3(9) {} int z(int a) { return w(a) + 1000; } };
struct D4 : virtual D3 { int n4; D4() : n4(10) { printf("in D4(): %d %d\n", this->z(1), this->w(2)); } int w(int a) { return a + n4 * 3; } };
struct D5 : C0, virtual D4 { int n5; D5() : n5(11) {} };
int main() {
  { C4 x; C3 y; printf("after: %d %d\n", x.v1(10), y.v1(10)); }
  { D5 d; D4 e; printf("after: %d %d\n", d.z(1), e.z(1)); }
  return 0;
}
