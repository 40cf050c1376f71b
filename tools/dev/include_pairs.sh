#!/bin/sh
# Lists, for each pair of the compiler's pass directories (the list of
# compiler/layers.cmake), how many #include "compiler/..." lines go
# each way, and counts the pairs that include each other both ways. The
# core and the i386 target's facts (compiler/target) are the base layer
# below them and count for neither side.
#
#   include_pairs.sh [ROOT]
#
# ROOT is the source tree (the one holding this script by default). The
# last line gives the number of pairs included both ways.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
dirs=$(sed -n 's/^set(compiler_pass_layers \(.*\))$/\1/p' "$root/compiler/layers.cmake")
[ -n "$dirs" ] || { echo "no compiler_pass_layers in $root/compiler/layers.cmake" >&2; exit 1; }

# edges FROM TO: the include lines of compiler/FROM that name a header of
# compiler/TO.
edges() {
  grep -rn "^#include \"compiler/$2/" "$root/compiler/$1" --include='*.h' --include='*.cc' \
    --include='*.y' | grep -c .
}

both=0
for a in $dirs; do
  for b in $dirs; do
    [ "$a" \< "$b" ] || continue
    ab=$(edges "$a" "$b")
    ba=$(edges "$b" "$a")
    mark="  "
    if [ "$ab" -gt 0 ] && [ "$ba" -gt 0 ]; then
      mark="<>"
      both=$((both + 1))
    fi
    printf '%s %-8s -> %-8s %4d   %-8s -> %-8s %4d\n' "$mark" "$a" "$b" "$ab" "$b" "$a" "$ba"
  done
done
echo "pairs included both ways: $both"
