#!/bin/sh
# No library of the build defines main(): a program is its main.cc and the
# libraries it links, so a main() in a library would take the place of the
# program's own (or of the unit-test and fuzzing drivers') in any link.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer llvm-nm
build=$(cd "$BIN/.." && pwd)
find "$build" -name 'lib*.a' | sort > "$work/libraries"
[ -s "$work/libraries" ] || stop "no library under $build"
while read -r library; do
  llvm-nm --defined-only "$library" 2>/dev/null | grep -q ' [TW] main$' &&
    fail "${library#"$build"/} defines main"
done < "$work/libraries"
finish
