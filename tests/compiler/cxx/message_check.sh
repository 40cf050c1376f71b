# The comparison the message tests of tarvek share, read with ". FILE":
# it finds tarvek in $ORV_BIN (the test skips with 77 when
# it is missing), makes a work directory removed at exit, and defines
#   want TEXT           the expected messages of the next check
#   check NAME OPTIONS  compiles the source on stdin with OPTIONS; its
#                       messages must be those of the last want
# and the count of failed checks, $failures. Messages of not-yet-built
# routines ("sorry") and the function headers of messages are left out.
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME OPTIONS: compiles the source on stdin; its messages must be
# those given by the last want.
check() {
  name=$1
  shift
  cat > "$work/in.ii"
  # The assembly goes through standard output, which keeps it after errors
  # (a failed run removes a named output file).
  (cd "$work" && "$T" -quiet "$@" -o - in.ii > out.s 2> all </dev/null)
  grep -v 'sorry, not implemented: ' "$work/all" | grep -v ': In function \|: In method ' > "$work/got"
  if ! cmp -s "$work/want" "$work/got"; then
    echo "FAIL: $name"
    diff "$work/want" "$work/got"
    failures=$((failures + 1))
  fi
}

# want TEXT: the expected messages of the next check.
want() { printf '%s' "$1" > "$work/want"; }
