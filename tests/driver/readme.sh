#!/bin/sh
# The README's examples work as they stand: every indented command block of
# its sections on C, C++ and debugging runs, in order, from the root of a
# checkout (here a directory that links build/bin, tests/runtime and
# examples of this one), and the programs they build print what they should.
. "$ORV_SOURCE/tests/tools/common/lib.sh"

root="$work/checkout"
mkdir -p "$root/build" "$root/tests"
ln -s "$BIN" "$root/build/bin"
ln -s "$ORV_SOURCE/tests/runtime" "$root/tests/runtime"
ln -s "$ORV_SOURCE/examples" "$root/examples"

# One file per command block of the three sections, in README order.
awk -v dir="$work" '
  /^## / { section = ($0 ~ /^## (From C to|From C\+\+ to|Debugging)/); inblock = 0; next }
  section && /^    / { if (!inblock) { n++; inblock = 1 } print substr($0, 5) > (dir "/block" n ".sh"); next }
  { inblock = 0 }
' "$ORV_SOURCE/README.md"
blocks=$(ls "$work"/block*.sh 2>/dev/null | wc -l)
[ "$blocks" -ge 4 ] || fail "the README has $blocks command blocks in its examples, wanted 4 or more"

have_gdb=0
command -v gdb >/dev/null 2>&1 && have_gdb=1
i=1
while [ "$i" -le "$blocks" ]; do
  script="$work/block$i.sh"
  if [ "$have_gdb" -eq 0 ] && grep -q '^gdb ' "$script"; then
    echo "note: gdb is missing; the gdb command of block $i is not run"
    sed -i '/^gdb /d' "$script"
  fi
  (cd "$root" && timeout 300 sh -e "$script") >"$work/block$i.out" 2>&1 ||
    { fail "README command block $i failed:"; sed 's/^/  /' "$script"; tail -5 "$work/block$i.out"; }
  i=$((i + 1))
done

cat "$work"/block*.out > "$work/all.out"
for line in 'hello, world' '3 squared is 9' 'hello, C++' 'HELLO, world!'; do
  grep -qF "$line" "$work/all.out" || fail "no \"$line\" in the examples' output"
done
if [ "$have_gdb" -eq 1 ]; then
  grep -q 'square (n=1) at examples/hello.c:' "$work/all.out" ||
    fail "gdb did not stop in square with its argument and line"
fi

finish
