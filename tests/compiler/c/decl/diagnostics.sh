#!/bin/sh
# morvin's declaration diagnostics on small inputs: each message at its
# file and line, and the error exit status. The reports of the parts of
# the compiler not built yet are left out.
check_file=d.c
. "$ORV_SOURCE/tests/compiler/c/messages/check.sh"

input='int f;
int f(void);'
check "different kind of symbol" <<'OUT'
d.c:2: `f' redeclared as different kind of symbol
d.c:1: previous declaration of `f'
OUT

input='long long long x;
unsigned double d;
long short int ls;
static extern int q;
auto int t;
const const int c;'
check "specifier combinations" <<'OUT'
d.c:1: `long long long' is too long for Kiv
d.c:2: long, short, signed or unsigned invalid for `d'
d.c:3: long and short specified together for `ls'
d.c:4: multiple storage classes in declaration of `q'
d.c:5: top-level declaration of `t' specifies `auto'
d.c:6: warning: duplicate `const'
OUT

input='typedef int T = 1;
int g(void, int);
void v[2];'
check "initialised typedef, void parameter, array of voids" <<'OUT'
d.c:1: typedef `T' is initialized
d.c:2: `void' in parameter list must be the entire list
d.c:3: declaration of `v' as array of voids
OUT

input='struct s { int a; int a; int :0; int b : 0; };
struct s { int c; };
union s *p;
enum e { A };
enum e { B };'
check "tags and members" <<'OUT'
d.c:1: zero width for bit-field `b'
d.c:1: duplicate member `a'
d.c:2: redefinition of `struct s'
d.c:3: `s' defined as wrong kind of tag
d.c:5: redeclaration of `enum e'
OUT

input='int;
struct { int a; };
int h(struct q *p);
int k(struct r *p);'
status=0 check "empty declarations and tags in parameter lists" <<'OUT'
d.c:1: warning: useless keyword or type name in empty declaration
d.c:1: warning: empty declaration
d.c:2: warning: unnamed struct/union that defines no instances
d.c:3: warning: `struct q' declared inside parameter list
d.c:3: warning: its scope is only this definition or declaration,
d.c:3: warning: which is probably not what you want.
d.c:4: warning: `struct r' declared inside parameter list
OUT

input='int abs;
int _exit;
int strlen();'
status=0 check "built-in functions declared as variables" <<'OUT'
d.c:1: warning: built-in function `abs' declared as non-function
d.c:2: warning: library function `_exit' declared as non-function
OUT
input='int abs;
int _exit;'
status=0 check "no built-ins under -fno-builtin" -fno-builtin <<'OUT'
OUT

input='void h(void) { goto L; }
int k(int x) { int x; }
int n(a) int b; { }'
check "function definitions" <<'OUT'
d.c: In function `h':
d.c:1: label `L' used but not defined
d.c: In function `k':
d.c:2: warning: declaration of `x' shadows a parameter
d.c: In function `n':
d.c:3: declaration for parameter `b' but no such parameter
OUT

input='int p(void) { }'
status=0 check "missing prototypes" -Wmissing-prototypes <<'OUT'
d.c:1: warning: no previous prototype for `p'
OUT

input='int x = 1;
int x = 2;
int y;
int y;
typedef int T;
typedef int T;
int f(void);
static int f(void);
int g();
int g(int, ...);
void k(void) { int z; int z; }'
check "redeclarations" <<'OUT'
d.c:2: redefinition of `x'
d.c:1: `x' previously defined here
d.c:6: redefinition of `T'
d.c:5: `T' previously declared here
d.c:8: warning: static declaration for `f' follows non-static
d.c:10: conflicting types for `g'
d.c:10: A parameter list with an ellipsis can't match
d.c:10: an empty parameter name list declaration.
d.c:9: previous declaration of `g'
d.c: In function `k':
d.c:11: redeclaration of `z'
d.c:11: `z' previously declared here
OUT

input='int y;
int y;'
status=0 check "redundant declarations" -Wredundant-decls <<'OUT'
d.c:2: warning: redundant redeclaration of `y' in same scope
d.c:1: warning: previous declaration of `y'
OUT

input='int h(a, b) int a, b; { return a; }
int h(int);
int i(a) double a; { return a; }
int i(int);
int m(a) int a; { return a; }
int m(int);'
check "prototypes after old-style definitions" <<'OUT'
d.c:2: prototype for `h' follows and number of arguments
d.c:1: doesn't match non-prototype definition here
d.c:4: prototype for `i' follows and argument 1
d.c:3: doesn't match non-prototype definition here
d.c:6: warning: prototype for `m' follows
d.c:5: warning: non-prototype definition here
OUT

input='int q(void) { foo(); }
double foo(void) { return 0; }'
status=0 check "implicit declarations" -Wimplicit -pedantic <<'OUT'
d.c: In function `q':
d.c:1: warning: implicit declaration of function `foo'
d.c: At top level:
d.c:2: warning: type mismatch with previous external decl
d.c:1: warning: previous external decl of `foo'
d.c:2: warning: type mismatch with previous implicit declaration
d.c:1: warning: previous implicit declaration of `foo'
d.c:2: warning: `foo' was previously implicitly declared to return `int'
OUT

input='int f(float);
int f(a) float a; { return 0; }
int g(int, int);
int g(a, b, c) int a, b, c; { return 0; }
int h(int);
int h(a) double a; { return 0; }'
check "old-style definitions after prototypes" -pedantic <<'OUT'
d.c: In function `f':
d.c:2: warning: promoted argument `a' doesn't match prototype
d.c:1: warning: prototype declaration
d.c: In function `g':
d.c:4: number of arguments doesn't match prototype
d.c:3: prototype declaration
d.c: In function `h':
d.c:6: argument `a' doesn't match prototype
d.c:5: prototype declaration
OUT

input='int f() { return 0; }
int f(int);
int g() int a; { return 0; }'
check "definitions with empty parameter lists" <<'OUT'
d.c:2: prototype for `f' follows and number of arguments
d.c:1: doesn't match non-prototype definition here
d.c: In function `g':
d.c:3: declaration for parameter `a' but no such parameter
OUT

input='enum { A = 2147483647, B };
void f(void) { int z[]; extern int e = 1; L: ; L: ; }'
check "enumerations, arrays, initialisers and labels" <<'OUT'
d.c:1: overflow in enumeration values
d.c: In function `f':
d.c:2: array size missing in `z'
d.c:2: `e' has both `extern' and initializer
d.c:2: duplicate label `L'
OUT

# A member met again is reported once for each later copy, against the
# members kept so far, within one declaration and across declarations.
input='struct s { int a, b, c;
  int d;
  int b;
  int e, a;
  int f;
  int a;
  int g, h, g; };'
check "duplicate members among many" <<'OUT'
d.c:3: duplicate member `b'
d.c:4: duplicate member `a'
d.c:6: duplicate member `a'
d.c:7: duplicate member `g'
OUT

finish
