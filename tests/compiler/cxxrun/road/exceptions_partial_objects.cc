// tarvek: -fhandle-exceptions
#include <stdio.h>
// Makes constructors throw part way and prints which finished pieces are destroyed; main presets
// the shared counter to choose which Part reaches id 3 and fails.
static int made;
struct Part {
  int id;
  Part() : id(++made) { if (id == 3) { printf("part %d fails\n", id); throw id; } printf("part %d\n", id); }
  ~Part() { printf("~part %d\n", id); }
};
struct Base { Base() { puts("base"); } ~Base() { puts("~base"); } };
struct Member { Member() { puts("member"); } ~Member() { puts("~member"); } };
struct Whole : Base {
  Member m;
  Part p;
  Whole() { puts("whole"); }
  ~Whole() { puts("~whole"); }
};
struct Copy {
  int v;
  Copy(int x) : v(x) { printf("copy made %d\n", v); }
  Copy(const Copy &o) : v(o.v + 1) { printf("copy copied %d\n", v); }
  ~Copy() { printf("copy dropped %d\n", v); }
};
int main() {
  made = 2;
  // This Part gets id 3 and throws, so ~member and ~base run, but neither ~part nor ~whole.
  try { Whole w; puts("not whole"); } catch (int i) { printf("caught %d\n", i); }
  made = 0;
  // Parts 1 and 2 are built and the third throws, so 2 and then 1 are destroyed.
  try { Part parts[5]; puts("not all"); } catch (int i) { printf("caught %d\n", i); }
  try { Copy original(10); throw original; } catch (Copy c) { printf("by value %d\n", c.v); }
  puts("end");
  return 0;
}
