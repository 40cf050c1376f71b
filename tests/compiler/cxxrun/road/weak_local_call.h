// A template's member function, weak in both units, holding a static: the
// call from each unit reaches the one definition the link keeps.
extern "C" int printf(const char *, ...);
template <class T> struct Counter { static int &get() { static int c = 0; return c; } };
int bump_in_unit2();
