#!/bin/sh
# Programs of gen_bitfield_ops.py over a fixed set of seeds (fields of every
# width from 1 to 32 bits and some wider ones, in ordinary and packed
# structures and after zero-width fields; the values of compound
# assignments of every operator with int, unsigned, long long and unsigned
# long long operands, of assignments and of ++ and --; ?: with fields in the
# condition and the arms; merged compares of several fields under masks
# that reach above them and against constants of the other signedness),
# each compiled by the tool chain and by clang (run_c.sh) and required to
# print the same values. BITFIELD_OPS_AVOID names shapes for the programs
# to leave out (see the generator's --avoid: wide, steps, arms); by default
# none is. BITFIELD_OPS_WITH names shapes to add (--with: zero_tests).
# Exit status 77 when python3 or a peer is missing.
#   bitfield_ops_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
avoid=${BITFIELD_OPS_AVOID-}
more=${BITFIELD_OPS_WITH-}
generate() { python3 "$here/gen_bitfield_ops.py" ${avoid:+--avoid=$avoid} ${more:+--with=$more} "$1" > "$2"; }
random_runs bitfield_ops python3 "1 2 3 4 5 6 7 8 9 10 11 12" "$@"
