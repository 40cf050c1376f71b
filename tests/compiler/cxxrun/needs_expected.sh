#!/bin/sh
# run_cxx.sh on a program that throws and catches but has no FILE.expected
# beside it fails and says that the program needs one: clang++ builds the
# peer without exceptions, so its failure alone would not tell why.
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer clang clang++ ld.lld llvm-mc
cp "$ORV_SOURCE/examples/except.cc" "$work/except.cc"
if sh "$here/run_cxx.sh" "$work/except.cc" -fhandle-exceptions -frtti > "$work/out" 2>&1; then
  fail "run_cxx.sh passed a program that clang++ cannot build, without its expected output"
fi
grep -q 'needs its expected output in except.expected' "$work/out" ||
  { fail "run_cxx.sh did not say that the program needs except.expected"; tail -3 "$work/out"; }
finish
