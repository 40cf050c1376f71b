#!/bin/sh
# Whole diagnostics of small units through the tarvek program, compared line
# for line with the status they must end with, and the names a class with
# virtual functions leaves in its object.
T="$ORV_BIN/tarvek"
K="$ORV_BIN/kettrim"
[ -x "$T" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
n=0

# check STATUS EXPECTED SOURCE [OPTIONS]: the unit's messages, compiled
# with OPTIONS, must be EXPECTED exactly (each line starting with the file
# name u.cc).
check() {
  n=$((n + 1))
  mkdir "$work/$n"
  printf '%s\n' "$3" > "$work/$n/u.cc"
  # shellcheck disable=SC2086
  (cd "$work/$n" && "$T" -quiet ${4:-} u.cc -o u.s > log 2>&1)
  status=$?
  printf '%s\n' "$2" > "$work/$n/want"
  if [ "$status" != "$1" ]; then
    fail "case $n: status $status, wanted $1"; cat "$work/$n/log"
  elif ! cmp -s "$work/$n/want" "$work/$n/log"; then
    fail "case $n (< wanted, > got)"; diff "$work/$n/want" "$work/$n/log"
  fi
}

# An undeclared name is reported once per function, the note once per unit,
# under the heading of the function.
check 33 "u.cc: In function \`int f(int)':
u.cc:1: \`x' undeclared (first use this function)
u.cc:1: (Each undeclared identifier is reported only once
u.cc:1: for each function it appears in.)
u.cc: In function \`int g(int)':
u.cc:2: \`x' undeclared (first use this function)
u.cc:2: \`y' undeclared (first use this function)" 'int f(int a) { return x + a + x; }
int g(int a) { return x + y; }'

check 33 "u.cc:1: parse error before \`y'
u.cc:1: warning: ANSI C++ forbids declaration \`y' with no type or storage class" 'int x y;'

# Two C subobjects both override the virtual base's function.
check 33 "u.cc:5: every virtual function must have a unique final overrider
u.cc:5:   found two (or more) \`C' class subobjects in \`D'
u.cc:5:   with virtual \`C::f()' from virtual base class" 'struct V { virtual int f(); int v; };
struct C : virtual V { int f(); int c; };
struct B1 : C { int b1; };
struct B2 : C { int b2; };
struct D : B1, B2 { int d; };'

# A forward jump over initialisations is reported when the label comes,
# also when a constructor the compiler writes (for V, when optimising) is
# compiled between the jump and the label.
for opts in -O0 -O2; do
  check 33 "u.cc: In function \`int g(int)':
u.cc:7: jump to label \`out'
u.cc:5:   crosses initialization of \`struct V v'
u.cc:4:   crosses initialization of \`int k'" 'struct V { virtual int f() { return 1; } };
int g(int n) {
  if (n) goto out;
  int k = 3;
  V v;
  n = v.f() + k;
out:
  return n;
}' $opts
done

# The virtual table and a this-adjusting thunk under their names.
if [ -x "$K" ] && command -v llvm-nm > /dev/null 2>&1; then
  cat > "$work/v.cc" <<'SRC'
struct A { virtual int f() { return 1; } int a; };
struct B { virtual int g() { return 2; } int b; };
struct C : B, A { int f() { return 3; } };
int use(C *c) { return c->f(); }
C c;
SRC
  # names OPTIONS NAME...: the object of v.cc compiled with OPTIONS has NAMEs.
  names() {
    opts=$1
    shift
    if "$T" -quiet $opts "$work/v.cc" -o "$work/v.s" && "$K" -o "$work/v.o" "$work/v.s"; then
      llvm-nm "$work/v.o" > "$work/v.nm"
      for name in "$@"; do
        grep -q " $name\$" "$work/v.nm" ||
          { fail "no $name in the object ($opts)"; cat "$work/v.nm"; }
      done
    else
      fail "v.cc does not compile ($opts)"
    fi
  }
  # C shares B's table (it overrides nothing of B) and has its own for A.
  names "" _vt.1A _vt.1B _vt.1C.1A
  names -fvtable-thunks __vt_1A __vt_1C.1A __thunk_8_f__1C
fi
finish
