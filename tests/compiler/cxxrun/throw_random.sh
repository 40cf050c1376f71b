#!/bin/sh
# The programs of ../run/gen_nonlocal_goto.py --throw over a fixed set of
# seeds: loops whose calls, through helpers that may be inlined, throw to a
# handler of the function after the loop, in its body or around it, or
# that call only after a loop with no call, and callers that keep values
# across the call; the handlers destroy a caught class object as they end,
# and the receivers keep register variables. Each is compiled by the tool
# chain with exception handling and run: its output must be the one the
# generator computed.
# With --peer=clang or --peer=morvin some helpers are a C unit built by
# clang -O2 -fno-omit-frame-pointer or by morvin -O2, without exception
# handling, so that the throws pass frames the run-time removes without
# restoring the registers they used.
# Exit status 77 when python3 or a peer is missing.
#   throw_random.sh [--peer=clang|--peer=morvin] [TARVEK OPTIONS...] [SEED...]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../run/random_runs.sh"
if random_peer_unit "$1"; then
  shift
  generate() { python3 "$here/../run/gen_nonlocal_goto.py" --throw --peer "${2%.cc}.peer.c" "$1" "$2" "${2%.cc}.expected"; }
else
  generate() { python3 "$here/../run/gen_nonlocal_goto.py" --throw "$1" "$2" "${2%.cc}.expected"; }
fi
random_cxx
random_runs throw "python3 clang++" "1 2 3 4 5 6 7 8" -fhandle-exceptions "$@"
