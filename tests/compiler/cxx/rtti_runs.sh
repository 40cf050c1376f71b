#!/bin/sh
# Run-time type information (-frtti) and the collector's calls (-fgc)
# through lunnet, tarvek and kettrim, with the test run-time's typeinfo.h:
# the descriptor symbols "TD." + mangled type and the virtual-table entry
# that addresses the descriptor (llvm-nm, llvm-objdump), the calls a
# dynamic_cast makes or does not make, the messages, and the collector's
# routines in the assembly.
L="$ORV_BIN/lunnet"
T="$ORV_BIN/tarvek"
K="$ORV_BIN/kettrim"
for tool in "$L" "$T" "$K"; do [ -x "$tool" ] || exit 77; done
for tool in llvm-nm llvm-objdump; do command -v $tool >/dev/null 2>&1 || exit 77; done
INC="$ORV_SOURCE/tests/runtime/include"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# compile NAME OPTIONS: the source on stdin to $work/NAME.s (and .o when it
# assembles); tarvek's messages without function headers in NAME.msgs.
compile() {
  name=$1
  shift
  cat > "$work/$name.cc"
  (cd "$work" && "$L" -lang-c++ -D__cplusplus -I"$INC" "$name.cc" -o "$name.ii") || { fail "$name: lunnet"; return 1; }
  # Through standard output, which keeps the assembly of a run with errors.
  (cd "$work" && "$T" -quiet "$@" "$name.ii" -o - > "$name.s" 2> "$name.all")
  echo $? > "$work/$name.status"
  grep -v ': In function \|: In method \|^In file included from' "$work/$name.all" > "$work/$name.msgs"
  [ "$(cat "$work/$name.status")" = 0 ] && "$K" -o "$work/$name.o" "$work/$name.s"
  return 0
}

# messages NAME TEXT: the messages of NAME must be TEXT exactly.
messages() {
  printf '%s' "$2" > "$work/$1.want"
  cmp -s "$work/$1.want" "$work/$1.msgs" || { fail "$1: messages"; diff "$work/$1.want" "$work/$1.msgs"; }
}

# The descriptor of a class with a virtual-table pointer is public in the
# unit that writes the table; other descriptors stay in the unit. Entry 0 of
# the table addresses the descriptor without thunks (its function field, 4
# bytes in), entry 1 with them (also 4 bytes in; the first function follows
# at 8 with thunks, at 12 without).
for thunks in "" -fvtable-thunks; do
  compile tables$thunks -frtti $thunks <<'EOF'
#include <typeinfo.h>
struct A { virtual int f(); int a; };
int A::f() { return 1; }
int is_int(A *p) { return typeid(*p) == typeid(int); }
EOF
  o="$work/tables$thunks.o"
  [ -f "$o" ] || { fail "tables$thunks: no object"; cat "$work/tables$thunks.all"; continue; }
  llvm-nm "$o" > "$work/nm"
  grep -q ' D TD\.1A$' "$work/nm" || fail "tables$thunks: no public TD.1A"
  grep -q ' d TD\.i$' "$work/nm" || fail "tables$thunks: no local TD.i"
  # The table's name: _vt.1A, with thunks __vt_1A.
  vt=$(sed -n 's/^\([0-9a-f]*\) [rRdD] _*vt[._]1A$/\1/p' "$work/nm")
  [ -n "$vt" ] || { fail "tables$thunks: no table of A"; continue; }
  entry=$(printf '%08x' $((0x$vt + 4)))
  llvm-objdump -r "$o" | sed -n '/RELOCATION RECORDS FOR \[\.rodata\]/,/^$/p' > "$work/relocs"
  grep -q "^$entry R_386_32 *TD\.1A$" "$work/relocs" || { fail "tables$thunks: entry at $entry is not TD.1A"; cat "$work/relocs"; }
  first=12
  [ -n "$thunks" ] && first=8
  fn=$(printf '%08x' $((0x$vt + first)))
  grep -q "^$fn R_386_32 *f__1A$" "$work/relocs" || { fail "tables$thunks: f is not at $fn"; cat "$work/relocs"; }
done

# Under #pragma interface the class's descriptor is another unit's.
compile interface -frtti <<'EOF'
#pragma interface
#include <typeinfo.h>
struct A { virtual int f(); int a; };
int same(A *p) { return typeid(*p) == typeid(A); }
EOF
if [ -f "$work/interface.o" ]; then
  llvm-nm "$work/interface.o" | grep -q ' U TD\.1A$' || fail "interface: TD.1A is not external"
else
  fail "interface: no object"
fi

# A cast to a base is a conversion; a cast down asks the descriptor.
compile up -frtti <<'EOF'
#include <typeinfo.h>
struct A { virtual int f() { return 1; } };
struct B : A {};
A *up(B *p) { return dynamic_cast<A *>(p); }
EOF
compile down -frtti <<'EOF'
#include <typeinfo.h>
struct A { virtual int f() { return 1; } };
struct B : A {};
B *down(A *p) { return dynamic_cast<B *>(p); }
EOF
grep -q '__rtti_match' "$work/up.s" && fail "up: a cast to a base calls __rtti_match"
grep -q 'call __rtti_match__C9type_infoRC9type_infoiPv' "$work/down.s" || fail "down: no call of __rtti_match"

# Without the header: the message once, however many descriptors are asked
# for.
compile no_header -frtti <<'EOF'
struct A { virtual int f() { return 1; } };
struct B { virtual int g() { return 2; } };
int f(A *a, B *b) { return &typeid(*a) == &typeid(*b); }
EOF
messages no_header "no_header.cc:1: failed to build type descriptor node of 'A', maybe typeinfo.h not included
"

# A catch clause and a throw list without the header: the same message once,
# a failed status, and no match call built on the missing descriptor.
compile no_header_eh -frtti -fhandle-exceptions <<'EOF'
void g(int x) throw(int) { if (x) throw x; }
void f(int x) {
  try { g(x); }
  catch (int) { }
}
EOF
messages no_header_eh "no_header_eh.cc:1: failed to build type descriptor node of 'int', maybe typeinfo.h not included
"
[ "$(cat "$work/no_header_eh.status")" != 0 ] || fail "no_header_eh: status"

# With only some of the classes declared the descriptors are declared, not
# defined, and nothing is reported; a reference cast without the bad-cast
# object is.
compile partial -frtti -fhandle-exceptions <<'EOF'
class type_info { public: int k; void *__rtti_match(const type_info &, int, void *) const; };
class __builtin_type_info : public type_info {};
struct A { virtual int f() { return 1; } };
struct B : A {};
int f(A *a) { return &typeid(*a) == &typeid(int); }
B &g(A &a) { return dynamic_cast<B &>(a); }
EOF
messages partial "partial.cc:6: you must #include <typeinfo>
"
grep -q 'TD\.1A' "$work/partial.s" || fail "partial: no reference to TD.1A"
grep -q '^TD\.' "$work/partial.s" && fail "partial: a descriptor is defined"

# typeid without -frtti is an error, and the descriptor is built anyway.
compile no_rtti <<'EOF'
#include <typeinfo.h>
int f(int i) { return typeid(i) == typeid(int); }
EOF
messages no_rtti "no_rtti.cc:2: cannot take typeid of object when -frtti is not specified
"

compile casts -frtti <<'EOF'
#include <typeinfo.h>
struct A { virtual int f() { return 1; } };
struct B : A {};
struct C { int c; };
struct D : C {};
struct E { virtual int g() { return 2; } };
B *from_const(const A *p) { return dynamic_cast<B *>(p); }
D *not_polymorphic(C *p) { return dynamic_cast<D *>(p); }
int not_a_pointer(A *p) { return dynamic_cast<int>(p); }
E *never() { B b; return dynamic_cast<E *>(&b); }
const B *to_const(const A *p) { return dynamic_cast<const B *>(p); }
EOF
messages casts "casts.cc:7: cannot dynamic_cast \`p' (of type \`const struct A *') to type \`struct B *'
casts.cc:8: cannot dynamic_cast \`p' (of type \`struct C *') to type \`struct D *'
casts.cc:9: cannot dynamic_cast \`p' (of type \`struct A *') to type \`int'
casts.cc:10: warning: dynamic_cast of \`struct B b' to \`struct E *' can never succeed
"

# -fgc: a function that stores collected pointers pushes a frame of its
# slots (their count plus 1) and pops it at the end; a stored value is
# registered, an argument in flight for the time of the call; a parameter
# stored into a local needs nothing; new marks the object's header word.
compile gc -fgc <<'EOF'
#include <typeinfo.h>
struct A { virtual int f() { return 1; } int x; };
A *make() { return new A; }
int use(A *p) { return p->x; }
int g(A *p) {
  A *q;
  q = p;
  q = make();
  return use(make()) + q->x;
}
int plain(int i) { return i; }
EOF
if [ "$(cat "$work/gc.status")" != 0 ]; then
  fail "gc: tarvek failed"
  cat "$work/gc.all"
else
  sed -n '/^g__FP1A:/,/ret$/p' "$work/gc.s" > "$work/g.s"
  for call in 'pushl $3' 'call __gc_push' 'call __gc_protect' 'call __gc_unprotect' 'call __gc_pop'; do
    grep -qF "$call" "$work/g.s" || fail "gc: no \"$call\" in g"
  done
  [ "$(grep -c 'call __gc_protect' "$work/g.s")" = 2 ] || fail "gc: g protects two values"
  sed -n '/^plain__Fi:/,/ret$/p' "$work/gc.s" | grep -q '__gc_' && fail "gc: plain uses the collector"
  sed -n '/^make__Fv:/,/ret$/p' "$work/gc.s" | grep -q 'orl $1073741824,-4(' || fail "gc: new does not mark the header word"
fi

[ $failures = 0 ]
