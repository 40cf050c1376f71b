#!/bin/sh
# Floating-point programs of gen_float_arith.py --steps over a fixed set of
# seeds (chains of single operations over float, double and long double,
# each result stored to a volatile of its type), each compiled by the tool
# chain and by clang (run_c.sh) and required to print the same bit images.
# Exit status 77 when python3 or a peer is missing.
#   float_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
generate() { python3 "$here/gen_float_arith.py" --steps "$1" > "$2"; }
random_runs float_steps python3 "1 2 3 4 5 6 7 8" "$@"
