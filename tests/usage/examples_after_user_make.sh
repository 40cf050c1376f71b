#!/bin/sh
# The suite passes after the README's own example: in a checkout whose
# examples/ a user has built with make (and not cleaned), the test of
# examples/Makefile still passes, comparing what it makes and cleans with
# the files of the checkout rather than with the user's products.
. "$ORV_SOURCE/tests/common/lib.sh"
command -v make >/dev/null 2>&1 || { echo "SKIP: make missing"; exit 77; }
command -v git >/dev/null 2>&1 || { echo "SKIP: git missing"; exit 77; }

root="$work/checkout"
mkdir -p "$root"
copy_examples "$root/examples" || stop "copy examples"
ln -s "$ORV_SOURCE/tests" "$root/tests"
git init -q "$root" && git -C "$root" add examples || stop "git"
(cd "$root/examples" && env -u MAKEFLAGS -u MFLAGS make BIN="$BIN" RUNTIME="$ORV_SOURCE/tests/runtime") \
  > "$work/user.out" 2>&1 || { fail "the user's make"; tail -5 "$work/user.out"; }
[ -f "$root/examples/hello.out" ] || fail "the user's make made no hello.out"
ORV_SOURCE="$root" sh "$ORV_SOURCE/tests/usage/examples_makefile.sh" > "$work/test.out" 2>&1 ||
  { fail "examples_makefile after the user's make"; tail -10 "$work/test.out"; }
finish
