#!/bin/sh
# tarvek -g places the handlers of a try statement out of line, at the
# function's end: the blocks of the catch clauses follow them there, so that
# each block the stabs name has its labels in the code of its own function
# and the clauses' parameters and the blocks after the statement are found
# where they are. Cases: an object with a destructor declared before the
# try in the same block (its cleanup on the return gets a block of its
# own), a block after the statement, two clauses, a try in a clause, a try
# in a loop, and functions after them; and the road's programs that throw
# and catch. With gdb and the run-time's peers on the machine, gdb prints
# the parameters and variables at their lines.
L="$ORV_BIN/lunnet"
T="$ORV_BIN/tarvek"
K="$ORV_BIN/kettrim"
for tool in "$L" "$T" "$K"; do [ -x "$tool" ] || exit 77; done
. "$ORV_SOURCE/tests/common/lib.sh"

cat > "$work/blocks.cc" <<'SOURCE'
struct D { int v; ~D() { v = 0; } };
int f(int x) { if (x) throw x; return 0; }
int keep(int *p) { return *p; }
int destroyed_before(int k) {
  D d;
  int r = 0;
  try {
    r = f(k);
  } catch (int code) {
    r = code + 1; // CODE
  }
  return r;
}
int block_after(int k) {
  int r = 0;
  try {
    r = f(k);
  } catch (int thrown) {
    r = thrown + 2; // THROWN
  }
  {
    int later = r * 2;
    r = keep(&later); // LATER
  }
  return r;
}
int two_clauses(int k) {
  int r = 0;
  try {
    r = f(k);
  } catch (long big) {
    r = big + 3; // BIG
  } catch (int second) {
    D inner;
    r = second + 4; // SECOND
  }
  return r;
}
int nested(int k) {
  int r = 0;
  try {
    r = f(k);
  } catch (int outer) {
    try {
      r = f(outer + 1);
    } catch (int deeper) {
      r = deeper + outer; // DEEPER
    }
    r += outer; // OUTER
  }
  return r;
}
int in_loop(int n) {
  int r = 0;
  for (int i = 0; i < n; i++) {
    D d;
    try {
      r += f(i & 1);
    } catch (int odd) {
      r += odd * 10 + i; // ODD
    }
  }
  return r;
}
int after(int k) {
  int last = k * 3, r;
  {
    int tail = keep(&last) + 1;
    r = keep(&tail); // TAIL
  }
  return r;
}
int main() {
  return destroyed_before(3) + block_after(3) + two_clauses(5) + nested(1) + in_loop(4) + after(2) - 58;
}
SOURCE
(cd "$work" && "$L" -lang-c++ -D__cplusplus -I"$ORV_SOURCE/tests/runtime/include" blocks.cc -o blocks.ii) ||
  stop "lunnet failed"
line() { grep -n "// $1\$" "$work/blocks.cc" | cut -d: -f1; }

# misplaced_blocks FILE.s: lists the .LBBn/.LBEn that a function's stabs
# name but that are labels of another function; fails when there are any.
misplaced_blocks() {
  awk '/^[A-Za-z_.][A-Za-z0-9_.$]*:/ {
         l = substr($1, 1, length($1) - 1)
         if (l !~ /^\./) fn = l
         if (l ~ /^\.LB[BE][0-9]+$/) at[l] = fn
         next
       }
       /^\.stabn (192|224),0,0,\.LB[BE][0-9]+-/ { split($2, f, ","); split(f[4], r, "-"); named[r[1]] = r[2] }
       END { for (l in named) if (at[l] != named[l]) print l " named by " named[l] " is in " at[l] }' \
    "$1" > "$work/misplaced"
  [ -s "$work/misplaced" ] || return 0
  head -5 "$work/misplaced"
  return 1
}

# The road's programs that throw and catch, with their own options.
for c in "$ORV_SOURCE"/tests/compiler/cxxrun/road/exceptions_*.cc; do
  name=$(basename "$c" .cc)
  opts=$(sed -n '1s|^// tarvek: \(.*\)$|\1|p' "$c")
  "$L" -lang-c++ -D__cplusplus -I"$ORV_SOURCE/tests/runtime/include" "$c" -o "$work/$name.ii" || stop "$name: lunnet failed"
  for o in -O0 -O2; do
    # shellcheck disable=SC2086
    "$T" -quiet -g $opts $o "$work/$name.ii" -o "$work/$name.s" 2> "$work/err" ||
      { head -3 "$work/err"; fail "$name $o: tarvek failed"; continue; }
    misplaced_blocks "$work/$name.s" || fail "$name $o: blocks named by the wrong functions"
  done
done

# The gdb check needs the run-time, built once.
gdb_check=0
if command -v gdb >/dev/null 2>&1 && command -v clang >/dev/null 2>&1 && command -v llvm-mc >/dev/null 2>&1 &&
   [ -x "$ORV_BIN/morvin" ] && [ -x "$ORV_BIN/wexbury" ]; then
  rt="$work/rt"
  if sh "$ORV_SOURCE/tests/compiler/cxxrun/build_cxx_runtime.sh" "$rt" > "$work/rt.log" 2>&1; then
    gdb_check=1
  else
    echo "the run-time does not build: the gdb check is left out"
  fi
fi

for opts in "-O0" "-O2" "-O3 -funroll-loops"; do
  # shellcheck disable=SC2086
  "$T" -quiet -g -fhandle-exceptions $opts "$work/blocks.ii" -o "$work/blocks.s" 2> "$work/err" ||
    { head -5 "$work/err"; fail "$opts: tarvek failed"; continue; }
  misplaced_blocks "$work/blocks.s" || fail "$opts: blocks named by the wrong functions"
  "$K" -o "$work/blocks.o" "$work/blocks.s" 2> "$work/err" || { head -3 "$work/err"; fail "$opts does not assemble"; continue; }
  [ $gdb_check = 1 ] || continue
  "$ORV_BIN/wexbury" -o "$work/blocks" "$rt/crt0.o" "$rt/cxx_begin.o" "$work/blocks.o" "$rt/runtime-own.o" \
    "$rt/cxxrt-own.o" "$rt/cxx_eh-own.o" "$rt/cxx_eh_unwind.o" "$rt/typeinfo-own.o" "$rt/gc-own.o" \
    "$rt/cxx_end.o" || { fail "$opts: the program does not build"; continue; }
  "$work/blocks"
  status=$?
  [ $status = 0 ] || fail "$opts: the program exits with $status"
  # Each stop prints one variable: NAME at its marked line.
  : > "$work/gdb.cmd"
  for stop in "code CODE" "thrown THROWN" "later LATER" "second SECOND" "deeper DEEPER" "outer OUTER" \
              "odd ODD" "tail TAIL"; do
    set -- $stop
    printf 'break blocks.cc:%s\ncommands\nsilent\nprint %s\ncontinue\nend\n' "$(line "$2")" "$1" >> "$work/gdb.cmd"
  done
  echo run >> "$work/gdb.cmd"
  (cd "$work" && timeout 60 gdb -nx -batch -x gdb.cmd ./blocks > gdb.out 2>&1)
  got=$(sed -n 's/^\$[0-9]* = //p' "$work/gdb.out" | tr '\n' ' ')
  # The loop's handler runs for i = 1 and 3.
  want="3 3 10 5 2 1 1 1 7 "
  [ "$got" = "$want" ] || { grep -i "no symbol\|error" "$work/gdb.out" | head -5; fail "$opts: gdb printed $got, wanted $want"; }
done
finish
