// The C++ program of the README: a class with a constructor, a virtual
// function and a static object, built with tarvek and the C++ run-time of
// tests/runtime.
#include <stdio.h>

class greeter {
 public:
  greeter(const char *name) : name_(name) {}
  virtual ~greeter() {}
  virtual void greet() const { printf("hello, %s\n", name_); }

 protected:
  const char *name_;
};

class loud_greeter : public greeter {
 public:
  loud_greeter(const char *name) : greeter(name) {}
  void greet() const { printf("HELLO, %s!\n", name_); }
};

static loud_greeter world("world");

int main() {
  greeter *g = new greeter("C++");
  g->greet();
  world.greet();
  delete g;
  return 0;
}
