/* morvin: -O -finline-functions -fomit-frame-pointer */
/* A local array indexed by the low word of a long long that lives in
   memory: with the frame pointer replaced by the stack pointer, the sum of
   the stack pointer and that word (a SUBREG of a MEM) is reloaded into a
   register, by a move of the word and an add of the stack pointer. */
#include <stdio.h>
long long a = 3;
unsigned long long ua = 2;
int b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
int calls;
void f(void) { calls++; }
char out, out2, out5;
short outs;
int outi;
void c(void) {
  char d[10];
  short e = 42;
  int n;
  for (n = 0; n < 2; n++) {
    *b = b[a];
    d[a] = e;
    f();
  }
  out = d[3];
}
void c_unsigned(void) {
  char d[10];
  short e = 43;
  int n;
  for (n = 0; n < 2; n++) {
    b[1] = b[ua];
    d[ua] = e;
    f();
  }
  out2 = d[2];
}
void c_offset(void) {
  char d[10];
  short e = 44;
  int n;
  for (n = 0; n < 2; n++) {
    b[2] = b[a];
    d[a + 2] = e;
    f();
  }
  out5 = d[5];
}
void c_short(void) {
  short d[10];
  short e = 45;
  int n;
  for (n = 0; n < 2; n++) {
    b[3] = b[a];
    d[a] = e;
    f();
  }
  outs = d[3];
}
void c_int(void) {
  int d[10];
  int e = 46;
  int n;
  for (n = 0; n < 2; n++) {
    b[4] = b[a];
    d[a] = e;
    f();
  }
  outi = d[3];
}

int main(void) {
  c(); c_unsigned(); c_offset(); c_short(); c_int();
  if (out != 42 || out2 != 43 || out5 != 44 || outs != 45 || outi != 46 || calls != 10 ||
      b[0] != 4 || b[1] != 3 || b[2] != 4 || b[3] != 4 || b[4] != 4) {
    printf("FAIL %d %d %d %d %d %d %d %d %d %d %d\n", out, out2, out5, outs, outi, b[0], b[1], b[2], b[3], b[4], calls);
    return 1;
  }
  printf("ok\n");
  return 0;
}
