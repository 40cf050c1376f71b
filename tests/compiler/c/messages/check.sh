# Sourced by the message tests: compiles C text with morvin and compares its
# messages (without the reports of the parts not built yet) and its exit
# status with what the test wants.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME [OPTION...]: compiles $input as file t.c, compares the messages
# with stdin and wants the status in $status (33 unless set).
check() {
  name=$1
  shift
  cat > "$work/want"
  printf '# 1 "t.c"\n%s\n' "$input" > "$work/in.c"
  (cd "$work" && "$M" -quiet "$@" -o out.s in.c 2> err </dev/null)
  got_status=$?
  grep -v ': sorry, not implemented: ' "$work/err" | grep -v '^morvin: sorry' > "$work/got"
  if ! cmp -s "$work/want" "$work/got"; then
    echo "FAIL: $name"
    diff "$work/want" "$work/got"
    failures=$((failures + 1))
  fi
  if [ "$got_status" != "${status:-33}" ]; then
    echo "FAIL: $name: status $got_status"
    failures=$((failures + 1))
  fi
}

finish() {
  [ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
  exit 0
}
