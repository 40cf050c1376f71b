#!/bin/sh
# Hostile inputs found by mutation: each must end in time with the message
# given and the status given, never with a crash, an abort or an endless run.
# Table: name | input | expected status | text expected in the messages.
K="$ORV_BIN/kettrim"
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

repeat() { awk -v n="$2" -v s="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }

{ printf '.long '; repeat '(' 10000; printf 1; repeat ')' 10000; printf '\n'; } >deep_parens.s
{ printf '.long '; repeat '(' 1000; printf 1; repeat ')' 1000; printf '\n'; } >nested_1000.s
printf '.rept 300000000\n.long 1, 2\n.endr\n' >rept_huge.s
# Repetitions nested 20 deep (3**20 copies of one byte), and copies that
# grow the section in ways that cannot be foreseen (a conditional), which
# stop once the section is too large.
{ repeat '.rept 3\n' 20; printf ' nop\n'; repeat '.endr\n' 20; } >rept_nested.s
printf '.rept 3000\n.if 1\n.space 1000000\n.endif\n.endr\n' >rept_growing.s
printf '.macro m a\nm \\a\\a\\a\n.endm\nm x\n' >growing_macro.s
{ repeat 'nop\n' 2000; printf '.include "self_include.s"\n'; } >self_include.s
printf '.data\n.fill 1000000000,8,1\n' >fill_8gb.s
printf '.data\n.space 0x7fffffff\n.space 0x7fffffff\n.space 3\n' >space_wraps.s
# Sizes that are no constant (a number less an address) or that no ELF
# size holds (a negative distance known only at the end).
printf '\tret\nf:\n\t.size f,2147483648-f\n' >size_not_constant.s
printf '\t.size g,f-g\nf:\t.space 16\ng:\n' >size_negative.s
# A chain of 200,000 .set symbols, each defined by the next one down, so
# that nothing folds before the end: resolved within a small stack.
awk 'BEGIN { n = 200000; print ".long s" n - 1; for (i = n - 1; i > 0; i--) print ".set s" i ", s" i - 1 " + 1"; print ".set s0, 1" }' >set_chain.s

while IFS='|' read -r name input want_rc want_err; do
  rm -f t.o
  timeout 120 "$K" -o t.o "$input" >out 2>err
  rc=$?
  [ "$rc" = "$want_rc" ] || fail "$name: status $rc, expected $want_rc"
  grep -qF -- "$want_err" err || { fail "$name: no \"$want_err\" in:"; head -5 err; }
done <<'TABLE'
deep_parens|deep_parens.s|1|Fatal error: expression nested too deeply
rept_huge|rept_huge.s|1|Fatal error: section .text would be too large: 2400000000 bytes
rept_nested|rept_nested.s|1|Fatal error: section .text would be too large: 3486784401 bytes
rept_growing|rept_growing.s|1|Fatal error: section .text is too large: 2148000000 bytes
growing_macro|growing_macro.s|1|Can not allocate
self_include|self_include.s|1|Fatal error: includes nested too deeply
fill_8gb|fill_8gb.s|1|Fatal error: section .data is too large: 8000000000 bytes
space_wraps|space_wraps.s|1|Fatal error: section .data is too large: 4294967297 bytes
size_not_constant|size_not_constant.s|1|Error: .size expression too complicated to fix up
size_negative|size_negative.s|1|Error: .size expression for `g' is out of range: -16
TABLE
[ -e t.o ] && fail "an object was left after a fatal error"

# Repetitions nested 30 deep around a line that is an error: a copy that
# only reports errors is not repeated, so the message is printed once, not
# 3**30 times.
{ repeat '.rept 3\n' 30; printf ' .bogus\n'; repeat '.endr\n' 30; } >rept_errors_only.s
timeout 60 "$K" -o t.o rept_errors_only.s 2>&1 >/dev/null | head -c 100000 >err
[ "$(grep -c 'Error: Unknown pseudo-op:  `.bogus'"'"'' err)" = 1 ] ||
  { fail "rept_errors_only: $(wc -l <err) lines of messages"; head -5 err; }
[ -e t.o ] && fail "rept_errors_only: an object was left"

# A last line without a newline is assembled as if it had one, whatever it
# ends with (blanks too), never dropped nor taken for a line too long.
while IFS='|' read -r name text; do
  printf "$text\\n" >last_line.s
  "$K" -o want.o last_line.s 2>err || { fail "$name with its newline: status $?"; head -5 err; }
  printf "$text" >last_line.s
  rm -f t.o
  timeout 60 "$K" -o t.o last_line.s >out 2>err
  rc=$?
  [ "$rc" = 0 ] || { fail "$name: status $rc"; head -5 err; }
  cmp -s want.o t.o || fail "$name: not the object of the line with its newline"
done <<'TABLE'
last_line_blank|nop\040
last_line_tab|nop\t
last_line_blank_after_lines|nop\nnop\040
last_line_label_blank|nop\nx:\040
TABLE

# An output that is a file the run reads in another role (the listing over
# the source, the object or the listing over an included file) is refused,
# and the file keeps its contents.
printf 'nop\nret\n' >listed.s
printf '.include "part.s"\nnop\n' >includer.s
printf 'ret\n' >part.s
while IFS='|' read -r name kept args; do
  cp "$kept" kept.copy
  # shellcheck disable=SC2086
  timeout 60 "$K" $args >out 2>err
  rc=$?
  [ "$rc" = 1 ] || fail "$name: status $rc, expected 1"
  grep -qF "is the same file as the input \`$kept'" err || { fail "$name: no refusal in:"; head -5 err; }
  cmp -s "$kept" kept.copy || fail "$name: $kept was changed"
done <<'TABLE'
listing_over_source|listed.s|-al=listed.s -o t.o listed.s
object_over_include|part.s|-o part.s includer.s
listing_over_include|part.s|-al=part.s -o t.o includer.s
TABLE

# A run that fails, or makes the object but not the listing asked for,
# ends with status 1 and a message, and leaves the files of its outputs'
# names as they were: absent when they were absent, else the files of an
# earlier run byte for byte. Two outputs on one path are refused.
# Table: name | outputs | arguments | text expected in the messages.
mkdir listing_dir
printf '\tnop\n\tnot_an_instruction %%eax\n' >failing.s
outputs_kept "$K" <<'TABLE'
listing_of_failed_run|l.lst t.o|-al=l.lst -o t.o failing.s|failing.s:2: Error: invalid character
listing_unopenable_directory|t.o|-al=listing_dir -o t.o listed.s|can't open list file: listing_dir: Is a directory|nop
listing_unopenable_missing_directory|t.o|-al=nodir/l.lst -o t.o listed.s|can't open list file: nodir/l.lst: No such file or directory|nop
listing_and_object_on_one_name|v.o|-al=v.o -o v.o listed.s|listing file `v.o' is the same file as the output `v.o'
listing_and_object_on_one_path|v.o|-al=./v.o -o v.o listed.s|listing file `./v.o' is the same file as the output `v.o'
TABLE
# Both outputs may go to a device.
"$K" -al=/dev/null -o /dev/null listed.s >out 2>err || { fail "listing and object to /dev/null: status $?"; head -5 err; }

# Sources that cannot be opened twice: a FIFO whose writer gives its text
# once and is gone, as the source with a listing (which reads its sources
# again at the end), included, and found by the include search (which
# opened each candidate to see whether it was there).  Each ends in time,
# with the object of the same text in an ordinary file.
printf 'nop\nret\n' >fed.s
"$K" -o fed.o fed.s || stop "kettrim fed.s"
printf '.include "fifo"\n' >include_fifo.s
mkfifo fifo || stop "mkfifo"
while IFS='|' read -r name args; do
  rm -f t.o
  timeout 30 sh -c 'cat fed.s > fifo' 2>/dev/null &
  writer=$!
  # shellcheck disable=SC2086
  timeout 20 "$K" $args >out 2>err
  rc=$?
  [ "$rc" = 0 ] || { fail "$name: status $rc, expected 0 (124: waiting for ever)"; head -5 err; }
  [ -s err ] && { fail "$name: messages"; head -5 err; }
  cmp -s t.o fed.o || fail "$name: not the object of fed.s"
  kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null
done <<'TABLE'
fifo_source_listed|-al=t.lst -o t.o fifo
fifo_included_listed|-al=t.lst -o t.o include_fifo.s
fifo_included_searched|-I . -o t.o include_fifo.s
fifo_included_searched_listed|-I . -al=t.lst -o t.o include_fifo.s
TABLE

(ulimit -s 2048; timeout 120 "$K" -o t.o set_chain.s) 2>err || { fail "set_chain: status $?"; head -5 err; }
[ "$(od -An -tx1 -j52 -N4 t.o | tr -d ' ')" = "400d0300" ] || fail "set_chain: value $(od -An -tx1 -j52 -N4 t.o)"

"$K" -o t.o nested_1000.s 2>err || { fail "nested_1000: status $?"; cat err; }

# Hexadecimal escapes of any length keep their low 8 bits; the digits before
# them wrap the value without overflowing it.
printf '.text\n.ascii "\\xfffffffff\\x1234567890abcdef41\\X7a"\n' >hex_escape_overflow.s
"$K" -o t.o hex_escape_overflow.s 2>err || { fail "hex_escape_overflow: status $?"; cat err; }
[ "$(od -An -tx1 -j52 -N3 t.o | tr -d ' ')" = "ff417a" ] ||
  fail "hex_escape_overflow: bytes $(od -An -tx1 -j52 -N3 t.o)"
finish
