#!/bin/sh
# bromwick's command line: help and version texts, bad options, -D, the
# comment-character options, files that cannot be opened, several inputs,
# -o, -s/-p, -d and the limits on nesting and expansion.
bromwick="$ORV_BIN/bromwick"
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1


# expect NAME STATUS: compares out/err with want_out/want_err (missing = empty).
expect() {
  [ "$rc" = "$2" ] || fail "$1: status $rc, expected $2"
  [ -f want_out ] || : >want_out
  [ -f want_err ] || : >want_err
  cmp -s want_out out || { fail "$1: output"; diff want_out out; }
  cmp -s want_err err || { fail "$1: messages"; diff want_err err; }
  rm -f want_out want_err
}

usage() {
  printf 'Usage: %s \n' "$bromwick"
  printf '  [-a]      [--alternate]         enter alternate macro mode\n'
  printf '  [-c char] [--commentchar char]  change the comment character from !\n'
  printf '  [-d]      [--debug]             print some debugging info\n'
  printf '  [-h]      [--help]              print this message\n'
  printf '  [-M]      [--mri]               enter MRI compatibility mode\n'
  printf '  [-o out]  [--output out]        set the output file\n'
  printf '  [-p]      [--print]             print line numbers\n'
  printf '  [-s]      [--copysource]        copy source through as comments \n'
  printf '  [-u]      [--unreasonable]      allow unreasonable nesting\n'
  printf '  [-v]      [--version]           print the program version\n'
  printf '  [-Dname=value]                  create preprocessor variable called name, with value\n'
  printf '  [-Ipath]                        add to include path list\n'
  printf '  [in-file]\n'
}

{ printf '%s: Orv Assembler Macro Preprocessor\n' "$bromwick"; usage; } >want_out
"$bromwick" --help >out 2>err; rc=$?; expect help 0
{ printf '%s: Orv Assembler Macro Preprocessor\n' "$bromwick"; usage; } >want_out
"$bromwick" --he >out 2>err; rc=$?; expect help-abbreviated 0

"$bromwick" -v >out 2>err; rc=$?
grep -q "^Orv $bromwick version " out || fail "version line: $(cat out)"
[ "$rc" = 0 ] || fail "version status $rc"

"$bromwick" --bogus >out 2>err; rc=$?
[ "$rc" = 1 ] || fail "bad option status $rc"
[ -s out ] && fail "bad option wrote output"
usage >want_err
tail -n 14 err | cmp -s want_err - || fail "bad option: usage text on stderr"
rm -f want_err

# No input file: nothing is read and nothing written.
"$bromwick" >out 2>err; rc=$?; expect no-input 0

# -D: a value, 1 without '=', an expression, a name that cannot be read yet.
printf '\t.long\t\\&A,\\&B,\\&C,\\&D\n\t.END\n' >d.s
printf '\t.long\t3,1,7,0\n' >want_out
printf "can't find primary in expression.\n" >want_err
"$bromwick" -DA=3 -D B --define C=3+4 -DD=foo d.s >out 2>err; rc=$?; expect define 1
printf '\t.long\t9,1,,\n' >want_out
printf 'd.s:1 Can'"'"'t find preprocessor variable C.\nd.s:1 Can'"'"'t find preprocessor variable D.\n' >want_err
"$bromwick" -DA=9 -DB d.s >out 2>err; rc=$?; expect define-warnings-only 0

# The comment character: -M makes it ';', a later -c overrides -M, and -M
# overrides an earlier -c. It shows in the source copied by -s.
printf 'x\n' >c.s
for opts in "-M:;" "-M -c#:#" "-c#: -M:;" "-c%:%" ":!"; do
  flags=${opts%:*}; char=${opts##*:}
  [ "$opts" = "-c#: -M:;" ] && { flags="-c# -M"; char=";"; }
  # shellcheck disable=SC2086
  "$bromwick" -s $flags c.s >out 2>err
  first=$(head -c 1 out)
  [ "$first" = "$char" ] || fail "comment character with '$flags': got '$first', expected '$char'"
done

# -s -p: each copied line starts with the comment character and a field of
# 24 characters holding the line number.
printf '\tnop\n\t.END\n' >s.s
printf '!   1                    \tnop\n\tnop\n!   2                    \t.END\n' >want_out
"$bromwick" -s -p s.s >out 2>err; rc=$?; expect copy-source 0

# Two inputs are processed in order into one output; -o names it.
printf '\tfirst\n' >one.s
printf '\tsecond\n' >two.s
"$bromwick" -o both.s one.s two.s >out 2>err; rc=$?
printf 'one.s:1 END missing from end of file.\ntwo.s:1 END missing from end of file.\n' >want_err
expect two-inputs 0
printf '\tfirst\n\tsecond\n' | cmp -s - both.s || fail "two inputs into -o file"

# END ends its own file only: the next input is read to its end.
printf '\tone\n\t.END\n\tdropped\n' >end1.s
printf '\ttwo\n\tthree\n\t.END\n' >end2.s
printf '\tone\n\ttwo\n\tthree\n' >want_out
"$bromwick" end1.s end2.s >out 2>err; rc=$?; expect end-per-file 0

# Files that cannot be opened.
printf "%s: Can't open input file \`missing.s'.\n" "$bromwick" >want_err
"$bromwick" missing.s >out 2>err; rc=$?; expect missing-input 1
mkdir adir
printf "%s: Can't open input file \`adir'.\n" "$bromwick" >want_err
"$bromwick" adir >out 2>err; rc=$?; expect directory-input 1
printf '\t.INCLUDE\tunquoted.s\n' >unquoted.s
printf "unquoted.s:1 Can't open include file \`'.\n" >want_err
"$bromwick" -Iadir unquoted.s >out 2>err; rc=$?; expect include-needs-string 1
printf "%s: Can't open output file \`nodir/out.s'.\n" "$bromwick" >want_err
"$bromwick" -o nodir/out.s one.s >out 2>err; rc=$?; expect bad-output 1

# An output that cannot be written is an error.
if [ -w /dev/full ]; then
  printf "%s: Can't write output file \`/dev/full': No space left on device.\n" "$bromwick" >want_err
  "$bromwick" -o /dev/full one.s >out 2>err; rc=$?
  grep -v 'END missing' err >err.kept; mv err.kept err
  expect write-error 1
fi

# A run cut short by a fatal error or a missing input leaves no output file.
printf '\tx\n\t.AREPEAT\t2\n' >cut.s
"$bromwick" -o cut_out.s cut.s >out 2>err; rc=$?
[ "$rc" = 1 ] && [ ! -e cut_out.s ] || fail "fatal error left its output"
"$bromwick" -o cut_out.s one.s missing.s >out 2>err; rc=$?
[ "$rc" = 1 ] && [ ! -e cut_out.s ] || fail "missing input left the output"

# -d lists the buffer size classes.
"$bromwick" -d one.s >out 2>err; rc=$?
[ "$(grep -c '^strings size ' err)" = 30 ] || fail "-d: buffer statistics"
grep -q '^strings size        1 : ' err || fail "-d: first class line"

# 99 nested AIF levels work; the 100th is fatal.
i=0; : >nest.s
while [ $i -lt 99 ]; do printf '\t.AIF\t1 EQ 1\n' >>nest.s; i=$((i + 1)); done
printf '\tdeep\n' >>nest.s
i=0; while [ $i -lt 99 ]; do printf '\t.AENDI\n' >>nest.s; i=$((i + 1)); done
printf '\t.END\n' >>nest.s
printf '\tdeep\n' >want_out
"$bromwick" nest.s >out 2>err; rc=$?; expect nest-99 0
{ printf '\t.AIF\t1 EQ 1\n'; cat nest.s; } >nest100.s
printf 'nest100.s:100 AIF nesting unreasonable.\n' >want_err
"$bromwick" nest100.s >out 2>err; rc=$?; expect nest-100 1

# The 1002nd expansion of a run is fatal without -u.
printf '\t.AREPEAT\t1001\n\tx\n\t.AENDR\n\t.END\n' >ok.s
"$bromwick" ok.s >out 2>err; rc=$?
[ "$rc" = 0 ] && [ "$(wc -l <out)" = 1001 ] || fail "1001 expansions"
printf '\t.AREPEAT\t1002\n\tx\n\t.AENDR\n\t.END\n' >many.s
"$bromwick" many.s >out 2>err; rc=$?
[ "$rc" = 1 ] || fail "1002 expansions: status $rc"
grep -q 'Unreasonable expansion (-u turns off check).$' err || fail "1002 expansions: message"
"$bromwick" -u many.s >out 2>err; rc=$?
[ "$rc" = 0 ] && [ "$(wc -l <out)" = 1002 ] || fail "1002 expansions with -u"

# A macro that calls itself before its last line nests too deep.
printf '\t.MACRO\tloop\n\tloop\n\tnop\n\t.ENDM\n\tloop\n' >self.s
"$bromwick" self.s >out 2>err; rc=$?
[ "$rc" = 1 ] || fail "self-calling macro: status $rc"
grep -q 'unreasonable nesting.$' err || fail "self-calling macro: message"

# A file that includes itself reaches the include depth limit.
printf '\t.INCLUDE\t"self_inc.s"\n\tnop\n' >self_inc.s
"$bromwick" self_inc.s >out 2>err; rc=$?
[ "$rc" = 1 ] || fail "include depth: status $rc"
grep -q ' Unreasonable include depth (29).$' err || fail "include depth: $(cat err)"
[ -s out ] && fail "include depth: output written"

# Included on its own last line, the file replaces itself on the stack; the
# include chain still reaches the limit instead of running forever.
printf '\tnop\n\t.INCLUDE\t"tail_inc.s"\n' >tail_inc.s
timeout 10 "$bromwick" tail_inc.s >out 2>err; rc=$?
[ "$rc" = 1 ] || fail "include on the last line: status $rc"
grep -q ' Unreasonable include depth (29).$' err || fail "include on the last line: $(cat err)"

# Unterminated blocks are fatal and name the line of their start.
printf '\tnop\n\t.AREPEAT\t2\n\tx\n' >open.s
"$bromwick" open.s >out 2>err; rc=$?
[ "$rc" = 1 ] || fail "open AREPEAT: status $rc"
grep -q 'AREPEAT without a AENDR at 2.$' err || fail "open AREPEAT: $(cat err)"
printf '\t.AWHILE\t1 EQ 1\n\tx\n' >openw.s
"$bromwick" openw.s >out 2>err; rc=$?
[ "$rc" = 1 ] && grep -q 'AWHILE without a AENDW at 1.$' err || fail "open AWHILE: $(cat err)"

finish
