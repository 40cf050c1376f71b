# Sourced by the message tests: compiles C text with morvin and compares its
# messages (without the reports of the parts not built yet) and its exit
# status with what the test wants.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"

# check NAME [OPTION...]: compiles $input as file $check_file (t.c unless the
# test names another), compares the messages with stdin and wants the status
# in $status when it is set.
check() {
  name=$1
  shift
  cat > "$work/want"
  printf '# 1 "%s"\n%s\n' "${check_file:-t.c}" "$input" > "$work/in.c"
  (cd "$work" && "$M" -quiet "$@" -o out.s in.c 2> err </dev/null)
  got_status=$?
  grep -v ': sorry, not implemented: ' "$work/err" | grep -v '^morvin: sorry' > "$work/got"
  same "$name" "$work/want" "$work/got"
  # Without a wanted status: 33 when an error or a not-yet-built part was
  # reported, else 0.
  want_status=${status:-}
  if [ -z "$want_status" ]; then
    want_status=0
    if grep -q 'sorry, not implemented' "$work/err" || grep -v ': warning: ' "$work/got" |
        grep -v 'In function\|At top level' | grep -q .; then
      want_status=33
    fi
  fi
  if [ "$got_status" != "$want_status" ]; then
    fail "$name: status $got_status"
  fi
}
