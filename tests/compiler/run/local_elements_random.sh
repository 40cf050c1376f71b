#!/bin/sh
# Programs of gen_local_elements.py over a fixed set of seeds (elements of
# local arrays, plain, two-dimensional and inside structures, chosen by
# variable indexes as divisors, shift counts, factors, compared and
# converted values and destinations of compound assignments), each
# compiled by the tool chain and by clang (run_c.sh) and required to print
# the same values. Exit status 77 when python3 or a peer is missing.
#   local_elements_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin; a
# seed FIRST-LAST stands for every seed from FIRST to LAST, for wider runs
# than the suite's.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
generate() { python3 "$here/gen_local_elements.py" "$1" > "$2"; }
random_runs local_elements python3 "1 2 3 4 5 6 7 8" "$@"
