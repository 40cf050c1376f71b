#!/bin/sh
# wexbury -Map FILE on a link that fails: neither the output nor the map
# is left where there was none, and earlier ones stay byte for byte.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
mkdir dd
printf 'an earlier file\n' > earlier
for input in dd nosuch.o; do
  for before in absent earlier; do
    rm -f m.map out
    [ "$before" = earlier ] && cp earlier m.map && cp earlier out
    "$BIN/wexbury" -Map m.map -o out $input >/dev/null 2>err
    status=$?
    [ "$status" = 1 ] || { fail "$input ($before): status $status, wanted 1"; cat err; }
    [ -s err ] || fail "$input ($before): no message"
    for f in m.map out; do
      if [ "$before" = absent ]; then
        [ -e $f ] && fail "$input: $f left behind"
      else
        cmp -s $f earlier || fail "$input: the earlier $f was not kept"
      fi
    done
  done
done
rm -f m.map out
[ "$(ls)" = "$(printf 'dd\nearlier\nerr')" ] || fail "left: $(ls | tr '\n' ' ')"
finish
