/* morvin: -O */
/* morvin optimizing: -fno-force-mem */
/* A quotient and remainder by a structure member reached through a pointer
   to a local, in the loop of an inlined function: the divide and remainder
   insn has one memory divisor in two places, which the inlined copy turns
   into two equal stack-slot references. */
struct M { int c; };
static __inline__ int init(struct M *m, int cols)
{
  int i, s = 0;
  m->c = cols;
  for (i = 0; i < m->c; i++)
    s += (i / m->c == i % m->c);
  return s;
}
static __inline__ unsigned uinit(struct M *m, unsigned cols)
{
  unsigned i, s = 0;
  m->c = cols;
  for (i = 0; i < (unsigned)m->c; i++)
    s += i / (unsigned)m->c + i % (unsigned)m->c;
  return s;
}
int main(void)
{
  struct M a, b;
  return init(&a, 3) != 1 || uinit(&b, 5) != 10;
}
