#!/bin/sh
# Programs of gen_nonlocal_goto.py over a fixed set of seeds (loops whose
# calls, through helpers that may be inlined, leave by a nested function's
# goto to a label after the loop, in its body or before it, and callers
# that keep values across the call), each compiled by the tool chain and
# run: its output must be the one the generator computed (clang has no
# nested functions). NONLOCAL_GOTO_MIDDLE=1 adds a nested function with a
# variable-size array between each loop and its helpers (the generator's
# --middle). With --peer=clang or --peer=morvin some helpers are a C unit
# built by clang -O2 -fno-omit-frame-pointer or by morvin -O2, whose frames
# the goto removes without restoring the registers they used.
# Exit status 77 when python3 or a peer is missing.
#   nonlocal_random.sh [--peer=clang|--peer=morvin] [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
middle=
[ "${NONLOCAL_GOTO_MIDDLE-}" = 1 ] && middle=--middle
if random_peer_unit "$1"; then
  shift
  generate() { python3 "$here/gen_nonlocal_goto.py" $middle --peer "${2%.c}.peer.c" "$1" "$2" "${2%.c}.expected"; }
else
  generate() { python3 "$here/gen_nonlocal_goto.py" $middle "$1" "$2" "${2%.c}.expected"; }
fi
random_runs nonlocal_goto python3 "1 2 3 4 5 6 7 8" "$@"
