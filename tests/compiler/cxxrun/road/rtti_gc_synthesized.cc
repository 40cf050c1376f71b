// tarvek: -fgc
// tarvek also: -O
// tarvek also: -O2
// A function that keeps collected pointers in its frame and, between
// them, an object whose constructor the compiler writes then (when
// optimising, inside the function): the function's slots and the release
// of its frame stay its own. The bookkeeping collector of the test
// run-time checks every call; the output is kept in the .expected file.
#include <stdio.h>
#include <gc.h>
#include <typeinfo.h>

struct Node { int v; Node *next; virtual int value() { return v; } };
class Plain { public: int w; virtual int f() { return w; } };

static Node *make(int v) {
  Node *n = new Node;
  n->v = v;
  n->next = 0;
  return n;
}

int build() {
  Node *head;
  head = make(1);
  Plain p;
  p.w = 3;
  Node *second;
  second = make(2);
  second->next = head;
  Plain copy = p;
  return second->value() * 100 + second->next->value() * 10 + copy.f();
}

int main() {
  printf("build %d\n", build());
  printf("frames %d %d, deepest %d\n", gc_frames_pushed(), gc_frames_popped(), gc_deepest());
  printf("protections %d, releases %d, faults %d\n", gc_protections(), gc_releases(), gc_faults());
  return 0;
}
