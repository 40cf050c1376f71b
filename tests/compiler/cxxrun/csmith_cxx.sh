#!/bin/sh
# Random C++ programs from csmith (--lang-cpp) over a fixed set of seeds,
# each compiled by the tool chain and by clang++ (run_cxx.sh) and required to
# print the same checksum. Exit status 77 when csmith or a peer is missing.
# Seeds whose programs clang++ rejects are no good here (csmith writes
# comparisons of a comma expression ending in NULL with a pointer, which is
# no null pointer constant in C++).
#   csmith_cxx.sh [TARVEK OPTIONS...] [SEED...]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../run/random_runs.sh"
generate() {
  (cd "$(dirname "$2")" && csmith --lang-cpp --seed "$1" --no-argc --max-funcs 5 -o "$2")
}
random_cxx
random_runs seed "csmith clang++" "3 5 6 10 13 15 16 17 18 21 22 24 30" "$@"
