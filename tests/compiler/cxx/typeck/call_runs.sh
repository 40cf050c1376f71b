#!/bin/sh
# tarvek on calls and initialisers: each case is a small unit and exactly
# the messages it must give (overload resolution and its candidate lists,
# member calls, access, initialiser digestion, new and delete). Messages of
# not-yet-built routines ("sorry") and the function headers of messages are
# left out of the comparison.
. "$(dirname "$0")/../message_check.sh"

want "in.ii:3: call of overloaded \`f' is ambiguous
in.ii:2: candidates are: f(double, int)
in.ii:1:                 f(int, double)
"
check "an ambiguous call lists its candidates, continuations under the first" <<'EOF'
int f(int, double);
int f(double, int);
int g() { return f(1, 1); }
EOF

want "in.ii:9: call of overloaded method \`h(int, int)' is ambiguous
in.ii:5: candidates are: S::h(double, int)
in.ii:4:                 S::h(int, double)
in.ii:10: no matching function for call to \`S::f (double *)'
in.ii:3: candidates are: S::f(char *)
in.ii:2:                 S::f(int)
in.ii:6: method \`int S::p(int)' is private
in.ii:11: within this context
"
check "member calls: ambiguity, no match among several, a private member" <<'EOF'
struct S {
  int f(int);
  int f(char *);
  void h(int, double);
  void h(double, int);
private: int p(int);
};
int use(S &s, double *d) {
  s.h(1, 1);
  s.f(d);
  return s.p(1);
}
EOF

want "in.ii:4: member \`m' is from private base class
in.ii:1: method \`int S::other() const' is from private base class
in.ii:5: within this context
"
check "access declarations open a data member and a function of a private base, no other member" <<'EOF'
class S { public: int n; int m; int get() const; int other() const; };
class Safe : private S { public: S::n; S::get; };
int f(Safe &s) { return s.n + s.get(); }
int g(Safe &s) { return s.m; }
int h(Safe &s) { return s.other(); }
EOF

want "in.ii:1: initializer for scalar variable requires one element
in.ii:2: warning: braces around scalar initializer for \`int'
in.ii:3: warning: braces around scalar initializer for \`int'
in.ii:3: warning: ignoring extra initializers for \`int'
in.ii:4: warning: initializer-string for array of chars is too long
in.ii:6: cannot initialize arrays using this syntax
in.ii: At top level:
in.ii:7: warning: excess elements in aggregate initializer
"
check "scalars in braces, strings too long for their array, parenthesised and overlong array lists" <<'EOF'
int two = {1, 2};
int nested = {{3}};
int extra = {{4, 5}};
char small[3] = "abc";
char fits[4] = "abc";
void f() { int a[2](1, 2); }
int over[2] = {1, 2, 3};
EOF

want "in.ii:1: new cannot be applied to a reference type
in.ii:2: invalid type \`void' for new
in.ii:3: warning: zero size array reserves no space
"
check "new of a reference type allocates the referred type; new of void fails; a zero-size array" <<'EOF'
int *r() { return new (int &); }
void *v() { return new void; }
int *z() { return new int[0]; }
EOF

want "in.ii:3: uninitialized const in \`new' of \`int'
in.ii:4: uninitialized const in \`new' of \`struct S'
"
check "new of a const object needs an initialiser or a constructor" <<'EOF'
struct S { int a; };
struct T { T(); int a; };
const int *i() { return new const int; }
const S *s() { return new const S; }
const int *j() { return new const int(3); }
const T *t() { return new const T; }
EOF

finish
