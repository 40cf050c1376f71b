#!/bin/sh
# The compiler's directories stand in layers: the core at the bottom, the
# passes (expand, i386, regalloc, optimize, output) above it, the pass driver
# above them and the front ends on top. A file includes headers of its own
# layer and the layers below only; the few calls that go upward are declared
# in the core's hook headers (frontend.h, upcalls.h), never by including a
# header of a layer above. Each rule names a directory and the directories
# whose headers its files must not include.
. "$(dirname "$0")/../common/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# check DIR LAYER...: no file under compiler/DIR includes a header of
# compiler/LAYER for any LAYER given.
check() {
  dir=$1; shift
  [ -d "$root/compiler/$dir" ] || { fail "compiler/$dir is missing"; return; }
  for layer in "$@"; do
    grep -rHn "^#include \"compiler/$layer/" "$root/compiler/$dir" \
      --include='*.h' --include='*.cc' --include='*.y' > "$work/found" || continue
    while IFS= read -r hit; do
      file=${hit%%:*}
      header=$(printf '%s\n' "$hit" | sed 's/.*#include "\([^"]*\)".*/\1/')
      fail "${file#"$root"/} includes $header of a layer above compiler/$dir"
    done < "$work/found"
  done
}

check core expand regalloc optimize output driver c cxx
for pass in expand i386 regalloc optimize output; do
  check "$pass" driver c cxx
done
check driver c cxx
finish
