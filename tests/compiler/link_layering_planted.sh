#!/bin/sh
# link_layering.sh fails on a planted upward call and passes the same call
# when a hook header declares it: two small libraries, the lower one
# calling a routine of the upper one.
. "$(dirname "$0")/../common/lib.sh"
need_peer clang++ llvm-ar llvm-nm llvm-cxxfilt
check=$(dirname "$0")/link_layering.sh

# plant NAME: a lower library calling compiler::NAME() and an upper one
# defining it, in $work/NAME.
plant() {
  mkdir -p "$work/$1"
  printf 'namespace compiler { void %s(); void low() { %s(); } }\n' "$1" "$1" > "$work/$1/low.cc"
  printf 'namespace compiler { void %s() {} }\n' "$1" > "$work/$1/high.cc"
  for part in low high; do
    clang++ -std=c++20 -c "$work/$1/$part.cc" -o "$work/$1/$part.o" || stop "clang++ on $part.cc"
    llvm-ar rc "$work/$1/lib$part.a" "$work/$1/$part.o" || stop "llvm-ar on $part.o"
  done
}

plant planted_upward_call
sh "$check" low="$work/planted_upward_call/liblow.a" high="$work/planted_upward_call/libhigh.a" \
  > "$work/out" 2>&1 && fail "an undeclared upward call passes"
grep -q 'low needs compiler::planted_upward_call() of high' "$work/out" ||
  fail "the failure does not name the call: $(cat "$work/out")"

# plant_variable SCOPE NAME: a lower library reading compiler::SCOPE::NAME, a
# variable, and an upper one defining it, in $work/SCOPE.
plant_variable() {
  mkdir -p "$work/$1"
  printf 'namespace compiler::%s { extern int %s; }\nnamespace compiler { int low() { return %s::%s; } }\n' \
    "$1" "$2" "$1" "$2" > "$work/$1/low.cc"
  printf 'namespace compiler::%s { int %s; }\n' "$1" "$2" > "$work/$1/high.cc"
  for part in low high; do
    clang++ -std=c++20 -c "$work/$1/$part.cc" -o "$work/$1/$part.o" || stop "clang++ on $part.cc"
    llvm-ar rc "$work/$1/lib$part.a" "$work/$1/$part.o" || stop "llvm-ar on $part.o"
  done
}

# table is a parameter name in the hook headers, not a declaration, and
# compiler::cse::table is declared in none: a bare name that a hook header
# happens to spell does not let the reference pass.
plant_variable cse table
sh "$check" low="$work/cse/liblow.a" high="$work/cse/libhigh.a" > "$work/out" 2>&1 &&
  fail "an undeclared upward reference to compiler::cse::table passes"
grep -q 'low needs compiler::cse::table of high' "$work/out" ||
  fail "the failure does not name the variable: $(cat "$work/out")"

# rest_of_compilation is declared in compiler/core/upcalls.h.
plant rest_of_compilation
sh "$check" low="$work/rest_of_compilation/liblow.a" high="$work/rest_of_compilation/libhigh.a" \
  > "$work/out" 2>&1 || fail "a declared upward call fails: $(cat "$work/out")"
finish
