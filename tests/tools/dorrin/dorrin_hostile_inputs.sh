#!/bin/sh
# Hostile inputs found by mutation: each ends with the message given and
# status 1, leaving no output file, never with a crash or a wrapped number.
# Table: name | words of the file (32-bit, little-endian) | dorrin options | text expected.
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

# words N...: the numbers as little-endian 32-bit words.
words() {
  LC_ALL=C awk -v list="$*" 'BEGIN { n = split(list, w, " ");
    for (k = 1; k <= n; k++) { v = w[k] + 0; for (i = 0; i < 4; i++) { printf "%c", v % 256; v = int(v / 256) } } }'
}

while IFS='|' read -r name header options want_err; do
  # shellcheck disable=SC2086
  words $header 0 0 0 0 0 0 0 0 >"$name.in"
  rm -f out
  # shellcheck disable=SC2086
  timeout 60 "$BIN/dorrin" $options -o out "$name.in" >stdout 2>err
  rc=$?
  [ "$rc" = 1 ] || { fail "$name: status $rc"; head -5 err; }
  grep -qF -- "$want_err" err || { fail "$name: no \"$want_err\" in:"; head -5 err; }
  [ -e out ] && fail "$name: output left behind"
done <<TABLE
aout_text_and_data_past_2gb|$((0x00640107)) $((0x7fffff00)) $((0x7fffff00)) 0 0 0 0 0|-I a.out-dov --strip-unneeded|out: File too big
aout_sizes_past_4gb|$((0x00640107)) $((0x7f8d8ba7)) $((0xc939afd1)) 0 1 100 0 0|-I a.out-dov --strip-unneeded|out: File too big
aout_text_and_data_past_the_end|$((0x00640107)) 256 16 0 0 0 0 0|-I a.out-dov|aout_text_and_data_past_the_end.in: File truncated
TABLE

# A file that ends inside its sections is reported once, not once for each
# section that cannot be read.
words $((0x00640107)) 256 16 0 0 0 0 0 > short.in
cp short.in short.keep
"$BIN/dorrin" short.in 2>err
[ $? = 1 ] || fail "short a.out: status"
[ "$(grep -c 'short.in: File truncated' err)" = 1 ] || { fail "short a.out: not reported once"; cat err; }
cmp -s short.in short.keep || fail "short a.out: the input was changed"
finish
