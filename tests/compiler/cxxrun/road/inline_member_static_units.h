// A header singleton: an inline member function of an ordinary class,
// called from two units, inlined at -O and above, holding one static.
extern "C" int printf(const char *, ...);
struct Reg { static int &count() { static int c = 0; return c; } };
int bump2();
