#!/bin/sh
# Loop programs of gen_struct_loops.py over a fixed set of seeds (read-only
# loops over arrays in structures, bounded by members read through
# pointers), each compiled by the tool chain and by clang (run_c.sh) and
# required to print the same results.
# Exit status 77 when python3 or a peer is missing.
#   struct_loops_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
generate() { python3 "$here/gen_struct_loops.py" "$1" > "$2"; }
random_runs struct_loops python3 "1 2 3 4 5 6 7 8" "$@"
