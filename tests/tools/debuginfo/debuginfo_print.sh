# vindle --debugging on small objects whose .stab/.stabstr sections are
# written by hand: fixtures/NAME.s gives NAME.out (standard output) and,
# when present, NAME.err (standard error) and NAME.status (exit status).
# Fixtures named raw_* lay out the 12-byte entries and the strings as plain
# data for llvm-mc; the others use kettrim's stab directives.
V="$(cd "$ORV_BIN" && pwd)/vindle"
K="$(cd "$ORV_BIN" && pwd)/kettrim"
[ -x "$V" ] || { echo "vindle not built"; exit 1; }
FIXTURES="$ORV_SOURCE/tests/tools/debuginfo/fixtures"
. "$ORV_SOURCE/tests/common/lib.sh"
ran=0

for source in "$FIXTURES"/*.s; do
  name=$(basename "$source" .s)
  case $name in
    raw_*)
      command -v llvm-mc >/dev/null 2>&1 || { echo "skip $name: llvm-mc missing"; continue; }
      llvm-mc -triple=i386-unknown-elf -filetype=obj "$source" -o "$work/$name.o" ||
        { fail "llvm-mc on $name.s"; continue; } ;;
    *)
      [ -x "$K" ] || { echo "skip $name: kettrim missing"; continue; }
      "$K" "$source" -o "$work/$name.o" || { fail "kettrim on $name.s"; continue; } ;;
  esac
  ran=$((ran + 1))
  (cd "$work" && "$V" --debugging "$name.o" >"$work/got.out" 2>"$work/got.err")
  status=$?
  want_status=0
  [ -f "$FIXTURES/$name.status" ] && want_status=$(cat "$FIXTURES/$name.status")
  [ "$status" -eq "$want_status" ] || fail "$name: exit status $status, wanted $want_status"
  diff "$FIXTURES/$name.out" "$work/got.out" >"$work/diff" || { fail "$name: output"; cat "$work/diff"; }
  want_err=/dev/null
  [ -f "$FIXTURES/$name.err" ] && want_err="$FIXTURES/$name.err"
  diff "$want_err" "$work/got.err" >"$work/diff" || { fail "$name: standard error"; cat "$work/diff"; }
done

[ "$ran" -gt 0 ] || { echo "SKIP: no assembler for the fixtures"; exit 77; }
finish
