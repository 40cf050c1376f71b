#!/bin/sh
# -frepo across two units linked into one program: the first compilation
# of each unit compiles none of the template instances it uses, so the link
# fails; after main.rpo chooses every instance it lists (as the link step's
# collector would), compiling main.cc again compiles them, the link
# succeeds without duplicates and the program prints what it should.
. "$(dirname "$0")/units_start.sh"

cd "$work" || exit 1
mkdir obj
compile() {
  "$ORV_BIN/lunnet" -lang-c++ -D__cplusplus -I"$R/include" -I"$here/repo" "$here/repo/$1.cc" -o "$1.ii" ||
    stop "lunnet $1"
  COLLECT_KIV_OPTIONS="-c -o obj/$1.o $1.cc" "$ORV_BIN/tarvek" -quiet -frepo "$1.ii" -o "obj/$1.s" || stop "tarvek $1"
  "$ORV_BIN/kettrim" -o "obj/$1.o" "obj/$1.s" || stop "kettrim $1"
}
link() {
  "$ORV_BIN/wexbury" -o prog "$rt/crt0.o" "$rt/cxx_begin.o" obj/main.o obj/other.o "$rt/runtime-own.o" \
    "$rt/cxxrt-own.o" "$rt/cxx_eh-own.o" "$rt/cxx_eh_unwind.o" "$rt/typeinfo-own.o" "$rt/cxx_end.o" 2> link.err
}

compile main
compile other
[ -f obj/main.rpo ] && [ -f obj/other.rpo ] || stop "no repository files"
grep -q '^O twice__Fi$' obj/other.rpo || stop "other.rpo does not list twice<int>: $(cat obj/other.rpo)"
link && stop "linked although no unit compiles twice<int>"
grep -q 'undefined reference to .twice(int)' link.err || stop "the failed link does not name twice<int>: $(cat link.err)"

sed 's/^O /C /' obj/main.rpo > chosen
cp chosen obj/main.rpo
compile main
cmp -s chosen obj/main.rpo || stop "main.rpo changed after its choices were compiled"
link || stop "the link after choosing failed: $(cat link.err)"
out=$(timeout 10 ./prog)
status=$?
[ "$status" = 0 ] || stop "exit status $status"
[ "$out" = "6 10 42" ] || stop "output '$out'"
echo "PASS repo_link"
