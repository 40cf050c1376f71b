#!/bin/sh
# The ".greg" dump that -dg writes without optimisation: the function
# header, the register dispositions after reload, the hard registers ever
# live (ap and bp are marked live when their eliminations into sp are not
# possible), then the insns, in which no pseudo register is left.
bin=${ORV_BIN:?}
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

check() {  # name source expected-head
  printf '%s\n' "$2" > "$1.c"
  "$bin/morvin" -quiet -dg "$1.c" -o "$1.s" || stop "$1: morvin failed"
  [ -f "$1.c.greg" ] || stop "$1: no .greg dump"
  lines=$(printf '%s' "$3" | wc -l)
  head -n "$lines" "$1.c.greg" > "$1.head"
  printf '%s' "$3" > "$1.want"
  cmp -s "$1.head" "$1.want" || { diff "$1.want" "$1.head"; stop "$1: dump head differs"; }
  # Register numbers 17 and up would be pseudos (or virtual registers).
  if grep -E '\(reg(/[a-z]+)?:[A-Z]+ (1[7-9]|[2-9][0-9]|[0-9]{3,})[ )]' "$1.c.greg"; then
    stop "$1: a pseudo register is left after reload"
  fi
}

check main 'int main(void){return 42;}' '
;; Function main

;; Register dispositions:


;; Hard regs used:  0 6 16

'
check f 'int f(int a, int b){ return a * b + a; }' '
;; Function f

;; Register dispositions:
21 in 0  22 in 1  

;; Hard regs used:  0 1 6 16

'
echo "PASS greg dumps"
