#!/bin/sh
# The compiler's directories stand in layers: the core at the bottom, the
# passes (expand, i386, regalloc, optimize, output) above it, the pass driver
# above them and the front ends on top. A file includes headers of its own
# layer and the layers below only; the few calls that go upward are declared
# in the core's hook headers (frontend.h, upcalls.h), never by including a
# header of a layer above. The i386 description builds with the passes, but
# the core includes its headers for the target's facts, so those headers
# include nothing above the core. Each rule names a directory (and which of
# its files) and the directories whose headers those files must not include.
. "$(dirname "$0")/../common/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# check DIR LAYER...: no source file under compiler/DIR includes a header
# of compiler/LAYER for any LAYER given; with FILES set (a file-name pattern)
# only the files it names are looked at.
check() {
  dir=$1; shift
  [ -d "$root/compiler/$dir" ] || { fail "compiler/$dir is missing"; return; }
  for layer in "$@"; do
    grep -rHn "^#include \"compiler/$layer/" "$root/compiler/$dir" --include="${FILES:-*.h}" \
      --include="${FILES:-*.cc}" --include="${FILES:-*.y}" > "$work/found" || continue
    while IFS= read -r hit; do
      file=${hit%%:*}
      header=$(printf '%s\n' "$hit" | sed 's/.*#include "\([^"]*\)".*/\1/')
      fail "${file#"$root"/} includes $header, and compiler/$layer stands above it"
    done < "$work/found"
  done
}

check core expand regalloc optimize output driver c cxx
for pass in expand i386 regalloc optimize output; do
  check "$pass" driver c cxx
done
check driver c cxx
FILES='*.h' check i386 expand regalloc optimize output driver c cxx
finish
