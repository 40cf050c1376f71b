// tarvek: -fhandle-exceptions
// tarvek also: -O2
// Functions whose throw lists name different types of the
// same kind (two pointer types, int and long, a class and a pointer to it)
// each keep their own: what each throws is allowed, and what only another
// one allows is not.
#include <stdio.h>
#include <stdlib.h>
typedef void (*handler)(void);
handler set_unexpected(handler);
struct E { int e; };
void first() throw(E *) { static E e = { 4 }; throw &e; }
void second() throw(char *) { throw (char *)"text"; }
void third() throw(int) { throw 5; }
void fourth() throw(long) { throw 6L; }
void fifth() throw(E) { E e = { 7 }; throw e; }
void sixth() throw(char *, long) { throw 8L; }
void wrong() throw(char *) { static E e = { 9 }; throw &e; }
void to_int() { puts("unexpected: throwing char *"); throw (char *)"instead"; }
int main() {
  try { first(); } catch (E *e) { printf("E * %d\n", e->e); }
  try { second(); } catch (char *s) { printf("char * %s\n", s); }
  try { third(); } catch (int i) { printf("int %d\n", i); }
  try { fourth(); } catch (long l) { printf("long %ld\n", l); }
  try { fifth(); } catch (E e) { printf("E %d\n", e.e); }
  try { sixth(); } catch (long l) { printf("long %ld\n", l); }
  set_unexpected(to_int);
  try { wrong(); } catch (char *s) { printf("char * %s\n", s); } catch (E *) { puts("E * let through"); }
  return 0;
}
