#!/bin/sh
# Random C++ programs from csmith (--lang-cpp) over a fixed set of seeds,
# each compiled by the tool chain and by clang++ (run_cxx.sh) and required to
# print the same checksum. Exit status 77 when csmith or a peer is missing.
# Seeds whose programs clang++ rejects are no good here (csmith writes
# comparisons of a comma expression ending in NULL with a pointer, which is
# no null pointer constant in C++).
#   csmith_cxx.sh [TARVEK OPTIONS...] [SEED...]
here=$(cd "$(dirname "$0")" && pwd)
command -v csmith >/dev/null 2>&1 || { echo "skip: csmith is missing"; exit 77; }
for tool in clang clang++ ld.lld llvm-mc; do
  command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
opts=
seeds=
for a in "$@"; do
  case "$a" in -*) opts="$opts $a" ;; *) seeds="$seeds $a" ;; esac
done
[ -n "$seeds" ] || seeds="3 5 6 10 13 15 16 17 18 21 22 24 30"
work=$(mktemp -d "${TMPDIR:-/tmp}/csmith_cxx.XXXXXX")
trap 'rm -rf "$work"' EXIT
sh "$here/build_cxx_runtime.sh" "$work/rt" || { echo "the run-time does not build"; exit 1; }
RUN_CXX_RUNTIME="$work/rt"
export RUN_CXX_RUNTIME
failures=0
for seed in $seeds; do
  (cd "$work" && csmith --lang-cpp --seed "$seed" --no-argc --max-funcs 5 -o "$work/seed$seed.cc") ||
    { echo "csmith failed on seed $seed"; exit 1; }
  sh "$here/run_cxx.sh" "$work/seed$seed.cc" $opts || failures=$((failures + 1))
done
[ $failures = 0 ]
