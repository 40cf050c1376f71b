#!/bin/sh
# The file's initialisation function (_GLOBAL_.I.*) carries no line of the
# user's but those of the objects the user wrote: the type descriptors it
# builds under -frtti, asked for by a throw or a class on some line of a
# function, stay at the end of the file with the function's own code, so a
# breakpoint on that line stops in the function that has it. The N_SLINE
# stabs of the initialiser are read from the assembly at several levels;
# with gdb on the machine, a breakpoint on the throw's line stops in f.
L="$ORV_BIN/lunnet"
T="$ORV_BIN/tarvek"
K="$ORV_BIN/kettrim"
for tool in "$L" "$T" "$K"; do [ -x "$tool" ] || exit 77; done
INC="$ORV_SOURCE/tests/runtime/include"
. "$ORV_SOURCE/tests/common/lib.sh"

cat > "$work/lines.cc" <<'SOURCE'
#include <typeinfo.h>
struct E { int c; E(int x) { c = x; } };
struct Shape { virtual int sides(); };
int Shape::sides() { return 4; }
int f(int k) {
  if (k) throw E(k);
  return 0;
}
struct Counter { int n; Counter(int v) : n(v) {} };
Counter counter(3);
int g(Shape *s) { return typeid(*s) == typeid(Shape); }
int main() { Shape s; try { f(1); } catch (E &e) { return e.c - 1 + g(&s) - 1 + counter.n - 3; } return 1; }
SOURCE
end_line=12
object_line=10
(cd "$work" && "$L" -lang-c++ -D__cplusplus -I"$INC" lines.cc -o lines.ii) || stop "lunnet failed"

for opts in "-O0" "-O" "-O2" "-O2 -fomit-frame-pointer" "-O3 -funroll-loops"; do
  # shellcheck disable=SC2086
  "$T" -quiet -g -fhandle-exceptions -frtti $opts "$work/lines.ii" -o "$work/lines.s" 2> "$work/err" ||
    { fail "$opts: tarvek failed"; head -5 "$work/err"; continue; }
  # The initialiser's function stab and its line records, up to its end.
  awk '/^\.stabs "_GLOBAL_\.I\./ { print "function", $0; inside = 1; next }
       inside && /^\.stabn 68,/ { split($2, f, ","); print "line", f[3] }
       inside && /^\.Lfe/ { exit }' "$work/lines.s" > "$work/records"
  grep -q "^function .*,36,0,$end_line," "$work/records" ||
    { fail "$opts: the initialiser does not start at line $end_line:"; head -1 "$work/records"; }
  bad=$(awk -v e=$end_line -v o=$object_line '$1 == "line" && $2 != e && $2 != o { print $2 }' "$work/records")
  [ -z "$bad" ] || fail "$opts: the initialiser carries user lines $(echo $bad | tr '\n' ' ')"
  grep -qx "line $object_line" "$work/records" ||
    fail "$opts: the construction of the object of line $object_line lost its line"
  "$K" -o "$work/lines.o" "$work/lines.s" 2> "$work/err" || { fail "$opts: kettrim failed"; head -5 "$work/err"; }
done

# With gdb and the run-time's peers on the machine: the breakpoint on the
# throw's line has one location, in f.
if command -v gdb >/dev/null 2>&1 && command -v clang >/dev/null 2>&1 && command -v llvm-mc >/dev/null 2>&1 &&
   [ -x "$ORV_BIN/morvin" ] && [ -x "$ORV_BIN/wexbury" ]; then
  rt="$work/rt"
  if sh "$ORV_SOURCE/tests/compiler/cxxrun/build_cxx_runtime.sh" "$rt" > "$work/rt.log" 2>&1; then
    "$T" -quiet -g -fhandle-exceptions -frtti "$work/lines.ii" -o "$work/lines.s" &&
      "$K" -o "$work/lines.o" "$work/lines.s" &&
      "$ORV_BIN/wexbury" -o "$work/lines" "$rt/crt0.o" "$rt/cxx_begin.o" "$work/lines.o" "$rt/runtime-own.o" \
        "$rt/cxxrt-own.o" "$rt/cxx_eh-own.o" "$rt/cxx_eh_unwind.o" "$rt/typeinfo-own.o" "$rt/gc-own.o" \
        "$rt/cxx_end.o" || fail "the program does not build"
    (cd "$work" && timeout 60 gdb -nx -batch -ex 'break lines.cc:6' -ex run -ex bt ./lines > gdb.out 2>&1)
    grep -q '^Breakpoint 1, f__Fi (k=1) at .*lines.cc:6' "$work/gdb.out" ||
      { fail "gdb does not stop first in f at line 6:"; grep -e '^Breakpoint' -e '^#' "$work/gdb.out" | head -5; }
  else
    echo "the run-time does not build: the gdb check is left out"
  fi
fi
finish
