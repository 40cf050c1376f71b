#!/bin/sh
# The README's examples work as they stand: every indented command block of
# its sections on C, C++ and debugging runs, in order, from the root of a
# checkout (here a directory that links build/bin, tests/runtime and
# examples of this one), and the programs they build print what they should.
. "$ORV_SOURCE/tests/common/lib.sh"

root="$work/checkout"
mkdir -p "$root/build" "$root/tests"
ln -s "$BIN" "$root/build/bin"
ln -s "$ORV_SOURCE/tests/runtime" "$root/tests/runtime"
copy_examples "$root/examples" || stop "copy examples"
# The checkout's .gitignore covers every file the examples write.
have_git=0
if command -v git >/dev/null 2>&1; then
  have_git=1
  cp "$ORV_SOURCE/.gitignore" "$root/.gitignore"
  git init -q "$root" && git -C "$root" status --porcelain --untracked-files=all > "$work/status.before"
fi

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
grep -qF 'hello.o: examples/hello.c' "$root/hello.d" || fail "lunnet -MD did not write the rule of its operand hello.d"

# The table of programs names for each the option that prints its usage
# and the one that prints its version; both work as it says.
awk -F'|' '/^\| program \| what it does \| usage \| version \|/ { t = 1; next }
  t && /^\|---/ { next }
  t && /^\|/ { print $2 "|" $4 "|" $5; next }
  t { exit }' "$ORV_SOURCE/README.md" | tr -d ' `' > "$work/table"
[ "$(wc -l < "$work/table")" -eq 12 ] || fail "the README's table of programs does not give the usage and version of all twelve names"
while IFS='|' read -r prog usage version; do
  case $usage in
    none) ;;
    noarguments)
      "$BIN/$prog" < /dev/null > "$work/usage" 2>&1
      grep -q '^Usage' "$work/usage" || fail "$prog with no arguments prints no usage" ;;
    *)
      "$BIN/$prog" "$usage" < /dev/null > "$work/usage" 2>&1 || fail "$prog $usage exits with an error"
      grep -q 'Usage' "$work/usage" || fail "$prog $usage prints no usage" ;;
  esac
  "$BIN/$prog" "$version" < /dev/null > "$work/version" 2>&1 || fail "$prog $version exits with an error"
  grep -q 'version' "$work/version" || fail "$prog $version prints no version"
done < "$work/table"
# The suite's command uses every processor, as the build does.
grep -q '^    ctest --test-dir build --output-on-failure -j"$(nproc)"$' "$ORV_SOURCE/README.md" ||
  fail "the README's test command does not use the processor count"
for line in 'hello, world' '3 squared is 9' 'hello, C++' 'HELLO, world!' 'size 5 accepted' \
  'caught a problem of code 2' 'caught the int 500'; do
  grep -qF "$line" "$work/all.out" || fail "no \"$line\" in the examples' output"
done
if [ "$have_gdb" -eq 1 ]; then
  grep -q 'square (n=1) at examples/hello.c:' "$work/all.out" ||
    fail "gdb did not stop in square with its argument and line"
  grep -q 'greet__C12loud_greeter (this=0x[0-9a-f]* <world>) at examples/hello.cc:' "$work/all.out" ||
    fail "gdb did not stop in the C++ member function by its mangled name"
  grep -q 'name_ = 0x[0-9a-f]* "world"' "$work/all.out" || fail "gdb did not print *this"
fi
if [ "$have_git" -eq 1 ]; then
  git -C "$root" status --porcelain --untracked-files=all > "$work/status.after"
  same "files of the examples that .gitignore does not cover" "$work/status.before" "$work/status.after"
fi

finish
