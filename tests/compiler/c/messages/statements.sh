#!/bin/sh
# The C checks of return statements, switch expressions and asm statements
# with operands: each message at its line, with the options that enable it.
. "$(dirname "$0")/check.sh"

input='int f(void) { return; }
void g(void) { return 1; }
int h(void);
void g2(void) { return (void) h(); }
int *ad(void) { int x; return &x; }
int *ad2(void) { int x; return &x + 1; }
int *ad3(void) { static int x; return &x; }
char *ad4(void) { char b[4]; return b; }
long ad5(void) { int x; int *p = &x; return &x - p; }
extern int ext; int *ad6(void) { return &ext; }
int *ad7(int *p) { return p + 1; }
void nr2(void) __attribute__((noreturn));
void nr2(void) { return; }
int rt(void) { return "x"; }
struct S { int a; } s;
int rs(void) { return s; }'
check "return statements" <<'OUT'
t.c: In function `g':
t.c:2: warning: `return' with a value, in function returning void
t.c: In function `ad':
t.c:5: warning: function returns address of local variable
t.c: In function `ad2':
t.c:6: warning: function returns address of local variable
t.c: In function `ad4':
t.c:8: warning: function returns address of local variable
t.c: In function `nr2':
t.c:13: warning: function declared `noreturn' has a `return' statement
t.c:13: warning: `noreturn' function does return
t.c: In function `rt':
t.c:14: warning: return makes integer from pointer without a cast
t.c: In function `rs':
t.c:16: incompatible types in return
OUT
check "return statements under -pedantic -Wreturn-type" -pedantic -Wreturn-type <<'OUT'
t.c: In function `f':
t.c:1: warning: `return' with no value, in function returning non-void
t.c: In function `g':
t.c:2: warning: `return' with a value, in function returning void
t.c: In function `g2':
t.c:4: warning: `return' with a value, in function returning void
t.c: In function `ad':
t.c:5: warning: function returns address of local variable
t.c: In function `ad2':
t.c:6: warning: function returns address of local variable
t.c: In function `ad4':
t.c:8: warning: function returns address of local variable
t.c: In function `nr2':
t.c:13: warning: function declared `noreturn' has a `return' statement
t.c:13: warning: `noreturn' function does return
t.c: In function `rt':
t.c:14: warning: return makes integer from pointer without a cast
t.c: In function `rs':
t.c:16: incompatible types in return
t.c:16: warning: control reaches end of non-void function
OUT

input='struct S { int a; } s;
enum E { A } e;
void sw(double d, char c, unsigned char u, long l, long long ll) {
  switch (d) { }
  switch (1.5) { }
  switch (s) { }
  switch (c) { }
  switch (u) { }
  switch (e) { }
  switch (ll) { }
  switch (l) { }
  switch ((unsigned long) l) { }
}'
check "switch expressions" <<'OUT'
t.c: In function `sw':
t.c:4: switch quantity not an integer
t.c:5: switch quantity not an integer
t.c:6: switch quantity not an integer
OUT
check "switch on long under -Wtraditional" -Wtraditional <<'OUT'
t.c: In function `sw':
t.c:4: switch quantity not an integer
t.c:5: switch quantity not an integer
t.c:6: switch quantity not an integer
t.c:11: warning: `long' switch expression not converted to `int' in ANSI C
t.c:12: warning: `long' switch expression not converted to `int' in ANSI C
OUT

input='struct C { const int k; } cs;
void as(int x, int a[2]) {
  const int c = 0;
  asm ("foo" : "=r" (c));
  asm ("foo" : "=m" (cs));
  asm (x : "=r" (x));
  asm ("foo" : "=r" (x) : "r" (a), "r" (as));
}'
check "asm statements with operands" <<'OUT'
t.c: In function `as':
t.c:4: warning: modification by `asm' of read-only variable `c'
t.c:5: warning: modification by `asm' of read-only variable `cs'
t.c:6: asm template is not a string constant
OUT

input='struct S; extern struct S s;
int a[3];
void f(void) { for (s; 0; a) ; for (; 0; f) ; s; }'
check "for clauses of incomplete type" <<'OUT'
t.c: In function `f':
t.c:3: expression statement has incomplete type
OUT

# Cases out of order: each duplicate, or range overlapping an earlier case,
# names the case it meets, wherever that stands in the sorted cases.
input='int f(int x)
{
  switch (x) {
  case 5:
  case 1:
  case 9:
  case 3:
  case 1: return 1;
  case 20 ... 30:
  case 10:
  case 25:
  case 15 ... 21: return 2;
  case 0:
  case 9:
  case 31 ... 40:
  case 41:
  case 35: return 3;
  case -4 ... -2:
  case -3:
  case 12 ... 14:
  case 11 ... 12: return 4;
  }
  return 0;
}'
check "duplicate cases and overlapping ranges in any order" <<'OUT'
t.c: In function `f':
t.c:8: duplicate case value
t.c:5: this is the first entry for that value
t.c:11: duplicate case value
t.c:9: this is the first entry for that value
t.c:12: duplicate case value
t.c:9: this is the first entry for that value
t.c:14: duplicate case value
t.c:6: this is the first entry for that value
t.c:17: duplicate case value
t.c:15: this is the first entry for that value
t.c:19: duplicate case value
t.c:18: this is the first entry for that value
t.c:21: duplicate case value
t.c:20: this is the first entry for that value
OUT

finish
