// tarvek also: -O
// tarvek also: -O2
// Subscripts and other operators applied to an array member reached through
// a pointer to data member: (p.*pa)[i] and (pp->*pa)[i] read and write the
// member's elements (1-D, 2-D, char and double arrays, members of a base,
// arrays of class objects and members of those), and the array also decays,
// is measured, dereferenced, offset, passed, chosen by ?: and used as the
// index operand of a swapped subscript.
#include <stdio.h>
#include <string.h>

struct B { char name[6]; };
struct P : B { int x; int arr[4]; int m2[2][3]; };

struct S { int x; int a[3]; int get() const { return x + a[1]; } };
struct Q { int pad; S s; S sa[2]; double d[2]; };
struct R : Q { char c[4]; };

int take(int *p) { return p[0]; }
int first(const int *p) { return *p; }
int sum(S v) { return v.x + v.a[0] + v.a[1] + v.a[2]; }

static void plain_arrays() {
  int (P::*pa)[4] = &P::arr;
  int (P::*pm)[2][3] = &P::m2;
  char (P::*pc)[6] = &P::name;
  P p, q;
  P *pp = &p;
  for (int i = 0; i < 4; i++) p.arr[i] = 10 + i, q.arr[i] = 20 + i;
  for (int i = 0; i < 6; i++) p.m2[i / 3][i % 3] = 30 + i, q.m2[i / 3][i % 3] = 40 + i;
  for (int i = 0; i < 6; i++) p.name[i] = 'a' + i;
  printf("%d %d %d\n", (p.*pa)[3], ((&p)->*pa)[2], (pp->*pa)[0]);
  (q.*pa)[0] = 99;
  ((&q)->*pa)[3] += 5;
  printf("%d %d\n", q.arr[0], q.arr[3]);
  printf("%d %d\n", (p.*pm)[1][2], ((&p)->*pm)[0][1]);
  (q.*pm)[0][0] = 77;
  (pp->*pm)[1][1] *= 2;
  printf("%d %d\n", q.m2[0][0], p.m2[1][1]);
  printf("%c %c\n", (p.*pc)[3], ((&p)->*pc)[1]);
  int i = 2;
  (p.*pa)[i]++;
  --(pp->*pa)[i - 1];
  printf("%d %d %d\n", p.arr[2], p.arr[1], (p.*pa)[i] + (pp->*pm)[i - 1][i]);
  printf("%d %d\n", take((q.*pm)[1]), take(p.*pa));
  printf("%d %d\n", (int)sizeof(p.*pa), (int)sizeof((p.*pm)[0]));
  printf("%d %d\n", *(p.*pa), *(p.*pa + 1));
  printf("%d %d\n", (int)(&(p.*pa)[2] - &p.arr[0]), (*&(p.*pa))[1]);
  int *ip = p.*pa;
  printf("%d\n", ip[2]);
  int c = 1;
  int *r = c ? p.*pa : q.*pa;
  printf("%d %d\n", r[1], (c ? q.*pa : p.*pa)[3]);
  printf("%d %d\n", (pp->*pa)[1] + 1[pp->*pa], i[p.*pa]);
}

static void nested_members() {
  S Q::*ps = &Q::s;
  S (Q::*psa)[2] = &Q::sa;
  double (Q::*pd)[2] = &Q::d;
  int (S::*pa)[3] = &S::a;
  Q q;
  memset(&q, 0, sizeof q);
  R r;
  memset(&r, 0, sizeof r);
  (q.*ps).x = 4;
  (q.*ps).a[2] = 6;
  ((q.*ps).*pa)[1] = 5;
  printf("%d %d %d %d\n", q.s.x, q.s.a[1], q.s.a[2], (q.*ps).get());
  S t = q.*ps;
  printf("%d\n", sum(t) + sum(q.*ps));
  (q.*psa)[1] = q.*ps;
  (q.*psa)[0].x = 9;
  printf("%d %d %d\n", q.sa[1].a[2], q.sa[0].x, (q.*psa)[1].get());
  printf("%d\n", (&q->*psa)[1].a[1]);
  (q.*pd)[1] = 2.5;
  (r.*pd)[0] = 1.25;
  printf("%g %g\n", q.d[1], (r.*pd)[0] + (q.*pd)[1]);
  int i = 1;
  ((r.*psa)[i].*pa)[i + 1] = 17;
  printf("%d\n", r.sa[1].a[2]);
  (q.*pd)[i] += 1.0;
  (q.*psa)[i].x++;
  --((q.*ps).*pa)[0];
  printf("%g %d %d\n", q.d[1], q.sa[1].x, q.s.a[0]);
  printf("%d %d\n", first((q.*ps).*pa), first(&((q.*ps).*pa)[2]));
  int *pp = ((q.*ps).*pa) + 1;
  printf("%d\n", *pp);
  printf("%d %d\n", (int)sizeof((q.*psa)[0]), (int)sizeof(q.*psa));
  printf("%d\n", i[(q.*ps).*pa]);
  S *sp = &(q.*psa)[1];
  printf("%d\n", sp->x);
  int Q::*px = &Q::pad;
  int arr[4] = { 1, 2, 3, 4 };
  q.pad = 2;
  printf("%d %d\n", arr[q.*px], (q.*px)[arr]);
  // A char array of the derived class, and one of a base reached through it.
  char (R::*pc)[4] = &R::c;
  memcpy(r.*pc, "hey", 4);
  printf("%s %c %d\n", r.*pc, (r.*pc)[1], (int)strlen(r.*pc));
  R *rp = &r;
  (rp->*pc)[0] = 'H';
  printf("%s\n", rp->*pc);
  int c = 0;
  char *cp = c ? (r.*pc) : (rp->*pc) + 1;
  printf("%s %c\n", cp, (c ? r.*pc : rp->*pc)[2]);
}

// The array bound to references, its address taken, reached through this,
// a comma expression, a const object and a call's result.
struct PT { int x; int arr[4]; int m2[2][3];
  int viaThis(int (PT::*pa)[4], int i) { return (this->*pa)[i] + ((*this).*pa)[i - 1]; } };
PT mk() { PT p; for (int i = 0; i < 4; i++) p.arr[i] = 5 * i; return p; }
int byref(int (&a)[4]) { return a[3]; }
int byptr(int (*a)[4]) { return (*a)[2]; }
static void references_and_objects() {
  int (PT::*pa)[4] = &PT::arr;
  int (PT::*pm)[2][3] = &PT::m2;
  PT p; for (int i = 0; i < 4; i++) p.arr[i] = 10 + i;
  for (int i = 0; i < 6; i++) p.m2[i / 3][i % 3] = 30 + i;
  int (&ra)[4] = p.*pa;
  printf("%d %d %d\n", ra[1], byref(p.*pa), byptr(&(p.*pa)));
  int (*ap)[4] = &(p.*pa); printf("%d\n", (*ap)[3]);
  printf("%d\n", p.viaThis(pa, 2));
  printf("%d\n", (0, p.*pa)[1]);
  int (&rm)[3] = (p.*pm)[1]; printf("%d\n", rm[2]);
  int (*rowp)[3] = p.*pm; printf("%d\n", rowp[1][0]);
  printf("%d\n", **(p.*pm + 1));
  PT q = mk(); printf("%d\n", (q.*pa)[3]);
  const PT &cp = p; printf("%d\n", (cp.*pa)[0]);
}

// Pointers to array members chosen by ?:, of a base's member, compared and
// assigned.
struct PC0 { int z[2]; };
struct PC : PC0 { int x; int arr[4]; int arr2[4]; };
static void chosen_pointers(int argc) {
  int c = argc > 0;
  int (PC::*pa)[4] = &PC::arr, (PC::*pb)[4] = &PC::arr2;
  PC p; for (int i = 0; i < 4; i++) p.arr[i] = 10 + i, p.arr2[i] = 20 + i;
  p.z[0] = 1; p.z[1] = 2;
  printf("%d %d\n", (p.*(c ? pa : pb))[1], (p.*(!c ? pa : pb))[2]);
  printf("%d %d\n", (p.*(c ? &PC::arr : &PC::arr2))[3], ((&p)->*(c ? &PC::arr2 : pa))[0]);
  int (PC::*pz)[2] = &PC0::z; int (PC0::*qz)[2] = &PC0::z;
  printf("%d %d %d\n", (p.*pz)[1], (p.*qz)[0], (p.*(c ? pz : qz))[1]);
  printf("%d %d\n", pa == &PC::arr, pa != pb);
  pa = pb; printf("%d\n", (p.*pa)[1]);
}

int main(int argc, char **) {
  plain_arrays();
  nested_members();
  references_and_objects();
  chosen_pointers(argc);
  return 0;
}
