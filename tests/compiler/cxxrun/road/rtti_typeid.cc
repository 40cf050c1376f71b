// tarvek: -frtti
// typeid of objects, through pointers and references, and of type names;
// what the descriptors hold: the class descriptor's bases in declaration
// order with their offsets (a virtual base's the offset of the pointer to
// it), virtual flags and access. The descriptor classes are the test
// run-time's typeinfo.h, which clang++ does not read: the output is kept
// in rtti_typeid.expected.
#include <stdio.h>
#include <typeinfo.h>

struct Plain { int x; };
struct Base { int b; virtual int f() { return 1; } };
struct Derived : Base { int d; int f() { return 2; } };
struct Other { int o; virtual int h() { return 0; } };
struct Multi : Other, Derived { int m; };
struct V { int v; };
struct WithVirtual : protected Plain, virtual V, private Other { int w; };
enum colour { red, green };

static const __class_type_info &as_class(const type_info &t) { return (const __class_type_info &)t; }

static void show_bases(const char *label, const type_info &t) {
  const __class_type_info &c = as_class(t);
  printf("%s: %s, %d bases\n", label, t.name(), c._n_bases);
  for (int i = 0; i <= c._n_bases; i++) {
    // The arrays end with one 0 element each.
    printf("  %s offset %d virtual %d access %d\n", c._bases[i] ? c._bases[i]->name() : "(end)", c._offsets[i],
           c._is_virtual[i], (int)c._access[i]);
  }
}

int by_reference(Base &r) { return typeid(r) == typeid(Derived); }

int main() {
  Derived d;
  Multi m;
  Base *pb = &d;
  Base *pm = &m;
  Base &rb = d;
  // A variable: its static type. Through a pointer or a reference: the
  // dynamic type, from the virtual table.
  printf("%s %s %s %s\n", typeid(d).name(), typeid(*pb).name(), typeid(*pm).name(), typeid(rb).name());
  printf("%d %d %d\n", typeid(*pb) == typeid(Derived), typeid(*pb) != typeid(Base), by_reference(d));
  Base b;
  printf("%d\n", by_reference(b));
  // A pointer itself is no class object: its static type.
  printf("%d\n", typeid(pb) == typeid(Base *));

  // Built-in, qualified, pointer, array, enumeration and function types.
  printf("%s %s %s %s %s\n", typeid(int).name(), typeid(unsigned char).name(), typeid(long long).name(),
         typeid(bool).name(), typeid(void).name());
  printf("%d %d %d\n", typeid(int) == typeid(int), typeid(int) == typeid(long), typeid(char) == typeid(signed char));
  printf("%d %d\n", typeid(const int) == typeid(int), typeid(const int *) == typeid(int *));
  printf("%d %d\n", typeid(int *) == typeid(int *), typeid(int *) == typeid(int **));
  // An array type is described like a pointer to its elements.
  printf("%d %d\n", typeid(int[4]) == typeid(int *), typeid(char[2]) == typeid(int[2]));
  printf("%s %d\n", typeid(colour).name(), typeid(colour) == typeid(int));
  printf("%s\n", typeid(int(char)).name());
  printf("%d %d\n", typeid(Plain) == typeid(Plain), typeid(Plain) == typeid(Base));
  printf("%d %d\n", typeid(int).before(typeid(long)), typeid(long).before(typeid(int)));

  show_bases("Plain", typeid(Plain));
  show_bases("Derived", typeid(Derived));
  show_bases("Multi", typeid(Multi));
  WithVirtual w;
  show_bases("WithVirtual", typeid(w));
  // The offset of a virtual base's entry addresses the pointer to it.
  const __class_type_info &cw = as_class(typeid(w));
  V *through = *(V **)((char *)&w + cw._offsets[1]);
  printf("%d\n", through == (V *)&w);
  return 0;
}
