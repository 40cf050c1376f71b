/* asm statements whose operands use the constraint letters one by one: the
   single-register classes, the byte registers, the edx:eax pair, memory and
   offsettable memory, general operands, the integer constants and their
   ranges, matching digits, and the modifiers that choose among
   alternatives (commutative, early-clobber, disparaged, hidden). */
#include <stdio.h>

static volatile int v7 = 7, v5 = 5, v3 = 3;
static int arr[3] = {10, 20, 30};

static int check(const char *what, long long got, long long want) {
  if (got != want) {
    printf("%s: %lld, expected %lld\n", what, got, want);
    return 1;
  }
  return 0;
}

int main(void) {
  int bad = 0, x = v7, y = v5, n = v3, r, s;
  unsigned lo, hi;
  char c = (char)x, cr;
  long long ll = ((long long)x << 32) | (unsigned)y;
  int *p, *q = &arr[0];

  /* a, d and a register or memory: the product in edx:eax. */
  asm("mull %3" : "=a"(lo), "=d"(hi) : "a"((unsigned)x), "rm"((unsigned)y));
  bad += check("a d rm", lo, 35) + check("high half", hi, 0);
  /* c: the count of a variable shift. */
  r = x;
  asm("shll %%cl,%0" : "=r"(r) : "0"(r), "c"(n));
  bad += check("c", r, 56);
  /* S and D. */
  asm("leal 4(%1),%0" : "=S"(p) : "D"(q));
  bad += check("S D", *p, 20);
  /* q: a register with a byte part. */
  asm("movb %1,%0" : "=q"(cr) : "q"(c));
  bad += check("q", cr, 7);
  /* A: the pair edx:eax as one 64-bit value. */
  asm("addl %%eax,%%eax\n\tadcl %%edx,%%edx" : "=A"(ll) : "0"(ll));
  bad += check("A", ll, ((long long)14 << 32) | 10);
  /* m and o. */
  asm("movl %1,%0" : "=r"(r) : "m"(arr[1]));
  bad += check("m", r, 20);
  asm("movl %1,%0" : "=r"(r) : "o"(arr[2]));
  bad += check("o", r, 30);
  asm("movl %1,%0" : "=m"(s) : "ri"(y));
  bad += check("=m", s, 5);
  /* g: a register, memory or a constant. */
  asm("movl %1,%0" : "=r"(r) : "g"(x));
  bad += check("g register", r, 7);
  asm("movl %1,%0" : "=r"(r) : "g"(arr[0]));
  bad += check("g memory", r, 10);
  asm("movl %1,%0" : "=r"(r) : "g"(12));
  bad += check("g constant", r, 12);
  /* i and n. */
  asm("movl %1,%0" : "=r"(r) : "i"(42));
  bad += check("i", r, 42);
  asm("movl %1,%0" : "=r"(r) : "n"(-9));
  bad += check("n", r, -9);
  /* I (0-31), J (0-63), L (0xffff), M (0-3), N (0-255), each at its edge
     and each alone or beside a register alternative. */
  r = 1;
  asm("shll %2,%0" : "=r"(r) : "0"(r), "I"(31));
  bad += check("I", (unsigned)r, 0x80000000u);
  asm("shll %2,%0" : "=r"(r) : "0"(x), "Jc"(5));
  bad += check("J", r, 224);
  asm("andl %2,%0" : "=r"(r) : "0"(0x12345678), "Lr"(0xffff));
  bad += check("L", r, 0x5678);
  asm("shll %2,%0" : "=r"(r) : "0"(x), "M"(3));
  bad += check("M", r, 56);
  asm("andl %2,%0" : "=r"(r) : "0"(0x1ff), "N"(255));
  bad += check("N", r, 255);
  /* %: the two inputs commute; the second one matches the output. */
  asm("addl %2,%0" : "=r"(r) : "%0"(x), "g"(y));
  bad += check("%", r, 12);
  asm("addl %1,%0" : "=r"(r) : "%g"(x), "0"(y));
  bad += check("% swapped", r, 12);
  /* &: the output is written before the inputs are read. */
  asm("movl $1,%0\n\taddl %1,%0\n\taddl %2,%0" : "=&r"(r) : "r"(x), "r"(y));
  bad += check("&", r, 13);
  /* Alternatives: a disparaged one, a hidden class, a rejected one. */
  asm("movl %1,%0" : "=r,?m"(r) : "g,r"(x));
  bad += check("?", r, 7);
  asm("movl %1,%0" : "=*r,r"(r) : "r,m"(y));
  bad += check("*", r, 5);
  asm("movl %1,%0" : "=!m,r"(r) : "r,r"(n));
  bad += check("!", r, 3);
  /* Two outputs, each matched by one input. */
  asm("xchgl %0,%1" : "=r"(r), "=r"(s) : "0"(x), "1"(y));
  bad += check("xchg first", r, 5) + check("xchg second", s, 7);
  if (bad == 0) printf("constraint letters: all right\n");
  return bad;
}
