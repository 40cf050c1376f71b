#!/bin/sh
# -aux-info: the prototype listing of every function declared, implicitly
# declared or defined, compared with its golden file; a unit with errors
# leaves no listing.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
here=$(dirname "$0")
. "$ORV_SOURCE/tests/common/lib.sh"

for input in "$here"/*.c; do
  name=$(basename "$input" .c)
  "$M" -quiet -aux-info "$work/$name.aux" -o "$work/$name.s" "$input" 2>/dev/null </dev/null
  same "listing of $name.c" "$here/$name.aux" "$work/$name.aux"
done

printf 'int f (void);\nint g (void) { return x; }\n' > "$work/bad.c"
"$M" -quiet -aux-info "$work/bad.aux" -o "$work/bad.s" "$work/bad.c" 2>/dev/null </dev/null
if [ -e "$work/bad.aux" ]; then
  fail "a unit with errors left its listing"
fi

finish
