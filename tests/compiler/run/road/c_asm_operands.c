/* asm statements with operands: outputs in registers and memory, matching
   inputs, an array input that decays to its address, and a clobber. */
#include <stdio.h>

static int check(const char *what, long got, long want) {
  if (got != want) {
    printf("%s: %ld, expected %ld\n", what, got, want);
    return 1;
  }
  return 0;
}

int main(void) {
  int bad = 0, x = 5, y = 7, m = 0, arr[2] = {11, 13};
  int *q;
  asm("addl %2,%0" : "=r"(x) : "0"(x), "r"(y));
  bad += check("add", x, 12);
  asm("movl %1,%0" : "=m"(m) : "r"(y));
  bad += check("memory output", m, 7);
  asm("movl %1,%0" : "=r"(q) : "r"(arr));
  bad += check("array input", q[1], 13);
  asm("movl $3,%%ecx\n\tmovl %%ecx,%0" : "=r"(y) : : "cx");
  bad += check("clobber", y, 3);
  printf("%s\n", bad ? "FAILED" : "ok");
  return bad;
}
