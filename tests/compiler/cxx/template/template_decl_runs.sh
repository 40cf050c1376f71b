#!/bin/sh
# tarvek on template declarations: each case is a small unit and exactly
# the messages it must give (parameter lists and their defaults, argument
# lists checked against them, template names). Messages of not-yet-built
# routines ("sorry") and the function headers of messages are left out.
. "$(dirname "$0")/../message_check.sh"

want "in.ii:3: if a default argument is given for one template parameter
in.ii:3: default arguments must be given for all subsequent
in.ii:3: parameters as well
"
check "a default before a parameter without one is reported once for it; a default last is fine" <<'EOF'
template <class A, class B = int> class Fine;
template <int N = 2, class T = int> class AlsoFine;
template <class A = int, class B> class Bad;
EOF

want "in.ii:2: incorrect number of parameters (1, should be 2)
in.ii:1: in template expansion for decl \`template <class A, class B> class Pair'
in.ii:3: incorrect number of parameters (3, should be 2)
in.ii:1: in template expansion for decl \`template <class A, class B> class Pair'
"
check "too few and too many arguments" <<'EOF'
template <class A, class B> class Pair { public: A a; B b; };
Pair<int> *p;
Pair<int, int, int> *q;
EOF

want "in.ii:2: string literal \"abc\" is not a valid template argument
in.ii:2: because it is the address of an object with static linkage
in.ii:8: address of non-extern \`s' cannot be used as template argument
in.ii:9: \`4' is not a valid template argument
in.ii:9: it must be a pointer to an object with external linkage
in.ii:10: address of non-extern \`sf()' cannot be used as template argument
in.ii:11: \`4' is not a valid template argument
in.ii:11: it must be a pointer to a function with external linkage
in.ii:12: non-const \`n' cannot be used as template argument
"
check "value arguments: string literals, non-extern addresses, casts of integers, non-constants" <<'EOF'
template <char *P> class V {};
V<"abc"> *v;
static int s;
int g, n;
static void sf();
template <int *P> class W {};
template <void (*P)()> class F {};
W<&s> *w1;
W<(int *)4> *w2;
F<sf> *f1;
F<(void (*)())4> *f2;
template <int I> class N {}; N<n> *n1;
EOF

want "in.ii:2: type/value mismatch in template parameter list for \`template <class T, int const N> class Arr'
in.ii:3: type/value mismatch in template parameter list for \`template <class T, int const N> class Arr'
in.ii:5: non-template type \`C' used as a template
"
check "a type for a value, a value for a type, a class that is no template" <<'EOF'
template <class T, int N> class Arr { public: T a[N]; };
Arr<3, 3> *a1;
Arr<int, int> *a2;
class C {};
C<int> *c;
EOF

want ""
check "declarations, definitions and redeclarations of templates, member templates outside the class" <<'EOF'
template <class T> class Two;
template <class T> class Two { public: T x; T get(); };
template <class U> class Two;
template <class T> T Two<T>::get() { return x; }
template <class T> T mx(T a, T b) { return a > b ? a : b; }
template <class T> T mx(T a, T b);
template <class T, int N> struct Buf { T a[N]; int size() { return N; } };
template <typename T> struct Tn { T t; };
EOF

want "in.ii:1: warning: namespaces are mostly broken in this version of kivplus
"
check "a template in a namespace closes its own levels only" <<'EOF'
namespace N {
template <class T> struct Y { T t; };
int z;
}
int g() { return N::z; }
EOF

want "in.ii:1: warning: template type parameters must use the keyword \`class'
"
check "a struct type parameter is a type parameter, with a pedantic warning; typename is class" -pedantic <<'EOF'
template <struct T> struct A { T t; };
template <typename T> struct B { T t; };
A<int> a;
B<char> b;
int f() { return sizeof(a) + sizeof(b); }
EOF

want "in.ii:2: incorrect number of parameters (2, should be 1)
in.ii:1: in template expansion for decl \`template <class T> class S'
in.ii:2: warning: anonymous class type not used to declare any objects
"
check "a specialization with refused arguments is parsed as an anonymous class; a good one is used" <<'EOF'
template <class T> struct S {};
struct S<int, int> { int x; };
struct S<char> { int y; };
int f() { S<char> s; return s.y; }
EOF

want "in.ii:17: no member function \`B<C<char> >::nope()' defined
in.ii:17: no member function \`B<char>::nope()' defined
"
check "instance names in messages: a blank only between closing brackets" <<'EOF'
template <class T, int N> struct X {
  T v[N];
  int f() { return N; }
  struct In { int g() { return 1; } };
};
template <class T> struct C { T c; };
template <class T> struct B { T b; int h() { return 2; } };
template <class T, class U> struct A { T a; U u; int k() { return 3; } };
int use() {
  X<int, 5> x;
  X<int, 5>::In i;
  B<C<char> > bc;
  A<int, B<char> > ab;
  return x.f() + i.g() + bc.h() + ab.k();
}
int bad() {
  B<C<char> > bc; A<int, B<char> > ab; return bc.nope() + ab.u.nope();
}
EOF

# The same unit's instance members in the object, raw and demangled.
K="$ORV_BIN/kettrim"
P="$ORV_BIN/parcot"
if [ -x "$K" ] && [ -x "$P" ]; then
  (cd "$work" && "$K" -o out.o out.s && "$P" out.o && "$P" -C out.o) > "$work/syms" 2>&1
  for sym in "W f__t1X2Zii5" "W g__Q2t1X2Zii5_2In" "W h__t1B1Zt1C1Zc" "W k__t1A2ZiZt1B1Zc" \
      "W X<int, 5>::f(void)" "W X<int, 5>::In::g(void)" "W B<C<char> >::h(void)" "W A<int, B<char> >::k(void)"; do
    grep -q " $sym\$" "$work/syms" || { fail "symbol $sym"; cat "$work/syms"; }
  done
fi

finish
