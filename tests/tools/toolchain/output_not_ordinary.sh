#!/bin/sh
# -o never destroys what is not an ordinary file: a character device (made
# with mknod where this user may), a FIFO and a directory named as the
# output stay what they are, whether the run succeeds (the bytes go to the
# device or the FIFO, or the run fails with a message) or fails and removes
# its unfinished output.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer llvm-mc

printf '\t.text\n\t.globl _start\n_start:\n\tret\n' > "$work/good.s"
printf '\t.text\n\tnot_an_instruction %%eax\n' > "$work/bad.s"
printf 'int main(void) { return 0; }\n' > "$work/good.c"
printf 'int main(void) { return 0 }\n' > "$work/bad.c"
printf '#include "missing.h"\n' > "$work/badpp.c"
printf '\t.END\n' > "$work/good.asm"
printf '\t.AENDI\n\t.END\n' > "$work/bad.asm"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/good.s" -o "$work/good.o" ||
  stop "llvm-mc"
printf '\t.text\n\t.globl _start\n_start:\n\tcall missing\n' > "$work/undefined.s"
llvm-mc -triple=i386-unknown-elf -filetype=obj "$work/undefined.s" -o "$work/undefined.o" ||
  stop "llvm-mc"

# The FIFO is held open for reading and writing here, so that a program's
# open of it for writing does not wait for a reader.
mkfifo "$work/fifo" || stop "mkfifo"
exec 3<>"$work/fifo"
mkdir "$work/adir"
nodes="fifo adir"
if mknod -m 640 "$work/device" c 1 3 2>/dev/null; then
  nodes="device $nodes"
else
  echo "note: mknod is not allowed here; the device cases are skipped"
fi
for node in $nodes; do stat -c %a "$work/$node" > "$work/$node.mode"; done

# kind NODE: the file type letter that test(1) checks for NODE.
kind() {
  case $1 in
    device) echo c ;;
    fifo) echo p ;;
    adir) echo d ;;
  esac
}

# program   arguments, OUT standing for the node
while read -r prog args; do
  for node in $nodes; do
    set -- $(echo "$args" | sed "s/OUT/$node/g")
    (cd "$work" && timeout 60 "$BIN/$prog" "$@" </dev/null >/dev/null 2>"$work/got.err")
    status=$?
    if [ "$status" -ge 124 ]; then
      fail "$prog $* exited $status"
    elif [ "$status" -ne 0 ] && [ ! -s "$work/got.err" ]; then
      fail "$prog $* exited $status without a message"
    fi
    [ -"$(kind "$node")" "$work/$node" ] || fail "$prog $* did not leave $node as it was"
    [ "$(stat -c %a "$work/$node" 2>/dev/null)" = "$(cat "$work/$node.mode")" ] ||
      fail "$prog $* changed the mode of $node"
    # Put back whatever the run turned the node into, for the next case.
    if [ ! -"$(kind "$node")" "$work/$node" ]; then
      rm -f "$work/$node"
      case $node in
        device) mknod -m 640 "$work/device" c 1 3 ;;
        fifo) mkfifo "$work/fifo"; exec 3<>"$work/fifo" ;;
        adir) mkdir "$work/adir" ;;
      esac
    fi
    chmod "$(cat "$work/$node.mode")" "$work/$node"
  done
done <<'TABLE'
kettrim  -o OUT good.s
kettrim  -o OUT bad.s
wexbury  -o OUT good.o
wexbury  -o OUT undefined.o
dorrin   -o OUT good.o
bromwick -o OUT good.asm
bromwick -o OUT bad.asm
morvin   -quiet good.c -o OUT
morvin   -quiet bad.c -o OUT
lunnet   good.c -o OUT
lunnet   badpp.c -o OUT
tarvek   -quiet good.c -o OUT
tarvek   -quiet bad.c -o OUT
TABLE
finish
