// tarvek also: -O2
// tarvek also: -O2 -fomit-frame-pointer
// A member reached through a pointer to data member (`.*', `->*') bound to
// a reference is the member itself, never a copy.
extern "C" int printf(const char *, ...);

struct P {
  int x, y;
  int sum() const { return x + y; }
  void set(int v) { x = v; }
};
struct Q { P a, b; int n; };
struct B1 { int pad[3]; };
struct B2 { int u, v; };
struct D : B1, B2 { int w; };
struct V { int vv; };
struct W : virtual V { int ww; };

// At file scope, bound when the program starts.
P gp = { 1, 2 };
int P::*gm = &P::y;
// Reads gm while initialising, so gm has to be defined above it; within one file, dynamic
// initialisation follows definition order.
int &gr = gp.*gm;
P *gpp = &gp;
int &gr2 = gpp->*gm;
const int &gc = gp.*gm;

// Counts evaluations of the pointer operand, so that binding a reference can be seen to evaluate
// it exactly once.
int calls = 0;
P *counted(P *p) { calls++; return p; }

int &viaptr(P *p, int P::*m) { return p->*m; }
int &viaobj(P &p, int P::*m) { return p.*m; }
const int &viaconst(const P &p, int P::*m) { return p.*m; }
P &member(Q *q, P Q::*m) { return q->*m; }

struct Refs { int &r; const P &p; };

struct Holder {
  int &r;
  const int &c;
  // Both references bind to the same member of the caller's object, which must outlive the Holder;
  // a write through r shows through c.
  Holder(P &p, int P::*m) : r(p.*m), c(p.*m) {}
};

int main() {
  P pt = { 1, 2 };
  int P::*m = &P::y;
  int &r1 = pt.*m;
  r1 = 10;
  printf("%d\n", pt.y);
  viaptr(&pt, m) = 30;
  printf("%d\n", pt.y);
  viaobj(pt, &P::x) = 40;
  printf("%d\n", pt.x);
  // pt.y is 30 here; c1 must print 50 after the next assignment, where a copy would still print
  // 30.
  const int &c1 = pt.*m;
  pt.y = 50;
  printf("%d %d\n", c1, viaconst(pt, m));
  P *pp = &pt;
  int &r2 = counted(pp)->*m;
  r2++;
  printf("%d %d\n", pt.y, calls);
  P &pr = pt;
  int &r3 = pr.*m;
  r3 = 60;
  printf("%d\n", pt.y);
  int &r4 = (int &)(pt.*m);
  r4 = 70;
  printf("%d\n", pt.y);
  int k = 0;
  // The comma's right operand stays an lvalue, so r5 binds to pt.y after k has become 1.
  int &r5 = (k++, pt.*m);
  r5 = 80;
  printf("%d %d\n", pt.y, k);
  // k is 1, so this picks pt.y; the 90 written next must not land in a temporary.
  int &r6 = k ? pt.*m : pt.x;
  r6 = 90;
  printf("%d\n", pt.y);

  Q q = { { 1, 2 }, { 3, 4 }, 5 };
  P Q::*qm = &Q::b;
  P &pb = q.*qm;
  pb.x = 33;
  member(&q, &Q::a).y = 22;
  printf("%d %d %d %d\n", q.a.x, q.a.y, q.b.x, q.b.y);
  (q.*qm).set(6);
  printf("%d %d\n", q.b.x, (q.*qm).sum());
  Q *qp = &q;
  const P &cq = qp->*qm;
  q.b.y = 11;
  printf("%d %d\n", cq.y, &cq == &q.b);

  D d;
  d.u = 1; d.v = 2; d.w = 3;
  int D::*dm = &D::v;
  int &r7 = d.*dm;
  r7 = 12;
  printf("%d %d\n", d.v, d.B2::v);
  int B2::*bm = &B2::u;
  // The conversion has to account for B2 lying after B1 inside D, or r8 would refer to part of
  // pad.
  int D::*dbm = bm;
  int &r8 = (&d)->*dbm;
  r8 = 11;
  printf("%d\n", d.u);

  W wo;
  wo.vv = 1; wo.ww = 2;
  int W::*wm = &W::ww;
  int &r9 = wo.*wm;
  r9 = 21;
  printf("%d\n", wo.ww);

  gr = 5;
  printf("%d\n", gp.y);
  gr2 = 6;
  printf("%d %d\n", gp.y, gc);

  // r is q.b.y and p is q.b itself, so the later writes of 55 and 77 both show through p.
  Refs refs = { q.b.*m, q.*qm };
  refs.r = 55;
  (k ? q.*qm : q.a).x = 77;
  printf("%d %d %d\n", q.b.y, refs.p.y, refs.p.x);

  Holder h(pt, m);
  h.r = 99;
  printf("%d %d\n", pt.y, h.c);
  return 0;
}
