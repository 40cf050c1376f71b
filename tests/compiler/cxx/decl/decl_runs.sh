#!/bin/sh
# tarvek on declarations with initialisers, tags and enumerations, and
# function definitions: each case is a small unit and exactly the messages
# it must give. Messages of not-yet-built routines ("sorry") and the
# function headers of messages are left out of the comparison.
. "$(dirname "$0")/../message_check.sh"

want "in.ii:1: uninitialized const \`int const c'
"
check "a const object without initialiser" <<'EOF'
const int c;
extern const int d;
EOF

want "in.ii:2: \`r' declared as reference but not initialized
"
check "a reference without initialiser" <<'EOF'
extern int &e;
void f() { int &r; }
EOF

want "in.ii:1: array size missing in \`a'
"
check "a local array without bound or initialiser" <<'EOF'
void f() { int a[]; }
EOF

want "in.ii:1: aggregate \`struct S s' has incomplete type and cannot be initialized
in.ii:2: elements of array \`struct S a[]' have incomplete type
in.ii:2: storage size of \`a' isn't known
"
check "objects of an incomplete class" <<'EOF'
struct S; S s;
S a[] = {1};
extern S e;
EOF

want "in.ii:2: duplicate base type \`A' invalid
in.ii:3: derived union \`U' invalid
in.ii:5: base class \`B' has incomplete type
"
check "refused bases" <<'EOF'
struct A { int a; };
struct D : A, A { int d; };
union U : A { int x; };
struct B;
struct E : B { int e; };
EOF

want "in.ii:1: forward declaration of \`enum E'
"
check "an enumeration declared without its values" <<'EOF'
enum E;
EOF

want "in.ii:1: \`inline' can only be specified for functions
in.ii:1: warning: abstract declarator used as declaration
in.ii:2: \`explicit' can only be specified for constructors
in.ii:2: warning: abstract declarator used as declaration
"
check "function specifiers without declarator" <<'EOF'
inline int;
explicit int;
EOF

want "in.ii:1: multiple definition of enum \`E'
"
check "an enumeration defined twice" <<'EOF'
enum E { a }; enum E { b };
EOF

want "in.ii:1: overflow in enumeration values at \`b'
"
check "an enumerator after the largest int" <<'EOF'
enum E { a = 2147483647, b };
EOF

want "in.ii:1: enumerator value for \`a' not integer constant
"
check "an enumerator whose value is no constant" <<'EOF'
int v; enum E { a = v };
EOF

want "in.ii:1: \`static' can only be specified for objects and functions
in.ii:1: warning: abstract declarator used as declaration
"
check "a storage class without declarator" <<'EOF'
static int;
EOF

want "in.ii:1: typedef \`t' is initialized
"
check "a typedef with an initialiser" <<'EOF'
typedef int t = 3;
EOF

want "in.ii:1: function \`int f()' is initialized like a variable
"
check "a function with an initialiser" <<'EOF'
int f() = 3;
EOF

want "in.ii:1: warning: return type for \`main' changed to integer type
"
check "main returning void" -pedantic <<'EOF'
void main() { }
EOF

want "in.ii:1: warning: control reaches end of non-void function \`f()'
"
check "falling off a non-void function" -Wreturn-type <<'EOF'
int f() { }
int main() { }
EOF

want "in.ii:1: warning: this function may return with or without a value
"
check "returning with and without a value" -W <<'EOF'
int f(int x) { switch (x) { case 1: return 1; } }
EOF

want "in.ii:1: warning: \`a1' attribute ignored
"
check "attributes before a member function's specifiers" <<'EOF'
struct S { __attribute__((a1)) int f() { return 0; } };
EOF

want "in.ii:1: default argument missing for parameter 2 of \`int k(int = 1, int)'
in.ii:2: default argument missing for parameter 3 of \`int m(int, int = 2, int, int)'
in.ii:3: default argument missing for parameter 2 of \`void S::f(int = 1, int)'
"
check "a parameter without default after one with" <<'EOF'
int k(int x = 1, int y);
int m(int a, int b = 2, int c, int d);
struct S { void f(int a = 1, int b); };
EOF

# A bit-field wider than its type is only warned about; its uses compile.
want "in.ii:1: warning: anonymous class type not used to declare any objects
in.ii:1: warning: width of \`{anonymous class}::level' exceeds its type
in.ii:1: warning: all member functions in class \`{anonymous class}' are private
"
for opts in "" -O2; do
  check "a bit-field wider than its type, assigned to itself $opts" $opts <<'EOF'
class{unsigned level:33;bump(){level=level;}};
EOF
done
want "tarvek: warning: -g option not supported for C++ on systems using the DWARF debugging format
$(cat "$work/want")
"
check "a bit-field wider than its type, with debugging records" -gdwarf <<'EOF'
class{unsigned level:33;bump(){level=level;}};
EOF

# Among many overloads of one name, a declaration still meets the one it
# conflicts with, wherever that one is in the list.
want "in.ii:3: new declaration \`int g(struct T3 &)'
in.ii:2: ambiguates old declaration \`int g(struct T3)'
in.ii:5: new declaration \`int g(struct T9, int)'
in.ii:4: ambiguates old declaration \`int g(struct T9 &, int)'
in.ii:7: declaration of C function \`int g(struct T8 *)' conflicts with
in.ii:6: previous declaration \`int g(struct T7 *)' here
in.ii:9: redefinition of \`int g(struct T5)'
in.ii:8: \`int g(struct T5)' previously defined here
"
check "conflicting declarations among many overloads" <<'EOF'
struct T0 {}; struct T1 {}; struct T2 {}; struct T3 {}; struct T4 {}; struct T5 {}; struct T6 {}; struct T7 {}; struct T8 {}; struct T9 {}; struct T10 {}; struct T11 {}; struct T12 {}; struct T13 {}; struct T14 {}; struct T15 {}; struct T16 {}; struct T17 {}; struct T18 {}; struct T19 {};
int g(T0); int g(T1); int g(T2); int g(T3); int g(T4); int g(T5); int g(T6); int g(T7); int g(T8); int g(T9); int g(T10); int g(T11); int g(T12); int g(T13); int g(T14); int g(T15); int g(T16); int g(T17); int g(T18); int g(T19);
int g(T3 &);
int g(T9 &, int);
int g(T9, int);
extern "C" int g(T7 *);
extern "C" int g(T8 *);
int g(const T5) { return 1; }
int g(T5) { return 2; }
EOF

# A redeclaration of a function must name the same exception types as the
# earlier declaration, in any order; none, throw() and a list all differ.
# The compiler's own declarations name none and may be given one.
want "in.ii:3: declaration of \`g()' throws different exceptions...
in.ii:2: ...from previous declaration here
in.ii:5: declaration of \`h()' throws different exceptions...
in.ii:4: ...from previous declaration here
in.ii:7: declaration of \`m()' throws different exceptions...
in.ii:6: ...from previous declaration here
in.ii:9: declaration of \`n(int)' throws different exceptions...
in.ii:8: ...from previous declaration here
in.ii:11: declaration of \`p()' throws different exceptions...
in.ii:10: ...from previous declaration here
in.ii:20: declaration of \`S::f()' throws different exceptions...
in.ii:19: ...from previous declaration here
in.ii:21: declaration of \`S::s()' throws different exceptions...
in.ii:19: ...from previous declaration here
"
check "redeclarations with other throw lists" -fhandle-exceptions <<'EOF'
struct E { int e; }; typedef int I;
void g() throw(int);
void g() throw(char) {}
void h() throw(int);
void h() {}
void m();
void m() throw() {}
void n(int) throw(E *);
void n(int) throw(char *) {}
void p() throw(int);
void p() throw(long) {}
void k() throw(int, E);
void k() throw(int, E) {}
void q() throw(int, char);
void q() throw(char, int, int);
void t() throw(I);
void t() throw(int) {}
void u() throw() {}
struct S { void f() throw(int); static int s() throw(); };
void S::f() throw(char) {}
int S::s() { return 0; }
void operator delete(void *) throw() {}
void terminate() throw();
EOF

want "in.ii:1: anonymous union cannot have a function member
in.ii:2: anonymous union cannot have a function member
"
check "anonymous unions of member functions in a block" <<'EOF'
void f() { union { void h(); }; }
void g() { union { int k(int); void h(); }; union { int ok; }; ok = 1; }
EOF

want "in.ii:1: warning: ANSI C++ forbids typedef which does not specify a type
in.ii:4: warning: ANSI C++ forbids typedef which does not specify a type
"
check "a typedef that takes its type from its initialiser, at file scope" <<'EOF'
typedef td = 5;
td x = 3;
int f() { return sizeof (td) + x; }
void g() { typedef tl = 'c'; tl c = 1; }
EOF

finish
