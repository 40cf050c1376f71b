#!/bin/sh
# The object-file library stands in layers: file/ at the bottom, formats/
# and archive/ above it, link/ above those, and the target list in targets/
# on top, which names the routines of all of them. A file includes headers
# of its own layer and the layers below, and the public headers at the top
# of objlib/ (objlib.h with reloc_codes.h); a lower layer reaches an upper
# one only through the slots of the target record.
. "$(dirname "$0")/../common/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# check DIR ALLOWED...: every objlib header that a source file under
# objlib/DIR includes is a public header or lies in objlib/ALLOWED for some
# ALLOWED given.
check() {
  dir=$1; shift
  [ -d "$root/objlib/$dir" ] || { fail "objlib/$dir is missing"; return; }
  grep -rHn '^#include "objlib/' "$root/objlib/$dir" --include='*.h' --include='*.cc' \
    > "$work/found" || : > "$work/found"
  pattern='#include "objlib/objlib.h"\|#include "objlib/reloc_codes.h"'
  for allowed in "$@"; do
    pattern="$pattern\\|#include \"objlib/$allowed/"
  done
  grep -v "$pattern" "$work/found" | while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(printf '%s\n' "$hit" | sed 's/.*#include "\([^"]*\)".*/\1/')
    echo "FAIL: ${file#"$root"/} includes $header, and objlib/$dir includes only objlib/$(echo "$@" | sed 's| | and objlib/|g')"
  done > "$work/bad"
  [ -s "$work/bad" ] && { cat "$work/bad"; failures=$((failures + $(wc -l < "$work/bad"))); }
}

check file file
check formats formats file
check archive archive file
check link link formats archive file
check targets targets link formats archive file
# Every subdirectory stands in a layer.
for path in "$root"/objlib/*/; do
  case " file formats archive link targets " in
    *" $(basename "$path") "*) ;;
    *) fail "objlib/$(basename "$path") stands in no layer of tests/objlib/layering.sh" ;;
  esac
done
finish
