#!/bin/sh
# The programs of ../run/gen_bitfield_ops.py --cxx over a fixed set of seeds
# (values of stores, increments and compound assignments on bit-fields,
# ?: and merged compares of fields), each compiled by the tool chain and by
# clang++ (run_cxx.sh) and required to print the same values.
# BITFIELD_OPS_AVOID names shapes to leave out and BITFIELD_OPS_WITH shapes
# to add, as for the C runs
# (../run/bitfield_ops_random.sh). Exit status 77 when python3 or a peer is
# missing.
#   bitfield_ops_random_cxx.sh [TARVEK OPTIONS...] [SEED...]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../run/random_runs.sh"
avoid=${BITFIELD_OPS_AVOID-}
more=${BITFIELD_OPS_WITH-}
generate() { python3 "$here/../run/gen_bitfield_ops.py" --cxx ${avoid:+--avoid=$avoid} ${more:+--with=$more} "$1" > "$2"; }
random_cxx
random_runs bitfield_ops "python3 clang++" "1 2 3 4 5 6 7 8 9 10 11 12" "$@"
