/* Stack temporaries of nested blocks and statements: block results of
   several sizes are freed, merged and taken again, locals of inner blocks
   live as long as their block, and an address taken in a statement keeps
   its slot. */
#include <stdio.h>

struct big { int a[6]; };
struct mid { int a[3]; };

static struct big mk(int x) { struct big b; int i; for (i = 0; i < 6; i++) b.a[i] = x + i; return b; }
static struct mid mm(int x) { struct mid b; int i; for (i = 0; i < 3; i++) b.a[i] = x * i; return b; }

int main(void) {
  int s = 0, i;
  for (i = 0; i < 3; i++) {
    int v0 = i, v1 = i + 1;
    s += mk(i).a[5] + mm(i).a[2];
    {
      int w0 = v0 * 2, w1 = v1 * 3;
      int *p = &w0;
      *p += mk(w1).a[1];
      s += w0 + mm(mk(w1).a[0]).a[1];
    }
    {
      struct mid t = mm(v1);
      int u = t.a[2] + mk(t.a[1]).a[3];
      s += u;
    }
  }
  s += mm(mk(1).a[0]).a[2] + mk(mm(2).a[1]).a[4];
  printf("%d\n", s);
  return 0;
}
