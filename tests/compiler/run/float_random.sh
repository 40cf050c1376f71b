#!/bin/sh
# Floating-point programs of gen_float_arith.py --steps over a fixed set of
# seeds (chains of single operations over float, double and long double,
# each result stored to a volatile of its type), each compiled by the tool
# chain and by clang (run_c.sh) and required to print the same bit images.
# Exit status 77 when python3 or a peer is missing.
#   float_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
for tool in python3 clang ld.lld llvm-mc; do
  command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
opts=
seeds=
for a in "$@"; do
  case "$a" in -*) opts="$opts $a" ;; *) seeds="$seeds $a" ;; esac
done
[ -n "$seeds" ] || seeds="1 2 3 4 5 6 7 8"
work=$(mktemp -d "${TMPDIR:-/tmp}/float_random.XXXXXX")
trap 'rm -rf "$work"' EXIT
sh "$here/build_runtime.sh" "$work/rt" || { echo "the run-time does not build"; exit 1; }
RUN_C_RUNTIME="$work/rt"
export RUN_C_RUNTIME
failures=0
for seed in $seeds; do
  python3 "$here/gen_float_arith.py" --steps "$seed" > "$work/float_steps$seed.c" ||
    { echo "gen_float_arith.py failed on seed $seed"; exit 1; }
  sh "$here/run_c.sh" "$work/float_steps$seed.c" $opts || failures=$((failures + 1))
done
[ $failures = 0 ]
