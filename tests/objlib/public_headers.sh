#!/bin/sh
# The object-file library's public header is objlib/objlib.h; the linker,
# which drives links, has one more, objlib/link/link.h. Every other header
# under objlib/ (the formats' records, the archive code's and the ELF
# link's) is the library's own. The programs and the other libraries
# include none of those; the library's tests and fuzz targets, which reach
# its internals on purpose, are not checked. And objlib.h is the programs'
# door only: every routine it declares is named by a program or another
# library outside objlib/ (or by the linker's header, link.h); the
# routines only the library calls are declared in the internal header of
# the subdirectory that defines them (file/internal.h, formats/formats.h,
# formats/elf.h, archive/archive.h, link/internal.h).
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

outside=
for path in "$root"/*/; do
  dir=$(basename "$path")
  case $dir in
    objlib | tests | fuzz | build*) ;;
    linker) check "$dir" objlib/objlib.h objlib/link/link.h; outside="$outside $path" ;;
    *) check "$dir" objlib/objlib.h; outside="$outside $path" ;;
  esac
done

# The names that the sources outside objlib/ and the linker's header use,
# outside comments and strings: a routine a comment mentions is not called.
# shellcheck disable=SC2086
find $outside "$root/objlib/link/link.h" -type f \( -name '*.h' -o -name '*.cc' -o -name '*.y' \
  -o -name '*.def' \) -print0 | xargs -0 python3 "$root/tools/dev/cxx_scan.py" words |
  sort -u > "$work/used" || stop "cxx_scan.py failed on the programs' sources"
python3 "$root/tests/common/declared_names.py" --functions "$root/objlib/objlib.h" |
  sed 's/^objlib:://' | sort -u > "$work/declared" || stop "declared_names.py failed on objlib.h"
[ -s "$work/declared" ] || stop "objlib.h declares no routine"
comm -23 "$work/declared" "$work/used" | while IFS= read -r name; do
  echo "FAIL: objlib/objlib.h declares $name, which no program outside objlib names: declare it in the internal header of the subdirectory that defines it"
done > "$work/unused"
[ -s "$work/unused" ] && { cat "$work/unused"; failures=$((failures + $(wc -l < "$work/unused"))); }
finish
