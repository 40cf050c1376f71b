#!/bin/sh
# Random programs from csmith over a fixed set of seeds, each compiled by
# the tool chain and by clang (run_c.sh) and required to print the same
# checksum. Exit status 77 when csmith or a peer is missing.
# A seed whose program has a decimal constant above the range of unsigned
# long (morvin warns "integer constant out of range") is no good here: C89
# gives that constant the type unsigned long, clang's C gives it a 64-bit
# type, so the two builds compute different things (seed 106 is one).
#   csmith.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
command -v csmith >/dev/null 2>&1 || { echo "skip: csmith is missing"; exit 77; }
for tool in clang ld.lld llvm-mc; do
  command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
opts=
seeds=
for a in "$@"; do
  case "$a" in -*) opts="$opts $a" ;; *) seeds="$seeds $a" ;; esac
done
[ -n "$seeds" ] || seeds="1 2 3 4 5 6 7 8 9 10 11 12"
work=$(mktemp -d "${TMPDIR:-/tmp}/csmith.XXXXXX")
trap 'rm -rf "$work"' EXIT
sh "$here/build_runtime.sh" "$work/rt" || { echo "the run-time does not build"; exit 1; }
RUN_C_RUNTIME="$work/rt"
export RUN_C_RUNTIME
failures=0
for seed in $seeds; do
  # Every feature of csmith's defaults: bit-fields, unions, volatiles, packed
  # structures, 64-bit arithmetic; main takes no arguments.
  (cd "$work" && csmith --seed "$seed" --no-argc --max-funcs 5 -o "$work/seed$seed.c") || { echo "csmith failed on seed $seed"; exit 1; }
  sh "$here/run_c.sh" "$work/seed$seed.c" $opts || failures=$((failures + 1))
done
[ $failures = 0 ]
