#!/bin/sh
# The messages of built-in calls that cannot be expanded: a register-record
# word out of range or not constant, a frame level that is not a constant,
# va_start in a function with fixed arguments; each at its line, and the
# error exit status.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
here=$(cd "$(dirname "$0")" && pwd)
. "$ORV_SOURCE/tests/common/lib.sh"
cp "$here/dumps/builtin_errors.c" "$work/b.c"
(cd "$work" && "$M" -quiet b.c -o b.s 2> err)
status=$?
cat > "$work/want" <<'WANT'
b.c: In function `f':
b.c:1: argument of `__builtin_args_info' out of range
b.c:1: argument of `__builtin_args_info' must be constant
b.c: In function `g':
b.c:2: invalid arg to `__builtin_return_address'
b.c: In function `h':
b.c:3: `va_start' used in function with fixed args
WANT
same "messages" "$work/want" "$work/err" || finish
[ $status = 33 ] || stop "status $status"
echo "built-in messages: ok"
