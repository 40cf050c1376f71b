#!/bin/sh
# A fixed sample of the parse-error sweep (tools/dev/cxx_error_sweep.py):
# error lines put into the C++ road programs and token mutants of them,
# each compiled by tarvek, must end with a message or compile, never with
# an internal error, status 34, a crash, a hang or a sanitizer report.
# The sample takes the road programs of a fixed list, so that a program
# added to the road changes no run of it. The full sweep takes a seed range
# and every road program.
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 missing"; exit 77; }
[ -x "$ORV_BIN/tarvek" ] && [ -x "$ORV_BIN/lunnet" ] || exit 77
exec python3 "$ORV_SOURCE/tools/dev/cxx_error_sweep.py" --bin "$ORV_BIN" --seeds "${CXX_ERROR_SWEEP_SEEDS:-1:500}" \
  --jobs 4 --timeout 120 --programs "$ORV_SOURCE/tests/compiler/cxx/cxx_error_sweep.programs"
