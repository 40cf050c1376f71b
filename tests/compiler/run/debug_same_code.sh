#!/bin/sh
# Compiles every program of road/ with and without -g and checks that the
# code is the same: the assembly of both, without the debugging directives
# and labels, must agree line for line.
#   debug_same_code.sh [MORVIN OPTIONS...]
# Programs whose own options ask for debugging output or block profiling
# are left out: their data depends on those options by design.
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
. "$ORV_SOURCE/tests/common/lib.sh"
R="$ORV_SOURCE/tests/runtime"

# The assembly without what -g adds: stabs, the line and block labels, the
# label of the compiler's name (debugging output gives it as a stab), the
# section changes around them, and the ends and restarts of asm text (a
# line stab between two asm statements closes the first one's).
code_of() {
  grep -v -E '^[[:space:]]*\.stab[snd][[:space:]]|^\.L(M|BB|BE|text|etext)[0-9]*:|^kiv2_compiled\.:|^[[:space:]]*\.text$|^#(NO_)?APP$' "$1"
}

count=0
for c in "$here"/road/*.c; do
  case "$c" in *.peer.c) continue ;; esac
  opts=$(sed -n '1s|^/\* morvin: \(.*\) \*/$|\1|p' "$c")
  case " $opts " in *" -g"* | *" -a "* | *" -ax "*) continue ;; esac
  name=$(basename "$c" .c)
  "$BIN/lunnet" -I"$R/include" "$c" -o "$work/$name.i" 2>"$work/lunnet.err" ||
    { fail "$name: lunnet failed"; continue; }
  "$BIN/morvin" -quiet $opts "$@" "$work/$name.i" -o "$work/$name.s" 2>"$work/morvin.err" ||
    { fail "$name: morvin $opts $* failed"; continue; }
  "$BIN/morvin" -quiet $opts "$@" -g "$work/$name.i" -o "$work/$name.g.s" 2>"$work/morvin.err" ||
    { fail "$name: morvin $opts $* -g failed"; continue; }
  code_of "$work/$name.s" >"$work/$name.code"
  code_of "$work/$name.g.s" >"$work/$name.g.code"
  if ! cmp -s "$work/$name.code" "$work/$name.g.code"; then
    fail "$name: -g changes the code at $opts $*"
    diff "$work/$name.code" "$work/$name.g.code" | head -10
  fi
  count=$((count + 1))
done
[ $count = 0 ] && stop "no programs compiled"
finish
