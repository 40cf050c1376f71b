#!/bin/sh
# Makes the seed corpus of tarvek_fuzz in DIR: the C++ road programs
# preprocessed by lunnet (from BIN-DIR, default build/bin), each behind a
# leading byte for every option set of the target.
# Usage: seeds.sh SOURCE-DIR DIR [BIN-DIR]
src=${1:?usage: seeds.sh SOURCE-DIR DIR [BIN-DIR]}
out=${2:?usage: seeds.sh SOURCE-DIR DIR [BIN-DIR]}
bin=${3:-build/bin}
mkdir -p "$out"
n=0
for f in "$src"/tests/compiler/cxxrun/road/*.cc; do
  [ -f "$f" ] || continue
  "$bin/lunnet" -lang-c++ -nostdinc -I "$src/tests/runtime/include" "$f" -o "$out/unit.ii" 2>/dev/null || continue
  n=$((n + 1))
  for set in 0 1 2 3 4; do
    { printf "\\$set"; cat "$out/unit.ii"; } >"$out/seed$n.$set"
  done
done
rm -f "$out/unit.ii"
