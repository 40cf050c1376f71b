#!/bin/sh
# Structure programs of gen_bitfields.py over a fixed set of seeds (random
# bit-fields, unnamed and zero-width fields, 8- and 16-bit fields after
# zero-width ones and plain members in ordinary, packed and aligned
# structures and inside packed ones, every field used in arithmetic,
# comparisons, shifts, compound assignments and increments with their
# values, copies, calls and volatiles, and compared with constants inside,
# outside and wider than its range, under masks and with other fields,
# joined by && and ||),
# each compiled by the tool chain and by clang (run_c.sh) and required to
# print the same values. Exit status 77 when python3 or a peer is missing.
#   bitfield_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
generate() { python3 "$here/gen_bitfields.py" "$1" > "$2"; }
random_runs bitfields python3 "1 2 3 4 5 6 7 8" "$@"
