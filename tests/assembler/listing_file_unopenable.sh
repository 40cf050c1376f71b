#!/bin/sh
# kettrim -al=FILE where FILE cannot be made: "can't open list file" with
# the reason, the listing on standard output, and status 1: a requested
# output that was not made fails the run (which then keeps no object).
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
printf ' nop\n' > x.s
mkdir od
while IFS='|' read -r listing reason; do
  rm -f x.o
  "$BIN/kettrim" -al="$listing" -o x.o x.s >out 2>err
  status=$?
  [ "$status" = 1 ] || fail "-al=$listing: status $status, wanted 1"
  grep -qF "can't open list file: $listing: $reason" err || { fail "-al=$listing: message:"; cat err; }
  grep -q 'nop' out || fail "-al=$listing: no listing on standard output"
  [ -e x.o ] && fail "-al=$listing: an object was left"
done <<'TABLE'
od|Is a directory
nodir/l.lst|No such file or directory
TABLE
finish
