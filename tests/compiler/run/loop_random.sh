#!/bin/sh
# Loop programs of gen_loop_steps.py over a fixed set of seeds (counters
# stepped several times in the body, exit tests on the counter or on
# addresses made from it), each compiled by the tool chain and by clang
# (run_c.sh) and required to print the same counters and checksums.
# Exit status 77 when python3 or a peer is missing.
#   loop_random.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
generate() { python3 "$here/gen_loop_steps.py" "$1" > "$2"; }
random_runs loop_steps python3 "1 2 3 4 5 6 7 8" "$@"
