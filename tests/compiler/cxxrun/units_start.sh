# Sourced by the tests that compile several C++ units and link them with
# the run-time: finds the tree and the programs (ORV_SOURCE, ORV_BIN, here,
# R), loads the test library, checks the peers (clang, llvm-mc and those
# the caller names in extra_peers) and builds the run-time into $rt, unless
# RUN_CXX_RUNTIME names one already built.
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
R="$ORV_SOURCE/tests/runtime"
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer clang llvm-mc ${extra_peers:-}
rt=${RUN_CXX_RUNTIME:-$work/rt}
[ -n "${RUN_CXX_RUNTIME:-}" ] || sh "$here/build_cxx_runtime.sh" "$rt" || stop "the run-time does not build"
