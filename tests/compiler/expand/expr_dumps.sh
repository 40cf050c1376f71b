#!/bin/sh
# The RTL that morvin's expression expander writes (-dr) for small
# functions: constants folded at expansion, sums with negated constants,
# block copies by pieces, string initialisers cleared with memset, calls
# expanded before their operands are combined, setjmp notes, built-ins.
# The input is already preprocessed (no comments). Each line of the table names a function and a text its dump (collapsed to
# one line) must contain ("+") or must not contain ("-").
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
here=$(cd "$(dirname "$0")" && pwd)
. "$ORV_SOURCE/tests/common/lib.sh"
# dump FILE [OPTION...]: compiles dumps/FILE with -dr and appends one line
# per function, "NAME: insns...", to $work/lines.
dump() {
  file=$1
  shift
  cp "$here/dumps/$file" "$work/$file"
  (cd "$work" && "$M" -quiet -dr "$@" "$file" -o out.s 2> "$file.err")
  [ -f "$work/$file.rtl" ] || { fail "no RTL dump of $file"; cat "$work/$file.err"; finish; }
  awk '/^;; Function/ { if (f != "") print f ":" a; f = $3; a = ""; next }
       { a = a " " $0 }
       END { if (f != "") print f ":" a }' "$work/$file.rtl" | tr -s ' ' >> "$work/lines"
}
dump expressions.c
dump regparm.c -mregparm=2

while IFS='|' read -r fn sign text; do
  case "$fn" in ''|'#'*) continue ;; esac
  line=$(grep "^$fn:" "$work/lines")
  if [ "$sign" = "<" ]; then
    first=${text%%@@*}
    second=${text#*@@}
    case "$line" in
      *"$first"*"$second"*) ;;
      *) fail "$fn: $first before $second"; echo "  $line" ;;
    esac
    continue
  fi
  case "$line" in
    *"$text"*) found=1 ;;
    *) found=0 ;;
  esac
  if { [ "$sign" = + ] && [ $found = 0 ]; } || { [ "$sign" = - ] && [ $found = 1 ]; }; then
    fail "$fn $sign $text"
    echo "  $line"
  fi
done <<'TABLE'
# strlen of a literal is a constant, no call, even without -O.
f1|+|(const_int 5)
f1|-|call_insn
# x - 5 is x plus -5.
f2|+|(plus:SI (mem:SI (reg:SI 17)) (const_int -5))
# A literal subscripted by a constant is the character.
f3|+|(const_int 98)
# A 12-byte structure copy is three word moves.
f4|+|(mem/s:SI (plus:SI (reg:SI 22) (const_int 8)))
f4|-|call_insn
f4|-|mem:BLK
# char buf[10] = "abc": four bytes copied, six cleared.
f5|+|(mem/s/u:SI (symbol_ref:SI ("*.LC0")))
f5|+|(const_int 6)) -1
f5|+|("memset")
f6|+|NOTE_INSN_SETJMP
# A structure classifies as 12.
f7|+|(const_int 12)
# The return address is the word above the saved frame pointer.
f8|+|(mem:SI (plus:SI (reg:SI 6 %ebp) (const_int 4)))
# Both calls come before the addition of their values.
f9|<|(symbol_ref:SI ("g"))@@(symbol_ref:SI ("h"))
f9|<|(symbol_ref:SI ("h"))@@(plus:SI (reg:SI 22) (reg:SI 24))
# A volatile variable alone as a statement is still read.
f10|+|(mem/v:SI (symbol_ref:SI ("vol")))
# With -mregparm=2 the third argument is pushed, then the first two are
# loaded into registers 0 and 1 just before the call, which uses them.
c1|<|(mem:SI (pre_dec:SI (reg:SI 7 %esp))) (const_int 9))@@(set (reg:SI 1 %edx)
c1|<|(set (reg:SI 1 %edx)@@(set (reg:SI 0 %eax)
c1|+|(expr_list (use (reg:SI 0 %eax)) (expr_list (use (reg:SI 1 %edx)) (nil)))
TABLE
[ "$failures" = 0 ] || finish
echo "expression dumps: all checks passed"
