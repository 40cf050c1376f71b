#!/bin/sh
# The compiler's directories stand in layers: the core at the bottom, the
# passes (expand, i386, regalloc, optimize, output) above it, the pass driver
# above them and the front ends on top. A file includes headers of its own
# layer and the layers below only; the few calls that go upward are declared
# in the core's hook headers (frontend.h, upcalls.h), never by including a
# header of the layer above. Each rule names a directory and the directories
# whose headers its files must not include.
. "$(dirname "$0")/../common/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# Files that still break a rule, as "FILE HEADER"; empty when the layers hold.
allowed=$(cat <<'LIST'
compiler/core/tree.cc compiler/expand/function.h
compiler/core/emit_rtl.cc compiler/expand/function.h
compiler/core/tree_list.cc compiler/expand/function.h
compiler/core/fold_bitfield.cc compiler/expand/expr.h
compiler/core/backend.h compiler/expand/expmed.h
compiler/core/backend.h compiler/expand/expr.h
compiler/core/backend.h compiler/expand/function.h
compiler/core/backend.h compiler/expand/optabs.h
compiler/core/backend.h compiler/expand/stmt.h
compiler/core/stor_layout.cc compiler/expand/expr.h
compiler/core/stor_layout.cc compiler/expand/function.h
compiler/core/emit_rtl.cc compiler/regalloc/reload.h
compiler/core/backend.h compiler/regalloc/regalloc.h
compiler/core/toplev.cc compiler/optimize/loop.h
compiler/core/insn_chain.cc compiler/optimize/jump.h
compiler/core/backend.h compiler/optimize/jump.h
compiler/core/backend.h compiler/optimize/loop.h
compiler/core/backend.h compiler/optimize/optimize.h
compiler/core/toplev.cc compiler/output/output.h
compiler/core/emit_rtl.cc compiler/output/varasm.h
LIST
)

# check DIR LAYER...: no file under compiler/DIR includes a header of
# compiler/LAYER for any LAYER given.
check() {
  dir=$1; shift
  [ -d "$root/compiler/$dir" ] || return 0
  for layer in "$@"; do
    grep -rHn "^#include \"compiler/$layer/" "$root/compiler/$dir" --include='*.h' --include='*.cc' \
      > "$work/found" || continue
    while IFS= read -r hit; do
      file=${hit%%:*}; file=${file#"$root"/}
      header=$(printf '%s\n' "$hit" | sed 's/.*#include "\([^"]*\)".*/\1/')
      printf '%s\n' "$allowed" | grep -qxF "$file $header" && continue
      fail "$file includes $header of a layer above compiler/$dir"
    done < "$work/found"
  done
}

check core expand regalloc optimize output driver c cxx
for pass in expand i386 regalloc optimize output; do
  check "$pass" driver c cxx
done
check driver c cxx
finish
