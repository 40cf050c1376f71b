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

/* Other indices, offsets and element sizes. */
#define STORE(name, elem, value_type, value, slot, index, place, result, read) \
  void name(void) {                                                           \
    elem d[10];                                                               \
    value_type e = value;                                                     \
    int n;                                                                    \
    for (n = 0; n < 2; n++) {                                                 \
      b[slot] = b[index];                                                     \
      d[place] = e;                                                           \
      f();                                                                    \
    }                                                                         \
    result = d[read];                                                         \
  }

STORE(c_unsigned, char, short, 43, 1, ua, ua, out2, 2)
STORE(c_offset, char, short, 44, 2, a, a + 2, out5, 5)
STORE(c_short, short, short, 45, 3, a, a, outs, 3)
STORE(c_int, int, int, 46, 4, a, a, outi, 3)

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
