// tarvek: -O2
// tarvek also: -O3 -fomit-frame-pointer
// The C program's stores into fields of parameters, and the same store in a
// member function.
#define main c_part
#include "../../run/road/struct_result_parameter_field.c"
#undef main
struct setter {
  int base;
  int set(struct pair p, int k) {
    p.h = make_half(k + base);
    return p.h.x * 100 + p.y;
  }
};
int main() {
  struct pair a;
  a.h.x = 1;
  a.y = 2;
  setter s = {5};
  printf("%d\n", s.set(a, 30));
  printf("%d %d\n", a.h.x, a.y);
  return c_part();
}
