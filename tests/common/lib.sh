# Helpers of the script tests: a work directory, fixtures assembled by the
# LLVM peer, and checks that count failures. A caller of expect sets PROG to
# the program under test, and a caller of assemble FIXTURES to its fixture
# directory.
BIN="$(cd "$ORV_BIN" && pwd)"
work=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
TAB=$(printf '\t')

# need_peer TOOL...: skip the whole test when a peer is missing.
need_peer() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool missing"; exit 77; }
  done
}

# need_other_user: the test runs programs as another user (65534, nobody),
# which only root may do; any other user skips it, saying why. Sets
# as_user to the command prefix and opens the work directory to that user.
need_other_user() {
  [ "$(id -u)" = 0 ] || { echo "SKIP: not run as root: only root may run the programs as another user"; exit 77; }
  command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv missing"; exit 77; }
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 755 "$work"
}

# assemble FIXTURE[.s] [NAME.o]: assembles $FIXTURES/FIXTURE.s into $work,
# as NAME.o or else under the fixture's own name.
assemble() {
  source_name=${1%.s}.s
  llvm-mc -triple=i386-unknown-elf -filetype=obj "$FIXTURES/$source_name" \
    -o "$work/${2:-${1%.s}.o}" || stop "llvm-mc on $source_name"
}

# copy_examples DEST: copies the examples of the source tree to DEST as
# they are in the checkout, without what a user's make in examples/ has
# made there: the files git tracks, or, outside a git checkout, what is
# left once the copy's own make clean has run.
copy_examples() {
  if git -C "$ORV_SOURCE/examples" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mkdir -p "$1" && copy_to=$(cd "$1" && pwd) &&
      (cd "$ORV_SOURCE/examples" && git ls-files -z . | xargs -0 cp --parents -t "$copy_to")
  else
    cp -R "$ORV_SOURCE/examples" "$1" &&
      (cd "$1" && env -u MAKEFLAGS -u MFLAGS make -s clean >/dev/null 2>&1)
  fi
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# stop WHAT: counts a failure and ends the test at once, for a step that
# the later ones need.
stop() {
  fail "$@"
  finish
}

# must WHAT COMMAND...: runs COMMAND and counts a failure named WHAT when it
# fails.
must() {
  must_what=$1
  shift
  "$@" || fail "$must_what"
}

# same WHAT WANT GOT: counts a failure, and shows the difference, when the
# file GOT is not the file WANT.
same() {
  cmp -s "$2" "$3" && return 0
  fail "$1"
  diff "$2" "$3"
  return 1
}

# expect STATUS OUT ERR ARGS...: runs $PROG (in $work) and compares its
# standard output with the file OUT and standard error with the file ERR
# ("-" skips a comparison) and the exit status.
expect() {
  want_status=$1 want_out=$2 want_err=$3
  shift 3
  (cd "$work" && "$PROG" "$@" </dev/null >"$work/got.out" 2>"$work/got.err")
  status=$?
  if [ "$status" -ne "$want_status" ]; then
    fail "$PROG $* exited $status, wanted $want_status"
    head -20 "$work/got.err"
  fi
  if [ "$want_out" != - ] && ! cmp -s "$want_out" "$work/got.out"; then
    fail "$PROG $*: standard output differs"
    diff "$want_out" "$work/got.out" | head -40
  fi
  if [ "$want_err" != - ] && ! cmp -s "$want_err" "$work/got.err"; then
    fail "$PROG $*: standard error differs"
    diff "$want_err" "$work/got.err" | head -40
  fi
}

# in_order FILE LINE...: the lines stand in FILE in this order, each after
# the one before (others may come between); else names the first missing.
in_order() {
  f=$1; shift
  : > "$work/in_order.want"
  for w in "$@"; do printf '%s\n' "$w" >> "$work/in_order.want"; done
  awk 'NR == FNR { want[++n] = $0; next }
    k < n && $0 == want[k + 1] { k++ }
    END { if (k < n) { print "missing: " want[k + 1]; exit 1 } }' "$work/in_order.want" "$f"
}

# outputs_kept PROGRAM: the rows of a table on standard input, "name |
# outputs | arguments | text expected in the messages [| text expected on
# standard output [| text that must not be in the messages]]", each run
# twice in the current directory: with the outputs absent and with an
# earlier file of each. Every run must end with status 1 and the message,
# and leave the outputs' files as they were (absent, or the earlier file
# byte for byte) and no other file behind (a temporary of an unfinished
# output, a stray file).
outputs_kept() {
  printf 'an earlier file\n' >earlier
  : >out; : >err
  while IFS='|' read -r kept_name kept_outputs kept_args kept_want kept_stdout kept_unwanted; do
    for before in absent earlier; do
      for o in $kept_outputs; do rm -f "$o"; [ "$before" = earlier ] && cp earlier "$o"; done
      ls -A > "$work/kept.before"
      # shellcheck disable=SC2086
      timeout 60 "$1" $kept_args >out 2>err
      rc=$?
      [ "$rc" = 1 ] || { fail "$kept_name ($before): status $rc, expected 1"; head -5 err; }
      grep -qF -- "$kept_want" err || { fail "$kept_name ($before): no \"$kept_want\" in:"; head -5 err; }
      [ -z "$kept_stdout" ] || grep -qF -- "$kept_stdout" out ||
        { fail "$kept_name ($before): no \"$kept_stdout\" on standard output:"; head -5 out; }
      [ -z "$kept_unwanted" ] || ! grep -qF -- "$kept_unwanted" err ||
        { fail "$kept_name ($before): \"$kept_unwanted\" in:"; head -5 err; }
      for o in $kept_outputs; do
        if [ "$before" = absent ]; then
          [ -e "$o" ] && fail "$kept_name: $o left behind"
        else
          cmp -s "$o" earlier || fail "$kept_name: the earlier $o was not kept"
        fi
      done
      left=$(ls -A | comm -13 "$work/kept.before" -)
      [ -n "$left" ] && { fail "$kept_name ($before): left behind: $left"; rm -rf $left; }
    done
    for o in $kept_outputs; do rm -f "$o"; done
  done
}


# failed_with_message STATUS WHAT: a run that had to fail did so cleanly:
# a non-zero status that is not a signal's, and a message in $work/got.err.
failed_with_message() {
  if [ "$1" -eq 0 ] || [ "$1" -ge 128 ]; then
    fail "$2 exited $1"
  elif [ ! -s "$work/got.err" ]; then
    fail "$2 exited $1 without a message"
  fi
}

finish() {
  [ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
  exit 0
}
