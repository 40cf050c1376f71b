#!/bin/sh
# Programs of gen_const_chains.py over a fixed set of seeds (chains of
# products, quotients, remainders, sums, shifts and bitwise operations by
# constants that divide each other, over every integer type, with
# conversions that change the width or only the signedness between the
# steps), each compiled by the tool chain and by clang (run_c.sh) and
# required to print the same values. Exit status 77 when python3 or a peer
# is missing.
#   const_chains_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
generate() { python3 "$here/gen_const_chains.py" "$1" > "$2"; }
random_runs const_chains python3 "1 2 3 4 5 6 7 8 9 10 11 12" "$@"
