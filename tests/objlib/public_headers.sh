#!/bin/sh
# The object-file library's public header is objlib/objlib.h; the linker,
# which drives links, has one more, objlib/link/link.h. Every other header
# under objlib/ (the formats' records, the archive code's and the ELF
# link's) is the library's own. The programs and the other libraries
# include none of those; the library's tests and fuzz targets, which reach
# its internals on purpose, are not checked.
. "$(dirname "$0")/../common/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)

# check DIR PUBLIC...: every objlib header that a source file under DIR
# includes is one of the PUBLIC headers given.
check() {
  dir=$1; shift
  [ -d "$root/$dir" ] || { fail "$dir is missing"; return; }
  grep -rHn '^#include "objlib/' "$root/$dir" --include='*.h' --include='*.cc' \
    --include='*.y' > "$work/found" || : > "$work/found"
  pattern=
  for public in "$@"; do
    pattern="$pattern${pattern:+\\|}#include \"$public\""
  done
  grep -v "$pattern" "$work/found" | while IFS= read -r hit; do
    file=${hit%%:*}
    header=$(printf '%s\n' "$hit" | sed 's/.*#include "\([^"]*\)".*/\1/')
    echo "FAIL: ${file#"$root"/} includes $header, and $dir may include only $(echo "$@" | sed "s/ / and /g")"
  done > "$work/bad"
  [ -s "$work/bad" ] && { cat "$work/bad"; failures=$((failures + $(wc -l < "$work/bad"))); }
}

for path in "$root"/*/; do
  dir=$(basename "$path")
  case $dir in
    objlib | tests | fuzz | build*) ;;
    linker) check "$dir" objlib/objlib.h objlib/link/link.h ;;
    *) check "$dir" objlib/objlib.h ;;
  esac
done
finish
