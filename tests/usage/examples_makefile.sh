#!/bin/sh
# examples/Makefile builds and runs its programs with the tool chain alone
# (the host's compiler, assembler and linker commands fail loudly here),
# a second make has nothing to do, and touching any header of the examples
# makes them out of date again.
. "$ORV_SOURCE/tests/common/lib.sh"
command -v make >/dev/null 2>&1 || { echo "SKIP: make missing"; exit 77; }

# The examples as the checkout has them, whatever a user has made there.
copy_examples "$work/examples" || stop "copy examples"
ls "$work/examples" | sort > "$work/before"
mkdir "$work/host"
for tool in cc c89 c99 cpp as ld; do
  printf '#!/bin/sh\necho "the host %s was run: $*" >&2\nexit 1\n' "$tool" > "$work/host/$tool"
  chmod +x "$work/host/$tool"
done
run_make() {
  (cd "$work/examples" && env -u MAKEFLAGS -u MFLAGS PATH="$work/host:$PATH" \
    make BIN="$BIN" RUNTIME="$ORV_SOURCE/tests/runtime" "$@")
}

run_make > "$work/make.out" 2>&1 || { fail "make"; tail -20 "$work/make.out"; }
grep -q 'the host .* was run' "$work/make.out" && fail "make ran a host tool"
[ "$(cat "$work/examples/hello.out" 2>/dev/null)" = "$(printf 'hello, world\n1 squared is 1\n2 squared is 4\n3 squared is 9')" ] ||
  fail "hello's output"
grep -qx 'a 3 by 4 rectangle: area 12, perimeter 14' "$work/examples/shapes.out" || fail "shapes' output"
grep -q 'hello, world' "$work/make.out" || fail "make does not show hello's output"
run_make -q || fail "make -q after make: not up to date"

for header in "$work"/examples/*.h; do
  sleep 1
  touch "$header"
  run_make -q && fail "make -q after touching $(basename "$header"): up to date"
  run_make > "$work/make.out" 2>&1 || { fail "make after touching $(basename "$header")"; tail -5 "$work/make.out"; }
  run_make -q || fail "make -q after rebuilding for $(basename "$header")"
done

run_make clean > /dev/null 2>&1 || fail "make clean"
ls "$work/examples" | sort > "$work/after"
same "make clean leaves the examples as they came" "$work/before" "$work/after"
finish
