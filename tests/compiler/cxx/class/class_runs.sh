#!/bin/sh
# Class diagnostics through the tarvek program: each case is a small
# translation unit, the status it must end with and a message it must give.
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
n=0

# check STATUS MESSAGE SOURCE
check() {
  n=$((n + 1))
  printf '%s\n' "$3" > "$work/c$n.ii"
  "$T" -quiet "$work/c$n.ii" -o "$work/c$n.s" > "$work/c$n.log" 2>&1
  status=$?
  if [ "$status" != "$1" ]; then
    fail "case $n: status $status, wanted $1"; cat "$work/c$n.log"
  elif ! grep -qF -- "$2" "$work/c$n.log"; then
    fail "case $n: no \"$2\""; cat "$work/c$n.log"
  fi
}

check 33 "language string \`\"Pascal\"'"' not recognized' '
extern "Pascal" int f(int);'
check 33 "duplicate member \`S::x'" '
struct S { int x; char x; };'
check 33 "multiple fields in union" '
union U { int a = 1; int b = 2; };'
# A protected constructor serves a derived class's base initialiser, not an
# object made elsewhere.
check 33 "constructor \`Base::Base(int)' is protected" '
class Base { protected: Base(int k) : kind(k) {} public: int kind; };
class Derived : public Base { public: Derived() : Base(3) {} };
Derived d;
Base g(1);'
finish
