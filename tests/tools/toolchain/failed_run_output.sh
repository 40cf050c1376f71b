#!/bin/sh
# A run that ends with errors leaves the file of its output's name as it
# was before the run: the file of an earlier run byte for byte (older than
# the sources, so a build still remakes it), or none when there was none;
# never a half-written one. Standard output is left alone, and a file the
# run refuses to write over because it is an input keeps its contents.
. "$ORV_SOURCE/tests/common/lib.sh"

printf 'int main(void) { return 0 }\n' > "$work/parse.c"
printf 'int f(void) { return undeclared; }\n' > "$work/semantic.c"
printf '#include "missing.h"\nint x;\n' > "$work/include.c"
printf '#error stop here\nint x;\n' > "$work/directive.c"
printf 'int x;\n' > "$work/good.c"
printf '\t.text\n\tnot_an_instruction %%eax\n' > "$work/bad.s"
printf ' nop\n .ENDM\n .END\n' > "$work/bad.asm"
printf '\t.globl _start\n_start:\tcall missing\n' > "$work/undefined.s"
"$BIN/kettrim" -o "$work/undefined.o" "$work/undefined.s" || stop "kettrim undefined.s"

# output  program and arguments: run once with OUTPUT absent, which it must
# stay, and once with the file of an earlier run there, which must stay as
# it was; each run must fail with a message and leave no other file.
printf 'stale text of an earlier run\n' > "$work/stale"
while read -r output prog args; do
  for before in absent stale; do
    rm -f "$work/$output"
    [ "$before" = stale ] && cp "$work/stale" "$work/$output"
    files_before=$(ls "$work" | grep -v '^got\.err$')
    (cd "$work" && "$BIN/$prog" $args </dev/null >/dev/null 2>"$work/got.err")
    failed_with_message $? "$prog $args"
    if [ "$before" = absent ]; then
      [ -e "$work/$output" ] && fail "$prog $args left $output behind"
    else
      cmp -s "$work/$output" "$work/stale" || fail "$prog $args did not keep the earlier $output"
    fi
    files_after=$(ls "$work" | grep -v '^got\.err$')
    [ "$files_before" = "$files_after" ] || fail "$prog $args left other files: $files_after"
  done
  rm -f "$work/$output"
done <<'TABLE'
parse.s     morvin -quiet parse.c -o parse.s
parse.s     morvin -quiet parse.c
semantic.s  morvin -quiet semantic.c -o semantic.s
parse.s     tarvek -quiet parse.c -o parse.s
semantic.s  tarvek -quiet semantic.c
include.i   lunnet include.c -o include.i
directive.i lunnet directive.c directive.i
good.i      lunnet -include missing.h good.c -o good.i
bad.o       kettrim -o bad.o bad.s
bad.lst     kettrim -al=bad.lst -o bad.o bad.s
semantic.x  morvin -quiet -aux-info semantic.x semantic.c -o semantic.s
.semantic.c.oxref tarvek -quiet -fxref semantic.c -o semantic.s
directive.d lunnet -MD directive.d directive.c -o directive.i
directive.p lunnet -pcp directive.p directive.c -o directive.i
bad.out     bromwick -o bad.out bad.asm
linked      wexbury -o linked undefined.o
linked.map  wexbury -Map linked.map -o linked undefined.o
stripped.o  dorrin -o stripped.o bad.s
TABLE

# Standard output still receives the text of a failed run.
(cd "$work" && "$BIN/lunnet" directive.c >"$work/got.out" 2>/dev/null)
grep -q '^int x;$' "$work/got.out" || fail "lunnet directive.c: no text on standard output"
(cd "$work" && "$BIN/morvin" -quiet semantic.c -o - >"$work/got.out" 2>/dev/null)
[ -s "$work/got.out" ] || fail "morvin semantic.c -o -: no text on standard output"

# An output that is the input (by any name) is refused and the input kept.
printf '\t.text\n\t.globl _start\n_start:\n\tret\n' > "$work/good.s"
printf '\tMOV AX, 1\n\t.END\n' > "$work/good.asm"
"$BIN/kettrim" -o "$work/good.o" "$work/good.s" || fail "kettrim good.s"
# status  input     program and arguments (SAME names a copy of the input)
while read -r want input prog args; do
  suffix=${input#*.}
  cp "$work/$input" "$work/same.$suffix"
  ln -f "$work/same.$suffix" "$work/link.$suffix"
  args=$(echo "$args" | sed "s/SAME/same.$suffix/g")
  (cd "$work" && "$BIN/$prog" $args </dev/null >/dev/null 2>"$work/got.err")
  status=$?
  [ "$status" -eq "$want" ] || fail "$prog $args exited $status, wanted $want"
  grep -q "same file as the input" "$work/got.err" || fail "$prog $args: no message"
  grep -q '<internal>\|:0:' "$work/got.err" && fail "$prog $args: a position no file has: $(cat "$work/got.err")"
  cmp -s "$work/$input" "$work/same.$suffix" || fail "$prog $args changed its input"
done <<'TABLE'
33 good.c   morvin -quiet SAME -o SAME
33 good.c   morvin -quiet SAME -o link.c
33 good.c   tarvek -quiet SAME -o link.c
33 good.c   lunnet SAME -o link.c
33 good.c   lunnet SAME SAME
1  good.s   kettrim -o SAME SAME
1  good.s   kettrim -o link.s SAME
1  good.o   wexbury -o link.o SAME
1  good.asm bromwick -o link.asm SAME
TABLE
finish
