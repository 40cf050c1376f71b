#!/bin/sh
# The README's examples work as they stand: every indented command block of
# its sections on C, C++ and debugging runs, in order, from the root of a
# checkout (here a directory that links build/bin, tests/runtime and
# examples of this one), and the programs they build print what they should;
# the layout differences listed for mixing with clang are true.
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
# The layout differences that the section on mixing with clang lists are
# there and true: each example's data as morvin (with kettrim) and clang
# -m32 lay it out, in hexadecimal bytes.
if command -v clang >/dev/null 2>&1 && command -v llvm-readelf >/dev/null 2>&1; then
  awk '/^## Mixing objects with clang/ { s = 1; next } /^## / { s = 0 } s' "$ORV_SOURCE/README.md" |
    tr '\n' ' ' | tr -s ' ' > "$work/mixing"
  data_bytes() { llvm-readelf -x .data "$1" | tail -n +2 | cut -c12-46 | tr -d ' \n'; }
  # text in the README % C declarations % morvin's bytes % clang's bytes
  while IFS='%' read -r text decl want_ours want_clang; do
    grep -qF "$text" "$work/mixing" || fail "the README does not list: $text"
    printf '%s\n' "$decl" > "$work/layout.c"
    "$BIN/morvin" -quiet "$work/layout.c" -o "$work/layout.s" && "$BIN/kettrim" -o "$work/ours.o" "$work/layout.s" &&
      clang -m32 -c "$work/layout.c" -o "$work/clang.o" || { fail "layout: $decl does not compile"; continue; }
    [ "$(data_bytes "$work/ours.o")" = "$want_ours" ] || fail "layout of $decl: $(data_bytes "$work/ours.o")"
    [ "$(data_bytes "$work/clang.o")" = "$want_clang" ] || fail "clang's layout of $decl: $(data_bytes "$work/clang.o")"
  done <<'TABLE'
`struct { unsigned char a : 3; unsigned b : 32; }` places `b` differently%struct T { unsigned char a : 3; unsigned b : 32; }; struct T v = { 0, 0xffffffff };%f8ffffff07000000%00000000ffffffff
`struct { char c; int b : 4; } __attribute__((packed))` is 4 bytes, aligned 4; clang's is 2 bytes, aligned 1%struct T { char c; int b : 4; } __attribute__((packed)); int v[2] = { sizeof(struct T), __alignof__(struct T) };%0400000004000000%0200000001000000
`struct { int a : 30; long long f : 16; }` puts `f` at bit 32 (clang: bit 30)%struct T { int a : 30; long long f : 16; }; struct T v = { 0, -1 };%00000000ffff0000%000000c0ff3f0000
`struct { unsigned a : 26; char c; int d : 9; char e : 2; long long f : 16; unsigned g : 24; }` is 16 bytes (clang: 12)%struct T { unsigned a : 26; char c; int d : 9; char e : 2; long long f : 16; unsigned g : 24; }; int v = sizeof(struct T);%10000000%0c000000
TABLE
fi
if [ "$have_git" -eq 1 ]; then
  git -C "$root" status --porcelain --untracked-files=all > "$work/status.after"
  same "files of the examples that .gitignore does not cover" "$work/status.before" "$work/status.after"
fi

finish
