#!/bin/sh
# lunnet never writes its dependency rule or its output over an input: a
# -MD or -MMD file (or the -o file) that is the main input, an included
# header, the output or the -pcp file is refused with a message and status 33, and the
# file keeps its contents. -MD FILE still writes FILE otherwise.
. "$ORV_SOURCE/tests/common/lib.sh"

# refused MESSAGE PROTECTED ARGS...: lunnet ARGS (in $work, standard input
# from /dev/null) exits 33 with MESSAGE and leaves PROTECTED unchanged.
refused() {
  message=$1 protected=$2
  shift 2
  cp "$work/$protected" "$work/before"
  (cd "$work" && "$BIN/lunnet" "$@" </dev/null >/dev/null 2>"$work/got.err")
  status=$?
  [ "$status" -eq 33 ] || fail "lunnet $* exited $status, wanted 33"
  grep -q "$message" "$work/got.err" || { fail "lunnet $*: no message \"$message\""; cat "$work/got.err"; }
  cmp -s "$work/before" "$work/$protected" || fail "lunnet $* wrote over $protected"
}

printf '#include "foo.h"\nint x = FOO;\n' > "$work/foo.c"
printf '#define FOO 1\n' > "$work/foo.h"
printf 'int y;\n' > "$work/bar.c"

# The habit of another tool chain: -MD takes foo.c as its file name, and
# the input is standard input.
refused "dependency file \`foo.c' is a source file" foo.c -MD foo.c -o foo.i
refused "dependency file \`foo.c' is a source file" foo.c -MMD foo.c -o foo.i
[ -e "$work/foo.i" ] && fail "a refused run left foo.i"
# The same file as the main input or an included header, by any name.
ln -s foo.h "$work/header.d"
ln "$work/foo.c" "$work/source.d"
refused "dependency file \`source.d' is the same file as the input \`foo.c'" foo.c \
  -MD source.d foo.c -o foo.i
refused "dependency file \`header.d' is the same file as the input \`foo.h'" foo.h \
  -MD header.d foo.c -o foo.i
refused "dependency file \`out.i' is the output file \`out.i'" bar.c -MD out.i bar.c -o out.i
[ -e "$work/out.i" ] && fail "a refused run left out.i"
# Nor on the -pcp file's path: one of the two would be lost.
refused "dependency file \`./pre.d' is the output file \`pre.d'" bar.c -pcp pre.d -MD ./pre.d bar.c -o out.i
[ -e "$work/pre.d" ] && fail "a refused run left pre.d"
# The output file over the main input or a header it includes.
refused "output file \`source.d' is the same file as the input \`foo.c'" foo.c foo.c -o source.d
refused "output file \`foo.h' is the same file as the input \`foo.h'" foo.h foo.c -o foo.h
refused "output file \`foo.h' is the same file as the input \`foo.h'" foo.h foo.c foo.h
# Standard input is an input too.
(cd "$work" && "$BIN/lunnet" -MD bar.d -o bar.c <"$work/bar.c" >/dev/null 2>"$work/got.err")
[ $? -eq 33 ] || fail "lunnet -o bar.c <bar.c was not refused"
grep -q 'y;' "$work/bar.c" || fail "lunnet -o bar.c <bar.c wrote over bar.c"

# -MD FILE as specified: the text goes to -o, the rule to FILE.
(cd "$work" && "$BIN/lunnet" -MD foo.d foo.c -o foo.i </dev/null 2>"$work/got.err") ||
  fail "lunnet -MD foo.d foo.c -o foo.i failed: $(cat "$work/got.err")"
[ "$(cat "$work/foo.d")" = "foo.o: foo.c foo.h" ] || fail "foo.d holds $(cat "$work/foo.d")"
grep -q '^int x = 1 ;$' "$work/foo.i" || fail "foo.i lacks the text"
# An output that held something else before loses it.
printf 'a longer text of an earlier run that must not survive\n%.0s' 1 2 3 > "$work/foo.i"
(cd "$work" && "$BIN/lunnet" -P foo.c -o foo.i </dev/null 2>/dev/null) || fail "lunnet -P foo.c -o foo.i failed"
grep -q 'earlier' "$work/foo.i" && fail "foo.i kept the text of an earlier run"

finish
