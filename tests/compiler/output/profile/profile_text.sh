#!/bin/sh
# Each case: a name, morvin options, a C source, and lines that must follow
# one another in the assembly, each found after the previous one.
bin=${ORV_BIN:?}
. "$ORV_SOURCE/tests/common/lib.sh"

check() {
  name=$1 opts=$2 src=$3; shift 3
  printf '%b' "$src" > "$work/$name.c"
  if ! "$bin/morvin" -quiet $opts "$work/$name.c" -o "$work/$name.s" 2> "$work/$name.err"; then
    fail "$name: morvin"; cat "$work/$name.err"; return
  fi
  if ! in_order "$work/$name.s" "$@"; then fail "$name"; return; fi
  if ! "$bin/kettrim" -o "$work/$name.o" "$work/$name.s"; then fail "$name: kettrim"; return; fi
  # llvm-mc takes no stabs directives on ELF (kettrim has checked those),
  # and "/" starts no comment for it: the comments are dropped first.
  sed 's|	/ .*$||' "$work/$name.s" > "$work/$name.mc.s"
  if command -v llvm-mc > /dev/null 2>&1 && ! grep -q '\.stab[sn]' "$work/$name.s" &&
     ! llvm-mc --triple=i386-linux-gnu -filetype=obj -o "$work/$name.mc.o" "$work/$name.mc.s"; then
    fail "$name: llvm-mc"; return
  fi
  echo "PASS $name"
}

T="$(printf '\t')"
two='int f(int x) { return x + 1; }\nint g(int x) { if (x) x++; return x; }\n'

# -p: a zero word of its own per function, its address in edx.
check p_plain "-p" "$two" \
  ".data" "${T}.align 4" ".LP0:" "${T}.long 0" ".text" "${T}movl \$.LP0,%edx" "${T}call mcount" \
  ".LP1:" "${T}movl \$.LP1,%edx"
check p_pic "-p -fpic" "$two" \
  ".LP0:" "${T}leal .LP0@GOTOFF(%ebx),%edx" "${T}call *mcount@GOT(%ebx)"
# The entry code goes on in the function's own section.
check p_section "-p" 'int h(void) __attribute__((section(".mytext")));\nint h(void) { return 1; }\n' \
  ".LP0:" "${T}.long 0" ".section${T}.mytext,\"ax\",@progbits" "${T}movl \$.LP0,%edx"

# -a: one header tested by both functions, counters at 4n, the tables.
check a_plain "-a" "$two" \
  "${T}cmpl \$0,.LPBX0" "${T}jne .LPBZ0" "${T}pushl \$.LPBX0" "${T}call __bb_init_func" "${T}addl \$4,%esp" \
  ".LPBZ0:" ".LPB0:" "${T}incl .LPBX2" ".LPBZ1:" ".LPB2:" "${T}incl .LPBX2+8" \
  ".LPBX0:" "${T}.long 0" "${T}.long .LPBX1" "${T}.long .LPBX2" "${T}.long 6" "${T}.long 0" \
  "${T}.long .LPBX3" "${T}.long 40" "${T}.long .LPBX4" "${T}.long 0" "${T}.long 0" ".LPBX1:" \
  "${T}.local${T}.LPBX2" "${T}.comm${T}.LPBX2,24,4" ".LPBC0:" "${T}.string${T}\"f\"" ".LPBC1:" \
  ".LPBX3:" "${T}.long .LPB0" "${T}.long .LPB5" ".LPBX4:" "${T}.long .LPBC0" "${T}.long .LPBC1" "${T}.long .LPBX3"
# The skip is a plain jump under PIC, the header reached through GOTOFF.
check a_pic "-a -fpic" "$two" \
  "${T}cmpl \$0,.LPBX0@GOTOFF(%ebx)" "${T}jne .LPBZ0" "${T}leal .LPBX0@GOTOFF(%ebx),%eax" "${T}pushl %eax" \
  "${T}incl .LPBX2@GOTOFF+4(%ebx)"
check a_no_common "-a -fno-common" "$two" "${T}.align 4" ".LPBX2:" "${T}.zero${T}24"
# No block at all: N is 0, an empty counter table, LPBX3 straight before LPBX4.
check a_empty "-a" 'int v = 3;\n' "${T}.long .LPBX2" "${T}.long 0" ".LPBX2:" ".LPBX3:" ".LPBX4:" "${T}.long .LPBX3"
grep -A1 '^\.LPBX3:' "$work/a_empty.s" | grep -q '^\.LPBX4:' || { fail "a_empty: LPBX3 is not empty"; }
# With debugging information: words 8 and 9 and the line and file tables.
check a_debug "-a -g" "$two" "${T}.long .LPBX4" "${T}.long .LPBX5" "${T}.long .LPBX6" \
  ".LPBX5:" "${T}.long 1" "${T}.long 2" ".LPBX6:" "${T}.long .LPBC0"
# The end of the file: the DWARF end labels, then the block tables.
check a_dwarf "-a -gdwarf" "$two" ".L_b1:" ".L_text_e:" ".L_line_e:" ".LPBX0:" "${T}.long .LPBX5" ".LPBX5:" ".LPBX6:"
finish
