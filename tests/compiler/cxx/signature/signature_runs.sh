#!/bin/sh
# tarvek on signatures (-fhandle-signatures): the conformance of a class to
# a signature when a signature pointer is made from it, with exactly the
# messages each unit must give, and the tables the assembly holds.
. "$(dirname "$0")/../message_check.sh"

want "in.ii:7: class \`Priv' does not contain a method conforming to \`int S::f()'
in.ii:8: class \`Stat' does not contain a method conforming to \`int S::f()'
in.ii:9: class \`NonConst' does not contain a method conforming to \`int S::g(int) const'
in.ii:10: class \`Missing' does not contain method \`g'
in.ii:11: invalid assignment to signature pointer or reference
"
check "a private, a static or a non-const member does not conform; a missing one; no pointer" -fhandle-signatures <<'EOF'
signature S { int f(); int g(int) const; };
class Priv { int f(); public: int g(int) const; };
class Stat { public: static int f(); int g(int) const; };
class NonConst { public: int f(); int g(int); };
class Missing { public: int f(); };
void use(Priv *a, Stat *b, NonConst *c, Missing *d, int *e) {
  S *p = a;
  S *q = b;
  S *r = c;
  S *s = d;
  S *u = e;
}
EOF

want "in.ii:9: undefined signature \`U' used in signature pointer declaration
in.ii:11: signature with opaque type implemented by multiple classes
in.ii:12: class \`None' does not contain type \`P::T'
"
check "an undefined signature; an opaque type implemented twice, or not at all" -fhandle-signatures <<'EOF'
signature U;
signature O { typedef T; T get(); };
signature P { typedef T; T get(); };
class Good { public: int f(); };
class One { public: typedef int *T; T get(); };
class Two { public: typedef int *T; T get(); };
class None { public: int *get(); };
void use(Good *e, One *a, Two *b, None *c) {
  U *v = e;
  O *x = a;
  O *y = b;
  P *z = c;
}
EOF

# Two pointers from one class to one signature share the table
# "__st_" + signature + "_" + class; another class has its own.
want "in.ii:6: warning: empty signature \`Empty' used in signature pointer declaration
"
check "tables are shared per pair of signature and class" -fhandle-signatures <<'EOF'
signature Empty { };
signature S { int f(); };
class A { public: int f(); };
class B { public: int f(); };
void use(A *a, A *a2, B *b) {
  Empty *e;
  S *p = a;
  S *q = a2;
  S *r = b;
  p = q;
}
EOF
labels=$(grep -c '^__st_' "$work/out.s")
uses_a=$(grep -c '\$__st_S_A,' "$work/out.s")
if [ "$labels" != 2 ] || [ "$uses_a" != 2 ] || ! grep -q '^__st_S_B:' "$work/out.s"; then
  fail "tables: $labels tables, $uses_a uses of __st_S_A"
fi

# With -g the signature and its pointer types are described; a const
# signature pointer is "__Csp_" + the signature's name.
want ""
check "the debugging output describes a signature and its pointer types" -fhandle-signatures -g <<'EOF'
signature S { int f() const; int g(); };
class A { public: int f() const; int g(); };
int use(A *a) { const S *p = a; S *q = a; return p->f() + q->g(); }
EOF
for type in '"S:T' '"__sp_S:T' '"__Csp_S:T'; do
  grep -q "^.stabs $type" "$work/out.s" || fail "no stabs $type"
done

# The cross-reference file records each table field: a reference to its
# name, then its declaration.
want ""
check "the cross-reference file lists the table fields" -fhandle-signatures -fxref <<'EOF'
signature S { int f(); int g(int) const; };
EOF
for line in 'REF \* 1 \* __s_f__1S$' 'DCL \* 1 __s_f__1S 0 FIELD \* __sigtbl_ptr_type$' 'REF \* 1 \* __s_g__C1Si$'; do
  grep -q "^$line" "$work/.in.ii.oxref" || fail "no cross-reference line $line"
done

# __signature__ stays a keyword without the option; its use is reported
# once and the unit fails cleanly.
want "in.ii:1: signatures disabled, use -fhandle-signatures to enable.
"
check "__signature__ without -fhandle-signatures" <<'EOF'
__signature__ S { int f(); };
__signature__ T { int g(); };
class A { public: int f(); };
int use(A *a) { S *p = a; return p->f(); }
EOF

finish
