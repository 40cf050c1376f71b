// The exceptions example of the README: a throw caught by type and by a
// base class, compiled by tarvek with -fhandle-exceptions and -frtti (a
// unit compiled with -frtti includes <typeinfo.h>).
#include <stdio.h>
#include <typeinfo.h>

struct problem {
  problem(int code) : code_(code) {}
  virtual ~problem() {}
  int code_;
};

struct bad_size : problem {
  bad_size(int size) : problem(2), size_(size) {}
  int size_;
};

static int checked(int size) {
  if (size < 0) throw bad_size(size);
  if (size > 100) throw size;
  return size;
}

int main() {
  for (int i = 0; i < 3; i++) {
    int sizes[] = {5, -1, 500};
    try {
      printf("size %d accepted\n", checked(sizes[i]));
    } catch (problem &p) {
      printf("caught a problem of code %d\n", p.code_);
    } catch (int n) {
      printf("caught the int %d\n", n);
    }
  }
  return 0;
}
