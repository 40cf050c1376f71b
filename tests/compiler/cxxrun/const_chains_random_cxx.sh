#!/bin/sh
# The programs of ../run/gen_const_chains.py --cxx over a fixed set of
# seeds (chains of operations by constants over every integer type), each
# compiled by the tool chain and by clang++ (run_cxx.sh) and required to
# print the same values. Exit status 77 when python3 or a peer is missing.
#   const_chains_random_cxx.sh [TARVEK OPTIONS...] [SEED...]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../run/random_runs.sh"
generate() { python3 "$here/../run/gen_const_chains.py" --cxx "$1" > "$2"; }
random_cxx
random_runs const_chains "python3 clang++" "1 2 3 4 5 6 7 8 9 10 11 12" "$@"
