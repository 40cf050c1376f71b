#!/bin/sh
# What integration leaves in the assembly: a constant argument decides the
# callee's branch at compile time, an unused saved function is not written,
# extra arguments are still evaluated, -finline-functions integrates plain
# static functions, -fno-inline keeps every call, -fkeep-inline-functions
# writes the saved function too.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
cat > "$work/in.c" <<'SRC'
static inline int pick(int f) { if (f) return 11; return 22; }
int one(void) { return pick(1); }
int two(void) { return pick(0); }
static int helper(int x) { return x * 3 + 1; }
int use_helper(int y) { return helper(y); }
static inline int extra(a) int a; { return a + 1; }
int ext(int *p) { return extra(4, (*p)++); }
SRC

# body FUNCTION: the lines of FUNCTION's code in out.s.
body() { sed -n "/^$1:/,/^\.Lfe/p" "$work/out.s"; }
has() { body "$1" | grep -q -- "$2" || { fail "[$opts] $1: no '$2'"; }; }
lacks() { body "$1" | grep -q -- "$2" && { fail "[$opts] $1: has '$2'"; }; }
defined() { grep -q "^$1:" "$work/out.s" || { fail "[$opts] $1 is not written"; }; }
undefined() { grep -q "^$1:" "$work/out.s" && { fail "[$opts] $1 is written"; }; }
compile() {
  opts=$*
  "$M" -quiet $opts -o "$work/out.s" "$work/in.c" || { fail "[$opts]: morvin"; }
}

compile -O
has one 'movl $11,%eax'; lacks one 'call'; lacks one 'cmp'
has two 'movl $22,%eax'; lacks two 'call'
undefined pick
has use_helper 'call helper'; defined helper
has ext 'incl (%eax)'; has ext 'movl $5,%eax'; lacks ext 'call'

compile -O -finline-functions
lacks use_helper 'call'; undefined helper; undefined pick

compile -O -fno-inline
has one 'call pick'; has two 'call pick'; defined pick

compile -O -fkeep-inline-functions
lacks one 'call'; defined pick

finish
