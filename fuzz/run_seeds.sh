#!/bin/sh
# Makes the seed corpora of the text-reader fuzz targets from the test
# fixtures, in DIR/NAME for each target. morvin's seeds are the C programs
# of the tests preprocessed by lunnet (from BIN-DIR, default build/bin).
# Usage: run_seeds.sh SOURCE-DIR DIR [BIN-DIR]
src=${1:?usage: run_seeds.sh SOURCE-DIR DIR [BIN-DIR]}
out=${2:?usage: run_seeds.sh SOURCE-DIR DIR [BIN-DIR]}
bin=${3:-build/bin}
mkdir -p "$out/lunnet" "$out/kettrim" "$out/bromwick" "$out/linker_script" "$out/mri_script" "$out/quenby_script" \
  "$out/morvin"
n=0
# lunnet: a leading byte choosing the option set, then the unit.
for f in "$src"/tests/preprocessor/fixtures/peer/*.c "$src"/tests/compiler/run/road/*.c; do
  [ -f "$f" ] || continue
  n=$((n + 1))
  { printf '\000'; cat "$f"; } >"$out/lunnet/seed$n"
  { printf '\001'; cat "$f"; } >"$out/lunnet/seed${n}t"
done
for f in "$src"/tests/assembler/fixtures/*.s; do cp "$f" "$out/kettrim/"; done
for f in "$src"/tests/macropre/fixtures/*.s; do cp "$f" "$out/bromwick/"; done
for f in "$src"/tests/linker/fixtures/*.t "$src"/tests/linker/fixtures/*.ld; do
  [ -f "$f" ] && cp "$f" "$out/linker_script/"
done
cp "$src"/tests/linker/fixtures/mri*.t "$out/mri_script/"
printf 'CREATE lib.a\nADDMOD a.o\nADDLIB other.a\nDELETE a.o\nREPLACE a.o\nLIST\nDIRECTORY lib.a (a.o) out\nEXTRACT a.o\nSAVE\nEND\n' >"$out/quenby_script/seed1"
printf 'OPEN lib.a\nVERBOSE\nLIST\nCLEAR\n* comment\n; comment\nCREATE x.a\nADDMOD a.o +\nb.o\nSAVE\n' >"$out/quenby_script/seed2"
# morvin: a leading byte choosing the option set (a few sets per program),
# then the preprocessed unit.
n=0
for f in "$src"/tests/compiler/run/road/*.c "$src"/tests/compiler/run/ahead/*.c \
         "$src"/tests/compiler/*/*.c "$src"/tests/compiler/*/*/*.c; do
  [ -f "$f" ] || continue
  "$bin/lunnet" -nostdinc -I "$src/tests/runtime/include" "$f" -o "$out/morvin.i" 2>/dev/null || continue
  n=$((n + 1))
  # The road programs also under the back end's sets (-O2 -g, -O3
  # -funroll-loops, -O2 -fpic, -gdwarf: octal 10 to 13).
  sets="0 1 3"
  case "$f" in */run/road/*) sets="$sets 10 11 12 13" ;; esac
  for set in $sets; do
    { printf "\\$set"; cat "$out/morvin.i"; } >"$out/morvin/seed$n.$set"
  done
done
rm -f "$out/morvin.i"
