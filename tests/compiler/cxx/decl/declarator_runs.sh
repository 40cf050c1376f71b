#!/bin/sh
# Declarations through the tarvek program: out-of-class member definitions
# checked against their class, static members with constructors, global
# anonymous unions, and storage classes. Each case gives the input and the
# exact messages; the status is the error exit status 33.
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"

# check NAME: compiles $input; its messages must be those on stdin.
check() {
  printf '%s' "$input" > "$work/in.ii"
  cat > "$work/want"
  (cd "$work" && "$T" -quiet -o out.s in.ii > got 2>&1 </dev/null)
  status=$?
  same "$1" "$work/want" "$work/got"
  if [ "$status" != 33 ]; then
    fail "$1: status $status, wanted 33"
  fi
}

# A definition that matches no declaration lists every candidate, the
# further ones after sixteen blanks; the function is then entered in the
# class, so a second definition gives no more errors of that kind.
input='struct A { void f(char); void f(double); };
void A::f(int) {}
int A::h() { return 0; }
'
check "member definitions that match no declaration" <<'OUT'
in.ii:2: prototype for `void A::f(int)' does not match any in class `A'
in.ii:1: candidates are: void A::f(char)
in.ii:1:                 void A::f(double)
in.ii:3: no `int A::h()' member function declared in class `A'
OUT

# The explanation follows the first such error of the compilation only.
input='struct C { C(int); };
struct B { static C c1 = 1; static C c2 = 2; };
'
check "static members of a class with a constructor" <<'OUT'
in.ii:2: initializer invalid for static member with constructor
in.ii:2: (you really want to initialize it separately)
in.ii:2: initializer invalid for static member with constructor
OUT

input='union { int ga; float gb; };
'
check "global anonymous union" <<'OUT'
in.ii:1: global anonymous unions must be declared static
OUT

input='struct S { S(S); ~S(int); S() const; int f() = 1; virtual int g() = 2; };
'
check "constructors, destructors and initializers of members" <<'OUT'
in.ii:1: invalid constructor; you probably meant `S (S&)'
in.ii:1: destructors cannot be specified with parameters
in.ii:1: constructors cannot be declared `const' or `volatile'
in.ii:1: initializer specified for non-virtual method `S::f()'
in.ii:1: invalid initializer for virtual method `S::g()'
OUT

input='extern int e = 1;
auto int a;
static extern int m;
int f(void, int);
void v;
'
check "storage classes and void" <<'OUT'
in.ii:1: warning: `e' initialized and declared `extern'
in.ii:2: top-level declaration of `a' specifies `auto'
in.ii:3: multiple storage classes in declaration of `m'
in.ii:4: `void' in parameter list must be entire list
in.ii:5: variable or field `v' declared void
OUT

finish
