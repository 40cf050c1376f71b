#!/bin/sh
# Makes the seed corpora of the text-reader fuzz targets from the test
# fixtures, in DIR/NAME for each target. morvin's seeds are a sample of the C programs
# of the tests preprocessed by lunnet (from BIN-DIR, default build/bin); the
# stabs reader's are the stabs that morvin -g and tarvek -g write for the
# road programs.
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
# morvin: a leading byte choosing the option set, then the preprocessed
# unit. Every run of a seed is a whole compile in a child process, so the
# corpus is a sample that loads in a few seconds: one program in
# MORVIN_EVERY (default 6), each under one set in turn (syntax only, -O0,
# -traditional, and for the road programs the back end's -O2 -g, -O3
# -funroll-loops, -O2 -fpic and -gdwarf: octal 10 to 13).
every=${MORVIN_EVERY:-6}
n=0
k=0
for f in "$src"/tests/compiler/run/road/*.c "$src"/tests/compiler/run/ahead/*.c \
         "$src"/tests/compiler/*/*.c "$src"/tests/compiler/*/*/*.c; do
  [ -f "$f" ] || continue
  k=$((k + 1))
  [ $((k % every)) = 1 ] || [ "$every" = 1 ] || continue
  "$bin/lunnet" -nostdinc -I "$src/tests/runtime/include" "$f" -o "$out/morvin.i" 2>/dev/null || continue
  n=$((n + 1))
  case "$f" in
    */run/road/*) set=$(echo 0 1 3 10 11 12 13 | cut -d' ' -f$((n % 7 + 1))) ;;
    *) set=$(echo 0 1 3 | cut -d' ' -f$((n % 3 + 1))) ;;
  esac
  { printf "\\$set"; cat "$out/morvin.i"; } >"$out/morvin/seed$n.$set"
done
rm -f "$out/morvin.i"
# The stabs reader (debuginfo_stabs): the stabs of the road programs as
# morvin -g and tarvek -g write them, each .stabs/.stabn/.stabd line as a
# record of the target's input (type, desc, value, the string and its NUL;
# a value that is no number is 0).
mkdir -p "$out/debuginfo_stabs"
n=0
for f in "$src"/tests/compiler/run/road/*.c "$src"/tests/compiler/cxxrun/road/*.cc; do
  [ -f "$f" ] || continue
  case $f in *.cc) compiler=tarvek ;; *) compiler=morvin ;; esac
  "$bin/lunnet" -nostdinc -I "$src/tests/runtime/include" "$f" -o "$out/stabs.i" 2>/dev/null || continue
  "$bin/$compiler" -quiet -g "$out/stabs.i" -o "$out/stabs.s" 2>/dev/null || continue
  n=$((n + 1))
  python3 - "$out/stabs.s" "$out/debuginfo_stabs/seed$n" <<'PY' || rm -f "$out/debuginfo_stabs/seed$n"
import re, struct, sys
out = bytearray()
for line in open(sys.argv[1], errors='replace'):
    m = re.match(r'\s*\.stab([snd])\s+(.*)', line)
    if not m:
        continue
    kind, rest = m.groups()
    text = b''
    if kind == 's':
        q = re.match(r'"((?:[^"\\]|\\.)*)",(.*)', rest)
        if not q:
            continue
        text, rest = q.group(1).encode().replace(b'\\"', b'"').replace(b'\\\\', b'\\'), q.group(2)
    fields = [x.strip() for x in rest.split(',')] + ['0', '0', '0', '0']
    num = lambda s: int(s, 0) if re.fullmatch(r'-?(0x[0-9a-fA-F]+|\d+)', s) else 0
    out += struct.pack('<BHI', num(fields[0]) & 255, num(fields[2]) & 65535, num(fields[3]) & 0xffffffff) + text + b'\0'
open(sys.argv[2], 'wb').write(out)
PY
done
rm -f "$out/stabs.i" "$out/stabs.s"
