#!/bin/sh
# The statement expander's messages: jumps into binding contours, case
# labels in the scope of a variable-size array, the unused-value and
# unused-variable warnings, the -Wswitch checks of enumeration switches,
# unreachable code before the first case label, and asm operand errors.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"

# check NAME STATUS [OPTION...]: compiles $input, compares standard error.
check() {
  name=$1
  want_status=$2
  shift 2
  cat > "$work/want"
  printf '%s\n' "$input" > "$work/t.c"
  (cd "$work" && "$M" -quiet "$@" t.c -o t.s 2> got)
  status=$?
  if [ "$status" != "$want_status" ] || ! cmp -s "$work/want" "$work/got"; then
    fail "$name (status $status, wanted $want_status)"
    diff "$work/want" "$work/got"
  fi
}

input='void f(int n) {
  goto inside;
  { int a[n]; inside: a[0] = 1; }
}
void g(int n) {
  { int a[n]; back: a[0] = 1; }
  goto back;
}
int h(int x) {
  switch (x) { case 1: { int a[x]; case 2: a[0] = 1; } }
  return 0;
}'
check "jumps into contours" 33 <<'OUT'
t.c: In function `f':
t.c:3: label `inside' used before containing binding contour
t.c: In function `g':
t.c:7: jump to `back' invalidly jumps into binding contour
t.c: In function `h':
t.c:10: case label within scope of cleanup or variable array
OUT

input='enum e { A, B, C };
int f(void);
int sw(enum e v, int x, int *p) {
  int unused;
  x;
  f() + 1;
  x == 1;
  (void) x;
  (f(), 0);
  switch (v) { case A: return 1; case 7: return 2; }
  switch (v) { case A: case B: case C: return 4; }
  switch (x) { x++; case 1: return 3; }
  return 0;
}'
check "warnings of statements" 0 -W -Wunused -Wswitch <<'OUT'
t.c: In function `sw':
t.c:5: warning: statement with no effect
t.c:6: warning: value computed is not used
t.c:7: warning: statement with no effect
t.c:10: warning: enumeration value `B' not handled in switch
t.c:10: warning: enumeration value `C' not handled in switch
t.c:10: warning: case value `7' not in enumerated type `e'
t.c:12: warning: unreachable code at beginning of switch statement
t.c:4: warning: unused variable `unused'
t.c:3: warning: unused parameter `p'
OUT

input='void as(int x) {
  asm ("a" : : : "nosuch", "memory", "cc", "ax");
  asm ("a" : "r" (x));
  asm ("a" : "=r" (x), "=r" (x), "=r" (x), "=r" (x), "=r" (x), "=r" (x) : "r" (x), "r" (x), "r" (x), "r" (x), "r" (x));
  asm ("a" : "=r" (x), "=r" (x), "=r" (x), "=r" (x), "=r" (x), "=r" (x) : "r" (x), "r" (x), "r" (x), "r" (x));
  asm ("a" : : "=r" (x));
  asm ("a" : "+r" (x));
}'
check "asm operands" 33 <<'OUT'
t.c: In function `as':
t.c:2: unknown register name `nosuch' in `asm'
t.c:3: output operand constraint lacks `='
t.c:4: more than 10 operands in `asm'
t.c:6: input operand constraint contains `='
t.c:7: output operand constraint contains `+'
OUT

# Reads through a pointer to volatile, conditional calls and a comma ending
# in a constant are not warned about.
input='int f(void); int g(void);
void h(int x, volatile int *p, int *q) {
  *p;
  x ? f() : g();
  *q;
  (f(), 0);
}'
check "values that may be thrown away" 0 -W -Wunused <<'OUT'
t.c: In function `h':
t.c:5: warning: statement with no effect
OUT

# An initialisation is not a use.
input='int f(void) { int x = 5; int y = 6; return y; }'
check "initialised but unused" 0 -Wunused <<'OUT'
t.c: In function `f':
t.c:1: warning: unused variable `x'
OUT

# A floating constant given for an address operand is refused, not put in
# an integer pool entry (which ended the compiler abnormally).
input='int f(void) {
  int r, s, t;
  __asm__ ("movl %1,%0" : "=r" (r) : "p" (1.0));
  __asm__ ("movl %1,%0" : "=r" (s) : "p" (2.0f));
  __asm__ ("movl %1,%0" : "=r" (t) : "p" (3.0L));
  return r + s + t;
}'
for level in -O0 -O2; do
  check "floating address operand $level" 33 $level <<'OUT'
t.c: In function `f':
t.c:3: `asm' operand requires impossible reload
t.c:4: `asm' operand requires impossible reload
t.c:5: `asm' operand requires impossible reload
OUT
done

finish
