// Catches an object that another unit throws: the handler that caught it
// destroys it, through the destructor the throwing unit recorded, when the
// handler ends.
#include <stdio.h>
struct Thrown {
  int v;
  Thrown(int x);
  Thrown(const Thrown &other);
  ~Thrown();
};
void throw_thrown(int v);
int catch_elsewhere(int v) {
  try {
    throw_thrown(v);
  } catch (const Thrown &t) {
    printf("caught thrown %d\n", t.v);
    return t.v;
  }
  return 0;
}
