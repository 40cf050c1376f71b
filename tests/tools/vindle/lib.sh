# Helpers of vindle's script tests: the program, a work directory, fixture
# objects assembled by the LLVM peer, and checks that count failures.
V="$(cd "$ORV_BIN" && pwd)/vindle"
[ -x "$V" ] || { echo "vindle not built"; exit 1; }
FIXTURES="$ORV_SOURCE/tests/tools/vindle/fixtures"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
TAB=$(printf '\t')

# need_peer TOOL...: skip the whole test when a peer is missing.
need_peer() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool missing"; exit 77; }
  done
}

# assemble NAME: $work/NAME.o from fixtures/NAME.s through llvm-mc.
assemble() {
  llvm-mc -triple=i386-unknown-elf -filetype=obj "$FIXTURES/$1.s" -o "$work/$1.o" ||
    { echo "FAIL: llvm-mc on $1.s"; exit 1; }
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect STATUS OUT ERR ARGS...: runs vindle (in $work) and compares its
# standard output with the file OUT and standard error with the file ERR
# ("-" skips a comparison) and the exit status.
expect() {
  want_status=$1 want_out=$2 want_err=$3
  shift 3
  (cd "$work" && "$V" "$@" </dev/null >"$work/got.out" 2>"$work/got.err")
  status=$?
  if [ "$status" -ne "$want_status" ]; then
    fail "vindle $* exited $status, wanted $want_status"
    cat "$work/got.err"
  fi
  if [ "$want_out" != - ] && ! cmp -s "$want_out" "$work/got.out"; then
    fail "vindle $*: standard output differs"
    diff "$want_out" "$work/got.out" | head -40
  fi
  if [ "$want_err" != - ] && ! cmp -s "$want_err" "$work/got.err"; then
    fail "vindle $*: standard error differs"
    diff "$want_err" "$work/got.err" | head -40
  fi
}

finish() {
  [ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
  exit 0
}
