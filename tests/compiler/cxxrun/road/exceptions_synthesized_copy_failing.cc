// tarvek: -fhandle-exceptions
// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// A copy that fails part way through long chains of classes whose copy
// constructors the compiler writes: every base and member copied before
// the failure is destroyed once, in reverse order, and nothing else is.
#include <stdio.h>

// Numbers each copied C0 in construction order, makes a chosen one throw, and lets the destructors
// count what is undone and in what order. The class chains only decide how many C0 copies one
// object needs and how deeply they are nested. FAILING_COPY resets these shared counters for each
// run, then copies one object and prints the tally.
static int copies, fail_at, destroyed, last_destroyed, out_of_order;
struct C0 {
  int id;
  C0() : id(0) {}
  // The id comes from the counter, not from the source, so copies are numbered from 1 after each
  // reset.
  C0(const C0 &) : id(++copies) {
    if (id == fail_at) throw id;
  }
  ~C0() {
    // Default-made objects have id 0 and stay out of the tally, so the original never counts.
    if (id == 0) return;
    // Reverse destruction makes ids fall, so a rise is an error; 0 in last_destroyed means nothing
    // has been destroyed yet.
    if (last_destroyed && id > last_destroyed) out_of_order++;
    last_destroyed = id;
    destroyed++;
  }
};

// Bases.
struct B1 : C0 { C0 own; };
// From here on the levels add no C0, so a B24 copy makes two: the base and B1's own.
struct B2 : B1 {};
struct B3 : B2 {};
struct B4 : B3 {};
struct B5 : B4 {};
struct B6 : B5 {};
struct B7 : B6 {};
struct B8 : B7 {};
struct B9 : B8 {};
struct B10 : B9 {};
struct B11 : B10 {};
struct B12 : B11 {};
struct B13 : B12 {};
struct B14 : B13 {};
struct B15 : B14 {};
struct B16 : B15 {};
struct B17 : B16 {};
struct B18 : B17 {};
struct B19 : B18 {};
struct B20 : B19 {};
struct B21 : B20 {};
struct B22 : B21 {};
struct B23 : B22 {};
struct B24 : B23 {};

// Members.
struct M1 { C0 first, second; };
struct M2 { M1 m; };
struct M3 { M2 m; };
struct M4 { M3 m; };
struct M5 { M4 m; };
struct M6 { M5 m; };
struct M7 { M6 m; };
struct M8 { M7 m; };
struct M9 { M8 m; };
struct M10 { M9 m; };
struct M11 { M10 m; };
struct M12 { M11 m; };
struct M13 { M12 m; };
struct M14 { M13 m; };
struct M15 { M14 m; };
struct M16 { M15 m; };
struct M17 { M16 m; };
struct M18 { M17 m; };
struct M19 { M18 m; };
struct M20 { M19 m; };
struct M21 { M20 m; };
struct M22 { M21 m; };
struct M23 { M22 m; };
struct M24 { M23 m; };

// Both, each level with a member of its own.
struct D1 : C0 { C0 own; };
// Each level adds one C0 after its base, so D24 holds 25.
struct D2 : D1 { C0 own; };
struct D3 : D2 { C0 own; };
struct D4 : D3 { C0 own; };
struct D5 : D4 { C0 own; };
struct D6 : D5 { C0 own; };
struct D7 : D6 { C0 own; };
struct D8 : D7 { C0 own; };
struct D9 : D8 { C0 own; };
struct D10 : D9 { C0 own; };
struct D11 : D10 { C0 own; };
struct D12 : D11 { C0 own; };
struct D13 : D12 { C0 own; };
struct D14 : D13 { C0 own; };
struct D15 : D14 { C0 own; };
struct D16 : D15 { C0 own; };
struct D17 : D16 { C0 own; };
struct D18 : D17 { C0 own; };
struct D19 : D18 { C0 own; };
struct D20 : D19 { C0 own; };
struct D21 : D20 { C0 own; };
struct D22 : D21 { C0 own; };
struct D23 : D22 { C0 own; };
struct D24 : D23 { C0 own; };

// The copy lives inside the try block, so it is already destroyed when the last line prints,
// whether or not copying failed. A failure at n should give n - 1 destroyed, since the C0 that
// threw was never finished.
#define FAILING_COPY(T, name, at)                                             \
  {                                                                           \
    T original;                                                               \
    copies = destroyed = last_destroyed = out_of_order = 0;                   \
    fail_at = at;                                                             \
    try {                                                                     \
      T copy(original);                                                       \
      printf("%s: copied %d\n", name, copies);                                \
    } catch (int e) {                                                         \
      printf("%s: failed at %d\n", name, e);                                  \
    }                                                                         \
    printf("%s: destroyed %d, out of order %d\n", name, destroyed, out_of_order); \
  }

int main() {
  // With two C0 each, bases and members fail only at 1 and 2. D24 fails up to 25, its last member,
  // leaving 24 to destroy; at 26 it copies whole and destroys 25.
  static const int points[] = {1, 2, 3, 13, 25, 26};
  for (unsigned i = 0; i < sizeof points / sizeof points[0]; i++) {
    FAILING_COPY(B24, "bases", points[i])
    FAILING_COPY(M24, "members", points[i])
    FAILING_COPY(D24, "both", points[i])
  }
  return 0;
}
