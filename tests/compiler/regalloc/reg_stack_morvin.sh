#!/bin/sh
# morvin on floating code, through the register-stack pass: the errors for
# asm statements with 80387 operands, the compare sequences written with
# and without the IEEE rules, and the ".stack" dump of a small loop.
# While a routine the compiler needs is still a placeholder ("sorry, not
# implemented") the test is skipped.
M="$(cd "$ORV_BIN" && pwd)/morvin"
[ -x "$M" ] || { echo "morvin not built"; exit 1; }
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

# compile FILE ARGS...: runs morvin, leaving its standard error in FILE.err;
# exits with the skip status when a placeholder was reached.
compile() {
  file=$1
  shift
  "$M" -quiet "$@" "$file" -o "${file%.i}.s" 2> "$file.err"
  status=$?
  if grep -q "sorry, not implemented" "$file.err"; then
    echo "skip: $(grep -m1 'sorry, not implemented' "$file.err")"
    exit 77
  fi
  return $status
}

cat > asm.i <<'C'
double f1(double x) { double r; __asm__("fld1" : "=u"(r) : "t"(x)); return r; }
double f4(double x) { double r; __asm__("" : "=t"(r) : "t"(x)); return r; }
double f3(double x, double y) { double r; __asm__("" : "=t"(r) : "u"(x), "t"(y) : "st(1)"); return r; }
double ok(double x, double y) { double r, s; __asm__("" : "=t"(r), "=u"(s) : "0"(x), "1"(y)); return r + s; }
C
compile asm.i && fail "asm errors: morvin succeeded"
cat > want <<'T'
asm.i: In function `f1':
asm.i:1: Output regs must be grouped at top of stack
asm.i: In function `f4':
asm.i:2: Output operand 0 must use `&' constraint
asm.i: In function `f3':
asm.i:3: Implicitly popped regs must be grouped at top of stack
asm.i:3: Output operand 0 must use `&' constraint
T
cmp -s want asm.i.err || { fail "asm errors differ"; diff want asm.i.err; }

# a < b: under the IEEE rules the status word is masked so that a NaN
# makes the comparison false; without them it goes to the flags by sahf.
printf 'int lt(double a, double b) { return a < b; }\n' > lt.i
compile lt.i || fail "lt.i does not compile"
grep -q 'andb \$69,%ah' lt.s || fail "no IEEE mask in the default compare"
grep -q 'sahf' lt.s && fail "sahf in the default compare"
compile lt.i -mno-ieee-fp || fail "lt.i does not compile with -mno-ieee-fp"
grep -q 'fnstsw %ax' lt.s && grep -q 'sahf' lt.s || fail "no fnstsw and sahf with -mno-ieee-fp"
grep -q 'andb \$69,%ah' lt.s && fail "IEEE mask with -mno-ieee-fp"

# The ".stack" dump; insn numbers depend on the expander and are left out.
cat > loop.i <<'C'
double sum(double x, int n) {
  double s = 0.0;
  while (n-- > 0) s = s + x;
  return s;
}
C
compile loop.i -dk || fail "loop.i does not compile"
sed 's/first insn [0-9]*, last [0-9]*/first insn N, last N/' loop.i.stack > got
cat > want <<'T'

6 stack blocks.

Stack block 0: first insn N, last N.
Reached from blocks: 
live stack registers on block entry: 
live stack registers on block exit: 
Jumps to blocks:  next

Stack block 1: first insn N, last N.
Reached from blocks:  3 previous
live stack registers on block entry: 
live stack registers on block exit: 
Jumps to blocks:  3 next

Stack block 2: first insn N, last N.
Reached from blocks:  previous
live stack registers on block entry: 
live stack registers on block exit: 
Jumps to blocks:  4

Stack block 3: first insn N, last N.
Reached from blocks:  1
live stack registers on block entry: 
live stack registers on block exit: 
Jumps to blocks:  1

Stack block 4: first insn N, last N.
Reached from blocks:  2
live stack registers on block entry: 
live stack registers on block exit: 8 
Jumps to blocks:  5

Stack block 5: first insn N, last N.
Reached from blocks:  4
live stack registers on block entry: 8 
live stack registers on block exit: 8 
Jumps to blocks:  return

;; Function sum

T
head -n "$(wc -l < want)" got > got.head
cmp -s want got.head || { fail "the .stack dump differs"; diff want got.head; }

finish
