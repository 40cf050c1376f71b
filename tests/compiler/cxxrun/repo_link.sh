#!/bin/sh
# -frepo across two units linked into one program: the first compilation
# of each unit compiles none of the template instances it uses, so the link
# fails; after main.rpo chooses every instance it lists (as the link step's
# collector would), compiling main.cc again compiles them, the link
# succeeds without duplicates and the program prints what it should.
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
R="$ORV_SOURCE/tests/runtime"
for tool in clang llvm-mc; do
  command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/repo_link.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
rt=${RUN_CXX_RUNTIME:-$work/rt}
[ -n "${RUN_CXX_RUNTIME:-}" ] || sh "$here/build_cxx_runtime.sh" "$rt" || fail "the run-time does not build"

cd "$work" || exit 1
mkdir obj
compile() {
  "$ORV_BIN/lunnet" -lang-c++ -D__cplusplus -I"$R/include" -I"$here/repo" "$here/repo/$1.cc" -o "$1.ii" ||
    fail "lunnet $1"
  COLLECT_KIV_OPTIONS="-c -o obj/$1.o $1.cc" "$ORV_BIN/tarvek" -quiet -frepo "$1.ii" -o "obj/$1.s" || fail "tarvek $1"
  "$ORV_BIN/kettrim" -o "obj/$1.o" "obj/$1.s" || fail "kettrim $1"
}
link() {
  "$ORV_BIN/wexbury" -o prog "$rt/crt0.o" "$rt/cxx_begin.o" obj/main.o obj/other.o "$rt/runtime-own.o" \
    "$rt/cxxrt-own.o" "$rt/cxx_eh-own.o" "$rt/cxx_eh_unwind.o" "$rt/typeinfo-own.o" "$rt/cxx_end.o" 2> link.err
}

compile main
compile other
[ -f obj/main.rpo ] && [ -f obj/other.rpo ] || fail "no repository files"
grep -q '^O twice__Fi$' obj/other.rpo || fail "other.rpo does not list twice<int>: $(cat obj/other.rpo)"
link && fail "linked although no unit compiles twice<int>"
grep -q 'undefined reference to .twice(int)' link.err || fail "the failed link does not name twice<int>: $(cat link.err)"

sed 's/^O /C /' obj/main.rpo > chosen
cp chosen obj/main.rpo
compile main
cmp -s chosen obj/main.rpo || fail "main.rpo changed after its choices were compiled"
link || fail "the link after choosing failed: $(cat link.err)"
out=$(timeout 10 ./prog)
status=$?
[ "$status" = 0 ] || fail "exit status $status"
[ "$out" = "6 10 42" ] || fail "output '$out'"
echo "PASS repo_link"
