// tarvek: -fhandle-exceptions -frtti
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// A first program with exceptions and run-time types, as a newcomer
// writes it: a small hierarchy of error classes without constructors of
// their own, thrown from a recursive function and caught through the base
// class, the caught object's type asked with typeid and dynamic_cast, a
// rethrow, and the locals of every level destroyed on the way out.
#include <stdio.h>
#include <typeinfo.h>

class Error {
public:
  int code;
  virtual ~Error() {}
  virtual const char *what() const { return "error"; }
};
class TooDeep : public Error {
public:
  int depth;
  const char *what() const { return "too deep"; }
};
class BadInput : public Error {
public:
  const char *what() const { return "bad input"; }
};

static int alive;
class Frame {
public:
  int level;
  Frame(int l) : level(l) { alive++; }
  ~Frame() { alive--; }
};

static int walk(int level, int limit) {
  Frame f(level);
  if (level < 0) {
    BadInput e;
    e.code = level;
    throw e;
  }
  if (level == limit) {
    TooDeep e;
    e.code = 7;
    e.depth = level;
    throw e;
  }
  return walk(level + 1, limit) + 1;
}

static void report(const Error &e) {
  printf("caught %s (code %d)", e.what(), e.code);
  if (typeid(e) == typeid(TooDeep)) printf(", typeid says TooDeep");
  if (const TooDeep *t = dynamic_cast<const TooDeep *>(&e)) printf(", depth %d", t->depth);
  if (dynamic_cast<const BadInput *>(&e)) printf(", dynamic_cast says BadInput");
  printf(", %d frames alive\n", alive);
}

static int retry(int limit) {
  try {
    return walk(0, limit);
  } catch (Error &e) {
    e.code += 100;
    throw;
  }
}

int main() {
  try {
    walk(0, 5);
    printf("not reached\n");
  } catch (Error &e) {
    report(e);
  }
  try {
    walk(-3, 5);
  } catch (const Error &e) {
    report(e);
  }
  try {
    retry(2);
  } catch (TooDeep &e) {
    printf("rethrown: ");
    report(e);
  } catch (Error &) {
    printf("wrong clause\n");
  }
  TooDeep copy;
  copy.code = 1;
  copy.depth = 2;
  Error &as_base = copy;
  printf("%s %d %s\n", typeid(as_base).name(), dynamic_cast<TooDeep *>(&as_base) == &copy, as_base.what());
  return 0;
}
