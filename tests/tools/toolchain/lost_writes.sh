#!/bin/sh
# A lost write is an error: with standard output (or the named listing or
# map file) on a full disk, every program that writes there ends with a
# message and a non-zero status instead of a silent success.
. "$ORV_SOURCE/tests/common/lib.sh"
[ -w /dev/full ] || { echo "SKIP: no /dev/full"; exit 77; }
need_peer llvm-mc

printf 'int main(void) { return 0; }\n' > "$work/hello.c"
printf '\t.text\n\t.globl _start\n_start:\n\tmovl $1, %%eax\n\tret\n' > "$work/start.s"
printf '\tMOV AX, 1\n\t.END\n' > "$work/plain.asm"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/start.s" -o "$work/start.o" ||
  stop "llvm-mc"
(cd "$work" && llvm-ar rc lib.a start.o) || stop "llvm-ar"

# program  arguments (standard output goes to /dev/full)
while read -r prog args; do
  (cd "$work" && "$BIN/$prog" $args </dev/null >/dev/full 2>"$work/got.err")
  failed_with_message $? "$prog $args >/dev/full"
done <<'TABLE'
vindle   -d start.o
vindle   -h start.o
vindle   -i
parcot   start.o
parcot   start.o start.o
hollam   start.o
quenby   t lib.a
quenby   p lib.a
quenby   tv lib.a
kettrim  -a -o listed.o start.s
wexbury  -M -o linked start.o
wexbury  -Map - -o linked start.o
dorrin   -v -o stripped.o start.o
bromwick plain.asm
lunnet   hello.c
lunnet   -M hello.c
lunnet   -dM hello.c
morvin   -quiet hello.c -o -
tarvek   -quiet hello.c -o -
wexbury  --help
wexbury  --version
vindle   --help
vindle   --version
dorrin   --help
dorrin   -V
parcot   --help
parcot   -V
hollam   --help
hollam   -V
quenby   -V
tidwell  -V
kettrim  --help
bromwick --help
bromwick --version
TABLE

# Named listing and map files on the full device.
ln -s /dev/full "$work/full"
while read -r prog args; do
  (cd "$work" && "$BIN/$prog" $args </dev/null >/dev/null 2>"$work/got.err")
  failed_with_message $? "$prog $args"
done <<'TABLE'
kettrim  -a=full -o listed.o start.s
wexbury  -Map full -o linked start.o
bromwick -o full plain.asm
morvin   -quiet hello.c -o full
morvin   -quiet -aux-info full hello.c -o hello.s
lunnet   hello.c full
lunnet   -MD full hello.c -o hello.i
TABLE

# A full device is named as such, the same by every program.
printf 'member contents\n' > "$work/m.txt"
(cd "$work" && "$BIN/quenby" rc text.a m.txt) || fail "quenby rc text.a"
while read -r prog args; do
  (cd "$work" && "$BIN/$prog" $args </dev/null >/dev/full 2>"$work/got.err")
  grep -q 'No space left on device' "$work/got.err" ||
    { fail "$prog $args >/dev/full does not say the device is full"; cat "$work/got.err"; }
done <<'TABLE'
morvin   -quiet hello.c -o full
tarvek   -quiet hello.c -o full
morvin   -quiet hello.c -o -
quenby   p text.a
quenby   p lib.a
lunnet   hello.c full
kettrim  -o full start.s
dorrin   -o full start.o
TABLE
finish
