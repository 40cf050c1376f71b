#!/bin/sh
# Hostile inputs found by mutation: each must end in time with the message
# given and the status given, never with a crash or an endless run.
# Table: name | command-line words | expected status | text expected in the messages.
bromwick="$ORV_BIN/bromwick"
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

repeat() { awk -v n="$2" -v s="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }

printf ' .RES.L 536870912\n .END\n' >res_big.s
printf ' .RES.W -5\n .END\n' >res_negative.s
{ printf ' .AIF '; repeat '(' 30000; printf 1; repeat ')' 30000; printf ' EQ 1\n .AENDI\n .END\n'; } >deep_parens.s
{ printf ' .AIF '; repeat '(' 1000; printf 1; repeat ')' 1000; printf ' EQ 1\n x\n .AENDI\n .END\n'; } >nested_1000.s
printf ' .INCLUDE "self.s"\n' >self.s
printf '\t.MACRO\tdbl a\n\tdbl\t\\a\\a\n\t.ENDM\n\tdbl\txy\n\t.END\n' >doubling.s
# A macro called 1,000 times over a line of 100 errors: the errors count
# toward the expansion limit, which stops the run after a thousand of them.
{ printf ' .MACRO m\n .AIF '; repeat '(' 100; printf '1 EQ 1\n .AENDI\n .ENDM\n'; repeat ' m\n' 1000; printf ' .END\n'; } >errors_in_expansions.s
mkdir -p other
# A count that wraps in 32 bits is refused; one that fits is honoured, with
# output proportional to it and nothing held in memory.
printf '\t.SDATAB22222222222' >sdatab_wrapped.s
printf ' .SDATAB 1000000000,"ab"\n .END\n' >sdatab_huge.s
printf ' .SDATAB 200000,"ab"\n .END\n' >sdatab_many.s
printf ' .DATA.L 4294967296\n .END\n' >number_too_large.s

while IFS='|' read -r name args want_rc want_err; do
  # shellcheck disable=SC2086
  timeout 60 "$bromwick" $args >out 2>err
  rc=$?
  [ "$rc" = "$want_rc" ] || fail "$name: status $rc, expected $want_rc"
  grep -qF -- "$want_err" err || { fail "$name: no \"$want_err\" in:"; head -5 err; }
done <<'TABLE'
res_big|res_big.s|1|res count out of range (536870912).
res_negative|res_negative.s|1|res count out of range (-5).
deep_parens|deep_parens.s|1|expression nested too deeply.
self_include_with_other_dir|-Iother self.s|1|Unreasonable include depth
doubling_macro_argument|doubling.s|1|Unreasonable expansion size (-u turns off check).
sdatab_wrapped|-M sdatab_wrapped.s|1|number 22222222222 does not fit in 32 bits.
number_too_large|number_too_large.s|1|number 4294967296 does not fit in 32 bits.
errors_in_expansions|errors_in_expansions.s|1|Unreasonable expansion (-u turns off check).
TABLE
"$bromwick" errors_in_expansions.s >out 2>err
[ "$(wc -l <err)" -le 1002 ] || fail "errors_in_expansions: $(wc -l <err) lines of messages"

timeout 60 "$bromwick" -M sdatab_wrapped.s >out 2>err
[ "$(wc -c <out)" -lt 100 ] || fail "sdatab_wrapped: $(wc -c <out) bytes written"
"$bromwick" sdatab_many.s >out 2>err || fail "sdatab_many: status $?"
[ "$(grep -c '^	*\.byte	97,98$' out)" = 200000 ] || fail "sdatab_many: $(wc -l <out) lines"
timeout 60 sh -c "'$bromwick' sdatab_huge.s | head -c 10000000 >out" 2>err
[ "$(wc -c <out)" = 10000000 ] || fail "sdatab_huge: $(wc -c <out) bytes before the pipe closed"

# An output that is a file the input includes is refused before that file
# is read, and the file keeps its contents.
printf ' .INCLUDE "part.s"\n nop\n .END\n' >includer.s
printf ' ret\n' >part.s
cp part.s part.copy
timeout 60 "$bromwick" -o part.s includer.s >out 2>err
rc=$?
[ "$rc" = 1 ] || fail "output_over_include: status $rc, expected 1"
grep -qF "output file \`part.s' is the same file as the input \`part.s'." err ||
  { fail "output_over_include: no refusal in:"; head -5 err; }
cmp -s part.s part.copy || fail "output_over_include: part.s was changed"

# A run with an error or a warning ends with status 1 and leaves the file
# of its output's name as it was: absent when it was absent, else the file
# of an earlier run byte for byte, never the text written before the error.
# Table: name | outputs | arguments | text expected in the messages.
printf ' nop\n .ENDM\n .END\n' >endm_alone.s
printf ' nop\n .INCLUDE "nosuch.s"\n .END\n' >missing_include.s
printf ' nop\n .AENDI\n .END\n' >aendi_alone.s
outputs_kept "$bromwick" <<'TABLE'
output_after_endm_alone|o.s|-o o.s endm_alone.s|.ENDM without a matching .MACRO.
output_after_missing_include|o.s|-o o.s missing_include.s|nosuch.s
output_after_aendi_alone|o.s|-o o.s aendi_alone.s|AENDI without AIF.
TABLE
rm -f o.s

"$bromwick" nested_1000.s >out 2>err || { fail "nested_1000: status $?"; cat err; }
grep -q x out || fail "nested_1000: output"
finish
