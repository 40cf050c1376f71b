# vindle --debugging on small objects whose .stab/.stabstr sections are
# written by hand: fixtures/NAME.s gives NAME.out (standard output) and,
# when present, NAME.err (standard error) and NAME.status (exit status).
# Fixtures named raw_* lay out the 12-byte entries and the strings as plain
# data, the others use kettrim's stab directives; kettrim assembles them
# all, and the raw ones' stab sections and relocations must be what llvm-mc
# makes of the same source.
V="$(cd "$ORV_BIN" && pwd)/vindle"
K="$(cd "$ORV_BIN" && pwd)/kettrim"
[ -x "$V" ] || { echo "vindle not built"; exit 1; }
[ -x "$K" ] || { echo "kettrim not built"; exit 1; }
FIXTURES="$ORV_SOURCE/tests/tools/debuginfo/fixtures"
. "$ORV_SOURCE/tests/common/lib.sh"

stab_parts() {
  llvm-readelf -x .stab -x .stabstr -r "$1" 2>/dev/null | grep -v -e '^File' -e '^$'
}

for source in "$FIXTURES"/*.s; do
  name=$(basename "$source" .s)
  "$K" "$source" -o "$work/$name.o" || { fail "kettrim on $name.s"; continue; }
  case $name in
    raw_*)
      if command -v llvm-mc >/dev/null 2>&1 && command -v llvm-readelf >/dev/null 2>&1; then
        llvm-mc -triple=i386-unknown-elf -filetype=obj "$source" -o "$work/peer.o" ||
          { fail "llvm-mc on $name.s"; continue; }
        stab_parts "$work/$name.o" >"$work/ours"
        stab_parts "$work/peer.o" >"$work/peer"
        diff "$work/peer" "$work/ours" >"$work/diff" || { fail "$name: stab sections differ from llvm-mc's"; cat "$work/diff"; }
      fi ;;
  esac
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

finish
