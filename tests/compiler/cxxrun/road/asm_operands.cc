// asm statements with operands: a matching input, a memory output, and an
// array input, which stands for its address as in C.
int main() {
  int x = 5, y = 7, m = 0, arr[2] = {11, 13};
  int *q;
  asm("addl %2,%0" : "=r"(x) : "0"(x), "r"(y));
  asm("movl %1,%0" : "=m"(m) : "r"(y));
  asm("movl %1,%0" : "=r"(q) : "r"(arr));
  return x == 12 && m == 7 && q[1] == 13 ? 42 : 1;
}
