#!/bin/sh
# Bad input: each case gets its message at its line, exit status 1 and no
# object file; warnings alone keep the object and the status 0; -Z keeps the
# object after errors but still fails.
K="$ORV_BIN/kettrim"
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

# check NAME STATUS OBJECT(yes/no) EXPECTED-STDERR [OPTIONS...]; source in t.s
check() {
  name=$1 want_status=$2 want_object=$3 want=$4
  shift 4
  rm -f t.o
  "$K" "$@" -o t.o t.s 2> err
  status=$?
  if [ -n "$want" ]; then printf '%s\n' "$want" > want; else : > want; fi
  if [ "$status" != "$want_status" ] || ! diff want err > /dev/null; then
    fail "$name: status $status (want $want_status)"; diff want err
  fi
  if [ "$want_object" = yes ] && [ ! -f t.o ]; then fail "$name: no object"; fi
  if [ "$want_object" = no ] && [ -f t.o ]; then fail "$name: object left behind"; fi
}

H='t.s: Assembler messages:'

printf '\tnop\n\tfoo %%eax\n' > t.s
check mnemonic 1 no "$H
t.s:2: Error: no such 386 instruction: \`foo'"

printf '\t.nosuch 1,2\n\t.byte 1\n' > t.s
check directive 1 no "$H
t.s:1: Error: Unknown pseudo-op:  \`.nosuch'"

printf '\tmovl %%eax\n' > t.s
check operands 1 no "$H
t.s:1: Error: operands given don't match any known 386 instruction"

# A bad statement met again is reported again.
printf '\tmovl %%eax\n\tmovl %%eax,%%bogus\n\tmovl %%eax\n\tmovl %%eax,%%bogus\n' > t.s
check repeated 1 no "$H
t.s:1: Error: operands given don't match any known 386 instruction
t.s:2: Error: bad register name ('%bogus')
t.s:3: Error: operands given don't match any known 386 instruction
t.s:4: Error: bad register name ('%bogus')"

# The exchange-and-add and compare-and-exchange instructions take the
# register first: reversed, they would set the direction bit of another
# instruction's opcode (lss, btr).
printf '\tcmpxchg 4(%%ebx),%%ecx\n\txadd 4(%%ebx),%%cl\n' > t.s
check reversed-cmpxchg 1 no "$H
t.s:1: Error: operands given don't match any known 386 instruction
t.s:2: Error: operands given don't match any known 386 instruction"

# The bit scans and bit tests have no byte forms: a byte register or a 'b'
# suffix must not be taken for the doubleword instruction of the same
# opcode.
printf '\tbsf %%cl,%%bl\n\tbsr 4(%%ebx),%%bl\n\tbt $5,%%bl\n\tbtcb $5,4(%%ebx)\n\tbtr %%cl,4(%%ebx)\n\tbtsb %%cl,%%dl\n' > t.s
check byte-bit-operands 1 no "$H
t.s:1: Error: operands given don't match any known 386 instruction
t.s:2: Error: operands given don't match any known 386 instruction
t.s:3: Error: operands given don't match any known 386 instruction
t.s:4: Error: operands given don't match any known 386 instruction
t.s:5: Error: operands given don't match any known 386 instruction
t.s:6: Error: operands given don't match any known 386 instruction"

printf '\taddb $1,%%esi\n' > t.s
check suffix 1 no "$H
t.s:1: Error: register does not match opcode suffix"

printf '\tmovl (%%bx),%%eax\n' > t.s
check base16 1 no "$H
t.s:1: Error: base/index register must be 32 bit register"

printf '\tmovl (%%eax,%%esp),%%eax\n' > t.s
check esp_index 1 no "$H
t.s:1: Error: %esp may not be used as an index register"

printf '\tjmp 1b\n' > t.s
check backward_label 1 no "$H
t.s:1: Error: backw. ref to unknown label \"1:\", 0 assumed."

printf '\tjmp 2f\n\tnop\n' > t.s
check forward_label 1 no "$H
t.s:2: Error: local label \"2\" (instance number 1 of a fb label) is not defined"

printf '\t.long a*b\n' > t.s
check complex 1 no "$H
t.s:1: Error: expression too complex for fixup"

printf '\t.macro m\n\tnop\n' > t.s
check macro_eof 1 no "$H
t.s:1: Error: unexpected end of file in macro definition"

printf '\t.rept 2\n\tnop\n' > t.s
check rept_eof 1 no "$H
t.s:1: Error: rept without endr"

printf 'm:\t.macro (a\n\t.endm\n' > t.s
check formals 1 no "$H
t.s:1: Error: missing ) after formals"

printf '\t.macro m a\n\t.byte \\(\\a\n\t.endm\n\tm 1\n' > t.s
check misplaced 1 no "$H
t.s:4: Error: missplaced )
t.s:4: Warning: zero assumed for missing expression
t.s:4: Error: Rest of line ignored. First ignored character valued 0x0."

printf '\t.macro m a\n\t.byte \\a\n\t.endm\n\tm 1,2\n' > t.s
check positional 1 no "$H
t.s:4: Error: too many positional arguments"

printf '\t.endif\n' > t.s
check endif 1 no "$H
t.s:1: Error: \".endif\" without \".if\""

printf '\t.if 1\n\t.else\n\t.else\n\t.endif\n' > t.s
check duplicate_else 1 no "$H
t.s:3: Error: duplicate \"else\" - ignored
t.s:2: Error: here is the previous \"else\"
t.s:1: Error: here is the previous \"if\""

printf '\t.byte 256\n' > t.s
check warning_only 0 yes "$H
t.s:1: Warning: Value 0x100 truncated to 0x0."

check warning_suppressed 0 yes "" -W

check warning_with_Z 1 yes "$H
t.s:1: Warning: Value 0x100 truncated to 0x0.
t.s:1: Warning: 0 errors, 1 warning, generating bad object file.
" -Z

printf '\tfoo\n' > t.s
check error_with_Z 1 yes "$H
t.s:1: Error: no such 386 instruction: \`foo'
t.s:1: Warning: 1 error, 0 warnings, generating bad object file.
" -Z

printf '\t.abort\n' > t.s
check abort 1 no "$H
t.s:1: Fatal error: .abort detected.  Abandoning ship."

printf 'x: nop\nx: nop\n' > t.s
check redefined 1 no "$H
t.s:2: Fatal error: Symbol x already defined."

printf '\t.macro r\n\tr\n\t.endm\n\tr\n' > t.s
check nesting 1 no "$H
t.s:4: Fatal error: macros nested too deeply"

awk 'BEGIN { s = "\t.byte 1"; for (i = 0; i < 20000; i++) s = s ",1"; print s }' > t.s
check long_line 1 no "$H
t.s: Fatal error: Source line too long. Please change file input-scrub then rebuild assembler."

printf '\tnop\n\t.byte 1' > t.s
check partial_line 0 yes "$H
t.s:1: Warning: Partial line at end of file ignored" -f

printf '\t.include "nofile.s"\n\tnop\n' > t.s
check include_missing 1 no "$H
t.s:1: Error: Can't open nofile.s for reading.
t.s:1: nofile.s: No such file or directory"

# A directive missing the comma after its first operand says so and skips
# its statement; .psize may stop after the height.
printf '\t.comm sym\n\t.size sym\n\t.ifeqs "a"\n\t.stabs "x"\n\t.xstabs ".stab" "x"\n\t.set val\n\t.lsym loc\n\t.dcb.d 2\n\t.psize 10\n\t.long 1\n' > t.s
check missing_commas 1 no "$H
t.s:1: Error: Expected comma after symbol-name
t.s:2: Error: expected comma after name \`sym' in .size directive
t.s:3: Error: .ifeqs syntax error
t.s:4: Warning: .stabs: Missing comma
t.s:5: Error: comma missing in .xstabs
t.s:6: Error: Expected comma after name \"val\"
t.s:7: Error: Expected comma after name \"loc\"
t.s:8: Error: missing value"

# .org of an undefined symbol or of a number too big for an address goes
# to zero.
printf '\t.org nowhere\n\t.org 0x123456789abcdef0123\n\t.long 1\n' > t.s
check org_zero 1 no "$H
t.s:1: Warning: symbol \"nowhere\" undefined; zero assumed
t.s:2: Error: expected address expression; zero assumed"

# The absolute section holds no bytes: an instruction there is reported and
# moves to the text section; a fill of unknown size is reported as well.
printf '\t.struct 0\n\tnop\n\t.ascii "x"\n\t.struct 4\n\t.space unknown\n' > t.s
check absolute_section 1 no "$H
t.s:2: Error: attempt to allocate data in absolute section
t.s:5: Error: space allocation too complex in absolute section"

# @GOTOFF takes a symbol plus a constant; anything else is reported and the
# instruction dropped.
printf '\tmovl 5@GOTOFF(%%ebx),%%eax\n\tmovl a-b@GOTOFF(%%ebx),%%eax\n\tmovl x+4@GOTOFF(%%ebx),%%eax\n' > t.s
check gotoff_operand 1 no "$H
t.s:1: Error: @GOTOFF needs a symbol plus a constant, not \`5@GOTOFF'
t.s:2: Error: @GOTOFF needs a symbol plus a constant, not \`a-b@GOTOFF'"

# A .word difference that cannot be settled is reported at its own line,
# like one of four bytes, whichever section its symbols lie in.
printf '\t.data\na:\t.word b-a\n\t.long 0\n\t.set b,0\n' > t.s
check word_difference 1 no "$H
t.s:2: Error: Negative of non-absolute symbol a"
printf '\t.data\n\t.word x-y\n\t.long 0\n' > t.s
check word_undefined 1 no "$H
t.s:2: Error: Can't emit reloc {- *UND*-seg symbol \"y\"} @ file address 0.
t.s:2: Error: Can not do 2 byte relocation
t.s:3: Fatal error: Cannot generate relocation type for symbol x, code @@uninitialized@@"

# A jump or call whose target turns out to be a number is reported at its
# line (the call's field was made first, the jump's when it was sized); no object is left with a relocation against no symbol.
printf '\tjmp far\n\tnop\n\tcall far\n\tfar = 0x100\n' > t.s
check absolute_jump_target 1 no "$H
t.s:3: Error: pc-relative reference to an absolute address cannot be relocated
t.s:1: Error: pc-relative reference to an absolute address cannot be relocated"

finish
