// tarvek: -fhandle-signatures
// Signature tables: two pointers from one class to one signature share a
// table; assigning from a pointer of another signature reuses the source
// table when the needed members are its first ones in order, points into
// it when they are a later run, and otherwise fills a table of its own
// each time the assignment runs (so the source's current class counts),
// evaluating a source with side effects once.
// Arguments convert to a parameter's signature pointer type the same way.
// An opaque type of a signature stands for the class's type of that name.
extern "C" int printf(const char *, ...);

signature Big {
  int a();
  int b();
  int c();
};
signature Front {
  int a();
  int b();
};
signature Back {
  int b();
  int c();
};
signature Odd {
  int c();
  int a();
};

class X {
public:
  int v;
  X(int i) : v(i) {}
  int a() { return v + 1; }
  int b() { return v + 2; }
  int c() { return v + 3; }
};

class Y {
public:
  virtual int a() { return 100; }
  int b() { return 200; }
  int c() { return 300; }
};

// Arguments convert to the parameter's signature pointer type.
int back_sum(Back *p) { return p->b() + p->c(); }
int big_sum(Big *p) { return p->a() + back_sum(p); }

// A source with side effects is evaluated once.
int calls;
X shared_x(30);
Big *next_big() {
  calls++;
  return &shared_x;
}

// The table pointer of a signature pointer, its second word.
char *table_of(void *signature_pointer) { return ((char **)signature_pointer)[1]; }

signature Holder {
  typedef Item;
  void put(Item);
  Item get();
};

class IntHolder {
public:
  typedef int *Item;
  int *held;
  void put(int *p) { held = p; }
  Item get() { return held; }
};

int main() {
  X x(10), x2(20);
  Y y;
  Big *big = &x;
  Big *big2 = &x2;
  printf("shared %d\n", table_of(&big) == table_of(&big2));

  Front *f = big;
  Back *k = big;
  Odd *o = big;
  printf("%d %d | %d %d | %d %d\n", f->a(), f->b(), k->b(), k->c(), o->c(), o->a());
  printf("reused %d\n", table_of(&f) == table_of(&big));
  printf("into %d\n", table_of(&k) - table_of(&big));
  printf("own %d\n", table_of(&o) != table_of(&big));

  for (int i = 0; i < 2; i++) {
    if (i)
      big = &y;
    else
      big = &x;
    o = big;
    printf("%d %d\n", o->c(), o->a());
  }

  X x3(0);
  printf("%d %d\n", big_sum(&x3), back_sum(&x3));

  Odd *from_call = next_big();
  Front *front_call = next_big();
  printf("%d %d calls %d\n", from_call->a(), front_call->b(), calls);

  IntHolder h;
  Holder *hp = &h;
  int value = 42;
  hp->put(&value);
  printf("%d\n", *(int *)hp->get());
  return 0;
}
