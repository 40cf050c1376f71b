#!/bin/sh
# The structure programs of ../run/gen_bitfields.py --cxx over a fixed set of
# seeds, each compiled by the tool chain and by clang++ (run_cxx.sh) and
# required to print the same values. Exit status 77 when python3 or a peer
# is missing.
#   bitfield_random_cxx.sh [TARVEK OPTIONS...] [SEED...]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../run/random_runs.sh"
generate() { python3 "$here/../run/gen_bitfields.py" --cxx "$1" > "$2"; }
random_cxx
random_runs bitfields "python3 clang++" "1 2 3 4 5 6 7 8" "$@"
