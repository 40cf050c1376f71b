#!/bin/sh
# Programs of gen_side_compare.py over a fixed set of seeds (operands with
# side effects, x++, x--, *p++, calls and assignments of every integer
# type, compared under ==, !=, <, &&, || and ?: with comparison values,
# truth values and constants), each compiled by the tool chain and by clang
# (run_c.sh) and required to print the same values. Exit status 77 when
# python3 or a peer is missing.
#   side_compare_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin; a
# seed FIRST-LAST stands for every seed from FIRST to LAST, for wider runs
# than the suite's.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
generate() { python3 "$here/gen_side_compare.py" "$1" > "$2"; }
random_runs side_compare python3 "1 2 3 4 5 6 7 8" "$@"
