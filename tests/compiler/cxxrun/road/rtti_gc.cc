// tarvek: -fgc
// The collector's calls at run time, counted by the test run-time's
// bookkeeping collector (gc.c, which checks every slot against the open
// frame): a function that stores collected pointers opens a frame and
// closes it on every way out, recursion nests frames, arguments in flight
// are protected and released, and new marks each object's header word as
// visible. -fgc implies -frtti, hence typeinfo.h. The peer has no collector
// interface: the output is kept in rtti_gc.expected.
#include <stdio.h>
#include <gc.h>
#include <typeinfo.h>

struct Node {
  int v;
  Node *next;
  virtual int value() { return v; }
};

Node *make(int v) {
  Node *n = new Node;
  n->v = v;
  n->next = 0;
  return n;
}

int sum(Node *n) {
  int s = 0;
  while (n) {
    s += n->value();
    n = n->next;
  }
  return s;
}

int build_and_sum(int count) {
  Node *head = 0;
  for (int i = 1; i <= count; i++) {
    Node *n;
    n = make(i);
    n->next = head;
    head = n;
  }
  return sum(head);
}

int nest(int k, Node *below) {
  Node *here;
  here = make(k);
  here->next = below;
  if (k == 0) return sum(here);
  return nest(k - 1, here);
}

// The new node is protected while it is passed, and released after.
int sum_of_new(int v) { return sum(make(v)); }

int plain(int i) { return i * 2; }

int main() {
  printf("main ran %d\n", gc_main_ran());
  printf("sum %d\n", build_and_sum(4));
  printf("nest %d\n", nest(3, 0));
  printf("sum of new %d\n", sum_of_new(9));
  printf("plain %d\n", plain(21));
  Node *n = make(5);
  printf("header %x\n", gc_header(n));
  printf("frames %d %d, deepest %d\n", gc_frames_pushed(), gc_frames_popped(), gc_deepest());
  printf("protections %d, releases %d, faults %d\n", gc_protections(), gc_releases(), gc_faults());
  return 0;
}
