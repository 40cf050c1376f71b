#!/bin/sh
# The compiler's directories stand in layers: the base at the bottom (the
# core, with the jump toolkit and the flow analysis that the RTL passes
# share, and the i386 target's facts in compiler/target: registers, classes,
# the pattern table and its rows, constraint letters, the -m options and the
# names, which the core reads and which call the core's RTL routines; the
# two are one library), the pass directories above it in the order of the
# list of compiler/layers.cmake, which CMake hands this script, the pass
# driver above them and the front ends on top.
# A file includes headers of its own layer and the layers below only; the
# calls that go upward are declared in the core's hook headers (upcalls.h,
# with the reasons, lowering.h for the i386 lowering, frontend.h for the
# front end), never by including a header of a layer above. The i386
# lowering, in compiler/i386, is the top pass layer, since it works with the
# helpers of every pass. Each rule names a directory and either the
# directories whose headers its files must not include or the only ones
# they may include. (link_layering.sh checks the same order for the
# libraries' symbols.)
#
#   layering.sh PASS...
#
# PASS: the pass directories under compiler/, lowest first.
. "$(dirname "$0")/../common/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# includes DIR: every "file:line:#include "compiler/..."" of the source
# files under compiler/DIR, into $work/found (empty when there are none).
includes() {
  grep -rHn '^#include "compiler/' "$root/compiler/$1" --include='*.h' --include='*.cc' \
    --include='*.y' > "$work/found" || : > "$work/found"
}

# report REASON: fails for each include line on the standard input, naming
# the header and why it may not be included.
report() {
  while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(printf '%s\n' "$hit" | sed 's/.*#include "\([^"]*\)".*/\1/')
    fail "${file#"$root"/} includes $header, $1"
  done
}

# check DIR LAYER...: no source file under compiler/DIR includes a header
# of compiler/LAYER for any LAYER given (the target's facts, in
# compiler/target, stand below every layer).
check() {
  dir=$1; shift
  [ -d "$root/compiler/$dir" ] || { fail "compiler/$dir is missing"; return; }
  includes "$dir"
  for layer in "$@"; do
    grep "#include \"compiler/$layer/" "$work/found" | grep -v '#include "compiler/target/' > "$work/bad"
    report "and compiler/$layer stands above it" < "$work/bad"
  done
}

# check_only DIR ALLOWED...: every compiler header that a source file under
# compiler/DIR includes lies directly in compiler/ALLOWED for some ALLOWED
# given.
check_only() {
  dir=$1; shift
  [ -d "$root/compiler/$dir" ] || { fail "compiler/$dir is missing"; return; }
  includes "$dir"
  pattern=
  for allowed in "$@"; do
    pattern="$pattern${pattern:+\\|}#include \"compiler/$allowed/[^/\"]*\""
  done
  grep -v "$pattern" "$work/found" > "$work/bad"
  report "and compiler/$dir includes only compiler/$(echo "$@" | sed 's| | and compiler/|g')" < "$work/bad"
}

check_only core core target
check_only target core target
# The pass directories, lowest first: each includes no header of the ones
# after it, so no two pass directories include each other. The i386
# lowering stands last; the passes reach its recogniser, generators and
# output routines through the declarations in compiler/core/lowering.h.
[ $# -gt 0 ] || stop "no pass directories given"
pass_order="$*"
above=$pass_order
for pass in $pass_order; do
  above=${above#*"$pass"}
  check "$pass" $above driver c cxx
done
# Every directory of the compiler stands in a layer, so none escapes the
# checks.
for path in "$root"/compiler/*/; do
  dir=$(basename "$path")
  case " core target $pass_order driver c cxx " in
    *" $dir "*) ;;
    *) fail "compiler/$dir stands in no layer: add it to compiler/layers.cmake" ;;
  esac
done
check driver c cxx
# The two front ends stand side by side, never linked into one program: the
# C front end includes nothing of compiler/cxx, and the C++ front end of
# compiler/c only the common code the two share.
check c cxx
includes cxx
grep '#include "compiler/c/' "$work/found" | grep -v '#include "compiler/c/common/' > "$work/bad"
report "and compiler/cxx includes only compiler/c/common of compiler/c" < "$work/bad"
# The C-family common code is linked into both compilers: it calls the front
# end it is linked with only through compiler/c/common/front_end.h and
# compiler/core/frontend.h, never through a header of compiler/c or
# compiler/cxx.
check_only c/common c/common core target expand output
finish
