#!/bin/sh
# Makes the seed corpora of the text-reader fuzz targets from the test
# fixtures, in DIR/NAME for each target.
# Usage: run_seeds.sh SOURCE-DIR DIR
src=${1:?usage: run_seeds.sh SOURCE-DIR DIR}
out=${2:?usage: run_seeds.sh SOURCE-DIR DIR}
mkdir -p "$out/lunnet" "$out/kettrim" "$out/bromwick" "$out/linker_script" "$out/mri_script" "$out/quenby_script"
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
