// The i386 opcode rows: one row per instruction form, with its mnemonic,
// its opcode bytes, its operand shape (operand count, the operand classes
// of each position in AT&T order, the ModRM form, the suffix rule) and the
// extension opcode of the forms with a /digit in the ModRM reg field. The
// assembler expands the rows into its opcode templates, in row order; the
// disassembler into its one-byte, two-byte, group and x87 maps, where the
// first row that reaches an opcode gives the entry (a row marked
// shown_first before the others), printed as the shape says unless the row
// gives its own decoder text. So a later spelling of an instruction (jc
// after jb) is the assembler's alone without a mark; a row that only one
// side uses otherwise says so: assembler_only, and decoder_only for what
// the assembler does not write.
#pragma once

#include <cstdint>

#include "support/i386/conditions.h"
#include "support/i386/prefixes.h"
#include "support/i386/x87.h"

namespace i386_facts {

// The operand classes of a shape position, and the modifier bits of a
// shape: the ModRM form, the opcode bits that select size and direction,
// the short forms, the kinds of jump and the implied suffix.
namespace operand_bits {

// Each operand class is one bit, so a position that takes several is their OR, and the last two
// lines name such unions. REG is R8, R16 and R32. IMM is 0x78, I8 to I32, and leaves out I1. MEM
// is 0xfe00, the displacement bits, M8 to M32 and BIDX; WMEM is 0xee00, the same without M8.
// IMPLICIT_REGS joins ACC, FACC, COUNT and PORT, SPECIAL_REGS the CTRL, DBG, TST and segment bits,
// MATCH_MASK M8, BIDX and ABSJ. The unions are plain numbers, so a changed bit must be changed in
// them too.
enum : uint32_t {
  R8 = 0x1, R16 = 0x2, R32 = 0x4, I8 = 0x8, I8S = 0x10, I16 = 0x20, I32 = 0x40, I1 = 0x80,
  D8 = 0x200, D16 = 0x400, D32 = 0x800, M8 = 0x1000, M16 = 0x2000, M32 = 0x4000, BIDX = 0x8000,
  PORT = 0x10000, COUNT = 0x20000, CTRL = 0x40000, DBG = 0x80000, TST = 0x100000, FREG = 0x200000,
  FACC = 0x400000, SEG2 = 0x800000, SEG3 = 0x1000000, ACC = 0x2000000, ABSJ = 0x4000000,
  AB8 = 0x8000000, AB16 = 0x10000000, AB32 = 0x20000000,
  REG = 0x7, WREG = R16 | R32, IMM = 0x78, DISP = 0xe00, MEM = 0xfe00, WMEM = 0xee00,
  IMPLICIT_REGS = 0x2430000, MATCH_MASK = 0x4009000, SPECIAL_REGS = 0x19c0000,
};

// These bits share their numbers with the operand classes above (W_BIT and R8 are both 0x1), and
// both enums are plain uint32_t, so the compiler doesn't notice a class put in the modifier field.
// W_BIT, D_BIT and FLOAT_D have the value of the opcode bit they stand for: 0x88 with both W_BIT
// and D_BIT is 0x8b, and 0xd8c0 with FLOAT_D is 0xdcc0.
enum : uint32_t {
  W_BIT = 0x1, D_BIT = 0x2, SHORT_REG = 0x10, SHORT_REG_W = 0x20, SEG2_SHORT = 0x40,
  SEG3_SHORT = 0x80, REL_JUMP = 0x100, FAR_JUMP = 0x200, FLOAT_D = 0x400, NO_MODRM = 0x800,
  MODRM = 0x1000, IMUL_DUP = 0x2000, JUMP_BYTE = 0x4000, JUMP_DWORD = 0x8000,
  REVERSE_REGS = 0x10000, SUFFIX_W = 0x20000, SUFFIX_L = 0x40000,
};

}  // namespace operand_bits
using namespace operand_bits;

// The extension opcode of a row that has none.
constexpr uint32_t NO_EXTENSION = 0xff;

// An operand shape: the operand count, the modifier bits and the operand
// types of the positions, and whether the extension opcode is used; the
// templates of many mnemonics share one. The names give the operand types
// in AT&T order (rm: a register or memory; w, l: the implied suffix or the
// W bit; ext: an extension opcode in the ModRM reg field).
struct operand_shape {
  // A position past the operand count holds 0 in the shapes below. The types follow AT&T order,
  // source first, so in most two-operand shapes types[1] is the destination.
  uint32_t operands, modifier, types[3];
  // Must agree with the row: opcode_rows_are_whole stops the build when a row the assembler uses
  // has an extension opcode and its shape says false, or the other way round.
  bool extension;
};

// The address is a bare 32-bit displacement with no ModRM byte. For mov at 0xa0, W_BIT gives 0xa1
// for the larger accumulator and D_BIT gives 0xa2 and 0xa3, the stores.
inline constexpr operand_shape acc_moffs = {2, W_BIT | D_BIT | NO_MODRM, {D32, ACC, 0}, false};
// One row stands for four opcodes: mov at 0x88 covers 0x88 and 0x89 with the register as source,
// 0x8a and 0x8b with it as destination. The types are written for the first pair; D_BIT stands for
// the operands exchanged.
inline constexpr operand_shape reg_rm_wd = {2, W_BIT | D_BIT | MODRM, {REG, REG | MEM, 0}, false};
// The register number sits in the low three opcode bits and the size bit is 0x8, not 0x1, hence
// SHORT_REG_W in place of W_BIT. With mov at 0xb0, a byte register gives 0xb0 to 0xb7 and a larger
// one 0xb8 to 0xbf.
inline constexpr operand_shape imm_short_reg = {2, SHORT_REG_W, {IMM, REG, 0}, false};
// Differs from imm_rm_w_ext just in naming no extension opcode; mov at 0xc6 uses it.
inline constexpr operand_shape imm_rm_w = {2, W_BIT | MODRM, {IMM, REG | MEM, 0}, false};
// Both segment classes are allowed, so that one row serves all six segment registers. 0x8c stores
// the segment register, and D_BIT turns it into 0x8e, the load.
inline constexpr operand_shape seg_rm16 = {2, D_BIT | MODRM, {SEG2 | SEG3, MEM | R16, 0}, false};
// D_BIT tells the directions apart: 0f 20 reads the control register, 0f 22 writes it. Memory is
// no operand here.
inline constexpr operand_shape ctrl_r32 = {2, D_BIT | MODRM, {CTRL, R32, 0}, false};
// As ctrl_r32, at 0f 21 and 0f 23.
inline constexpr operand_shape debug_r32 = {2, D_BIT | MODRM, {DBG, R32, 0}, false};
// As ctrl_r32, at 0f 24 and 0f 26.
inline constexpr operand_shape test_r32 = {2, D_BIT | MODRM, {TST, R32, 0}, false};
// The source comes first and belongs in rm, so REVERSE_REGS is needed when both operands are
// registers: movsbl %cl,%edx has reg 2 and rm 1, ModRM 0xd1. Without it the two would change
// places, giving 0xca.
inline constexpr operand_shape rm8_r32_l =
    {2, MODRM | REVERSE_REGS | SUFFIX_L, {MEM | R8, R32, 0}, false};
// Shares opcode 0xfbe with rm8_r32_l; the implied word suffix is what separates movsbw from
// movsbl.
inline constexpr operand_shape rm8_r16_w =
    {2, MODRM | REVERSE_REGS | SUFFIX_W, {MEM | R8, R16, 0}, false};
// No suffix bit is needed, since R32 is the one destination class and the source is 16 bits wide
// by its type.
inline constexpr operand_shape rm16_r32 = {2, MODRM | REVERSE_REGS, {MEM | R16, R32, 0}, false};
// The destination may be a word or a doubleword, so the size is left to the register or a written
// suffix; the source stays a byte either way.
inline constexpr operand_shape rm8_wreg = {2, MODRM | REVERSE_REGS, {MEM | R8, WREG, 0}, false};
// The register number is added in the low three opcode bits and no ModRM byte follows: push at
// 0x50 with %ebx, number 3, is 0x53. Byte registers are left out, as these opcodes have no byte
// form.
inline constexpr operand_shape short_wreg = {1, SHORT_REG, {WREG, 0, 0}, false};
// For push (/6 of 0xff) and pop (/0 of 0x8f). WREG and WMEM keep byte operands out. pushl (%eax)
// has mod 0, reg 6 and rm 0, so its bytes are ff 30.
inline constexpr operand_shape wreg_wmem_ext = {1, MODRM, {WREG | WMEM, 0, 0}, true};
// An 8-bit immediate that the processor sign-extends: push of -1 is 6a ff. Its push row stands
// before the imm16_32 one, so the assembler tries the short form first.
inline constexpr operand_shape imm8s = {1, NO_MODRM, {I8S, 0, 0}, false};
// The full-size immediate, for values that don't fit imm8s.
inline constexpr operand_shape imm16_32 = {1, NO_MODRM, {I16 | I32, 0, 0}, false};
// The segment number goes in bits 3 and 4 of the opcode: push at 0x06 becomes 0x0e for %cs, 0x16
// for %ss and 0x1e for %ds.
inline constexpr operand_shape short_seg2 = {1, SEG2_SHORT, {SEG2, 0, 0}, false};
// For %fs and %gs, whose push is 0f a0 and 0f a8, and pop 0f a1 and 0f a9.
inline constexpr operand_shape short_seg3 = {1, SEG3_SHORT, {SEG3, 0, 0}, false};
// The row's opcode is the whole instruction, even where it has several bytes: aad is 0xd50a, its
// usual operand byte 0x0a included. The prefix rows use this shape too, and decoder_only puts it
// where a shape must stand.
inline constexpr operand_shape no_operands = {0, NO_MODRM, {0, 0, 0}, false};
// The xchg with the accumulator written second. It encodes the same bytes as acc_short_wreg, so
// its row is the assembler's alone.
inline constexpr operand_shape short_wreg_acc = {2, SHORT_REG, {WREG, ACC, 0}, false};
// The order the decoder prints for 0x91 to 0x97; 0x90 itself is shown as nop, whose row is marked
// shown_first.
inline constexpr operand_shape acc_short_wreg = {2, SHORT_REG, {ACC, WREG, 0}, false};
// There is no D_BIT, so the first operand is the one in the reg field. xadd %ecx,%edx has reg 1
// and rm 2, ModRM 0xca.
inline constexpr operand_shape reg_rm_w = {2, W_BIT | MODRM, {REG, REG | MEM, 0}, false};
// Lets memory be written first, for xchg and test. Neither cares which operand is which, so with
// two registers no REVERSE_REGS is needed: either placing has the same effect.
inline constexpr operand_shape rm_reg_w = {2, W_BIT | MODRM, {REG | MEM, REG, 0}, false};
// The immediate is the port number, 0 to 255; in at 0xe4 becomes 0xe5 with W_BIT.
inline constexpr operand_shape imm8_acc_w = {2, W_BIT | NO_MODRM, {I8, ACC, 0}, false};
// The port number is in %dx and the data in the accumulator. Both are implied by the opcode, so
// the instruction is a single byte, apart from prefixes.
inline constexpr operand_shape port_acc_w = {2, W_BIT | NO_MODRM, {PORT, ACC, 0}, false};
// The spelling of in and out with the accumulator left unwritten; the bytes are those of the
// two-operand rows. With no register to tell the size, it must come from elsewhere, such as a
// suffix.
inline constexpr operand_shape imm8_w = {1, W_BIT | NO_MODRM, {I8, 0, 0}, false};
// As imm8_w, with the port in %dx.
inline constexpr operand_shape port_w = {1, W_BIT | NO_MODRM, {PORT, 0, 0}, false};
// The mirror of imm8_acc_w for out, whose destination is the port.
inline constexpr operand_shape acc_imm8_w = {2, W_BIT | NO_MODRM, {ACC, I8, 0}, false};
// The mirror of port_acc_w for out.
inline constexpr operand_shape acc_port_w = {2, W_BIT | NO_MODRM, {ACC, PORT, 0}, false};
// For lea: a register source has no class here, so it doesn't match. REVERSE_REGS isn't needed,
// because memory can stand in rm alone.
inline constexpr operand_shape wmem_wreg = {2, MODRM, {WMEM, WREG, 0}, false};
// For the loads of a far pointer (lds, les, lfs, lgs, lss): the source must be memory, and the
// general register half of the result is 32 bits wide.
inline constexpr operand_shape mem_r32 = {2, MODRM, {MEM, R32, 0}, false};
// The suffix tells apart instructions that share an opcode: cwtl and cbtw are both 0x98, and the
// operand size decides which one runs.
inline constexpr operand_shape no_operands_l = {0, NO_MODRM | SUFFIX_L, {0, 0, 0}, false};
// In 32-bit code the word size means a 0x66 prefix before the opcode, so cbtw is 66 98.
inline constexpr operand_shape no_operands_w = {0, NO_MODRM | SUFFIX_W, {0, 0, 0}, false};
// The short arithmetic form, 0x83 with a sign-extended byte: addl $1,%ecx is 83 c1 01, three bytes
// against six with 0x81. Its rows stand before those with a full immediate, so the assembler tries
// it first. A value outside -128 to 127, such as 200, needs one of the later rows.
inline constexpr operand_shape imm8s_wrm_ext = {2, MODRM, {I8S, WREG | WMEM, 0}, true};
// The accumulator is implied, which saves the ModRM byte: cmp at 0x3c, or 0x3d for the larger
// sizes, is followed directly by the immediate.
inline constexpr operand_shape imm_acc_w = {2, W_BIT | NO_MODRM, {IMM, ACC, 0}, false};
// The general immediate form, with the operation in the reg field: subl $200,%ecx has mod 3, reg 5
// and rm 1, so it is 81 e9 c8 00 00 00.
inline constexpr operand_shape imm_rm_w_ext = {2, W_BIT | MODRM, {IMM, REG | MEM, 0}, true};
// One operand and a /digit: negl %eax is /3 of 0xf7, bytes f7 d8. The shift and rotate rows use it
// at 0xd0 for a shift by one whose count isn't written.
inline constexpr operand_shape rm_w_ext = {1, W_BIT | MODRM, {REG | MEM, 0, 0}, true};
// The destination is a register in the reg field, hence REVERSE_REGS; used by the two-operand
// imul, lar and lsl.
inline constexpr operand_shape wrm_wreg = {2, MODRM | REVERSE_REGS, {MEM | WREG, WREG, 0}, false};
// Three operands, destination last: imull $3,%ecx,%edx puts %edx in reg and %ecx in rm, bytes 6b
// d1 03.
inline constexpr operand_shape imm8s_wrm_wreg =
    {3, MODRM | REVERSE_REGS, {I8S, MEM | WREG, WREG}, false};
// The same with a full-size immediate, at 0x69; its imul row follows the sign-extended one, so the
// shorter form is tried first.
inline constexpr operand_shape imm_wrm_wreg =
    {3, MODRM | REVERSE_REGS, {I16 | I32, MEM | WREG, WREG}, false};
// The written register is both source and destination, and IMUL_DUP asks for it in both ModRM
// fields: imull $3,%ecx is 6b c9 03, reg 1 and rm 1.
inline constexpr operand_shape imm8s_wreg_dup = {2, MODRM | IMUL_DUP, {I8S, WREG, 0}, false};
// As imm8s_wreg_dup, with the full immediate of 0x69.
inline constexpr operand_shape imm_wreg_dup = {2, MODRM | IMUL_DUP, {I16 | I32, WREG, 0}, false};
// For div and idiv with the accumulator written out. It adds nothing to the bytes, which are those
// of the rm_w_ext rows before it, and the decoder shows those.
inline constexpr operand_shape rm_acc_w_ext = {2, W_BIT | MODRM, {REG | MEM, ACC, 0}, true};
// A shift by a written count of 1, which 0xd0 and 0xd1 imply, so no immediate byte follows: shll
// $1,%eax is d1 e0. These rows stand before the imm8 ones, which would take three bytes for the
// same shift.
inline constexpr operand_shape one_rm_w_ext = {2, W_BIT | MODRM, {I1, REG | MEM, 0}, true};
// Here the count is stored as a byte after the operand: shll $3,%eax is c1 e0 03.
inline constexpr operand_shape imm8_rm_w_ext = {2, W_BIT | MODRM, {I8, REG | MEM, 0}, true};
// The count is in %cl, implied by 0xd2 and 0xd3, so the ModRM byte describes just the operand
// shifted.
inline constexpr operand_shape count_rm_w_ext = {2, W_BIT | MODRM, {COUNT, REG | MEM, 0}, true};
// The middle operand goes in reg and the last, the destination, in rm, so there is no
// REVERSE_REGS: shldl $4,%eax,%edx has reg 0 and rm 2, bytes 0f a4 c2 04.
inline constexpr operand_shape imm8_wreg_wrm = {3, MODRM, {I8, WREG, MEM | WREG}, false};
// The double shift by %cl, one opcode above the immediate form: 0xfa5 beside 0xfa4 for shld.
inline constexpr operand_shape count_wreg_wrm = {3, MODRM, {COUNT, WREG, MEM | WREG}, false};
// The double shift with %cl left unwritten; it shares its opcode with count_wreg_wrm.
inline constexpr operand_shape wreg_wrm = {2, MODRM, {WREG, MEM | WREG, 0}, false};
// The displacement is always 32 bits and counts from the end of the instruction, so e8 00 00 00 00
// calls the next instruction. near_jump uses this shape as well, for the decoder's long
// conditional jumps.
inline constexpr operand_shape call_rel32 = {1, JUMP_DWORD, {D32, 0, 0}, false};
// A call through a register or memory, ABSJ marking the absolute target: call *%eax is /2 of 0xff,
// bytes ff d0.
inline constexpr operand_shape indirect_l_ext =
    {1, MODRM | SUFFIX_L, {REG | MEM | ABSJ, 0, 0}, true};
// Same opcode and /digit as indirect_l_ext, so the word suffix alone makes the difference between
// callw and call.
inline constexpr operand_shape indirect_w_ext =
    {1, MODRM | SUFFIX_W, {REG | MEM | ABSJ, 0, 0}, true};
// Selector first, then offset, as AT&T syntax writes them; in the instruction the offset bytes
// come before the selector.
inline constexpr operand_shape far_direct = {2, FAR_JUMP, {I16, I32, 0}, false};
// A far pointer has to be read from memory, so no register class is allowed: lcall is /3 of 0xff
// and ljmp /5.
inline constexpr operand_shape mem_l_ext = {1, MODRM | SUFFIX_L, {MEM, 0, 0}, true};
// The word form of mem_l_ext, used by lcallw.
inline constexpr operand_shape mem_w_ext = {1, MODRM | SUFFIX_W, {MEM, 0, 0}, true};
// The row holds the short opcode and the displacement may end up longer. jne starts as 0x75 with
// one byte and becomes 0f 85 with four when the target is too far; jmp goes from 0xeb to 0xe9. The
// decoder needs separate rows for the long opcodes.
inline constexpr operand_shape relaxable_jump = {1, REL_JUMP, {D8 | D16 | D32, 0, 0}, false};
// For jmp, /4 of 0xff. Of the registers just the 32-bit ones fit, and no suffix is implied, unlike
// in the call rows.
inline constexpr operand_shape indirect_ext = {1, MODRM, {MEM | R32 | ABSJ, 0, 0}, true};
// The immediate of ret and lret is the number of argument bytes to drop, 16 bits wide even with
// the l suffix.
inline constexpr operand_shape imm16_l = {1, NO_MODRM | SUFFIX_L, {I16, 0, 0}, false};
// As imm16_l, for retw and lretw.
inline constexpr operand_shape imm16_w = {1, NO_MODRM | SUFFIX_W, {I16, 0, 0}, false};
// enter takes a 16-bit frame size and an 8-bit nesting level: enter $16,$0 is c8 10 00 00.
inline constexpr operand_shape imm16_imm8_l = {2, NO_MODRM | SUFFIX_L, {I16, I8, 0}, false};
// As imm16_imm8_l, for enterw.
inline constexpr operand_shape imm16_imm8_w = {2, NO_MODRM | SUFFIX_W, {I16, I8, 0}, false};
// Though the type allows wider displacements, JUMP_BYTE stands for a jump with no long form: the
// target must lie within -128 to 127 bytes of the next instruction. The suffix separates jcxz from
// jecxz, which share 0xe3.
inline constexpr operand_shape byte_jump_w =
    {1, JUMP_BYTE | SUFFIX_W, {D8 | D16 | D32, 0, 0}, false};
// The counterpart of byte_jump_w that tests the 32-bit %ecx.
inline constexpr operand_shape byte_jump_l =
    {1, JUMP_BYTE | SUFFIX_L, {D8 | D16 | D32, 0, 0}, false};
// For the loop instructions, which have a one-byte displacement and imply no suffix.
inline constexpr operand_shape byte_jump = {1, JUMP_BYTE, {D8 | D16 | D32, 0, 0}, false};
// A condition stored as a byte, so neither a larger register nor a W bit is used. The rows fix the
// reg field at 0: sete %al is 0f 94 c0.
inline constexpr operand_shape rm8_ext = {1, MODRM, {MEM | R8, 0, 0}, true};
// The operands are implied by the opcode, and W_BIT chooses bytes or the larger size: movs is 0xa4
// or 0xa5.
inline constexpr operand_shape string_w = {0, W_BIT | NO_MODRM, {0, 0, 0}, false};
// The bit tests have no byte form (nor have the bit scans, which take
// wreg_wmem_wreg): their operands are words or doublewords.
inline constexpr operand_shape wreg_wrm_wmem = {2, MODRM, {WREG, WREG | WMEM, 0}, false};
// For the bit tests with a constant bit number, which share 0f ba and differ in the /digit: btl
// $3,%eax is /4, bytes 0f ba e0 03.
inline constexpr operand_shape imm8_wrm_ext = {2, MODRM, {I8, WREG | WMEM, 0}, true};
// One byte after the opcode: int $0x80 is cd 80.
inline constexpr operand_shape imm8 = {1, NO_MODRM, {I8, 0, 0}, false};
// bound writes its register first in AT&T order although the bounds in memory are what it reads.
// The register still goes in reg, so no REVERSE_REGS is set.
inline constexpr operand_shape r32_mem_l = {2, MODRM | SUFFIX_L, {R32, MEM, 0}, false};
// The 16-bit bound, at the same opcode as r32_mem_l.
inline constexpr operand_shape r16_mem_w = {2, MODRM | SUFFIX_W, {R16, MEM, 0}, false};
// For arpl, whose operands are 16-bit selectors; the first goes in reg.
inline constexpr operand_shape r16_rm16 = {2, MODRM, {R16, MEM | R16, 0}, false};
// Memory alone. This matters for the x87 rows, where the same first byte with mod 3 is another
// instruction: 0xd9 /0 loads a float from memory, while 0xd9c0 loads %st(0). The size comes from
// the mnemonic and opcode (flds 0xd9, fldl 0xdd), so there is no suffix bit.
inline constexpr operand_shape mem_ext = {1, MODRM, {MEM, 0, 0}, true};
// Like wreg_wmem_ext but with M8 among the memory classes; for system instructions such as lldt,
// ltr and smsw.
inline constexpr operand_shape wreg_mem_ext = {1, MODRM, {MEM | WREG, 0, 0}, true};
// For str, whose register operand is limited to 16 bits.
inline constexpr operand_shape rm16_ext = {1, MODRM, {MEM | R16, 0, 0}, true};
// The stack register number goes in the low three bits of a two-byte opcode: fldl at 0xd9c0 with
// %st(3) is d9 c3.
inline constexpr operand_shape short_freg = {1, SHORT_REG, {FREG, 0, 0}, false};
// FLOAT_D lets one row serve both directions: fadd %st(2),%st is d8 c2 and fadd %st,%st(2) is dc
// c2. The fadd and fmul rows use it; the fsub and fdiv families have a row for each direction
// instead.
inline constexpr operand_shape short_freg_facc_d = {2, SHORT_REG | FLOAT_D, {FREG, FACC, 0}, false};
// One direction, as written; %st itself takes no bits in the opcode.
inline constexpr operand_shape short_freg_facc = {2, SHORT_REG, {FREG, FACC, 0}, false};
// The reverse order, with %st(i) as the destination. The decoder prints the popping arithmetic
// such as faddp this way, through shown_first.
inline constexpr operand_shape facc_short_freg = {2, SHORT_REG, {FACC, FREG, 0}, false};
// For fnstsw and fstsw to the accumulator, which the opcode implies.
inline constexpr operand_shape acc_only = {1, NO_MODRM, {ACC, 0, 0}, false};
// For bswap, which takes 32-bit registers: bswap %ecx is 0f c9.
inline constexpr operand_shape short_r32 = {1, SHORT_REG, {R32, 0, 0}, false};
// As wrm_wreg but without M8. Source first, destination in reg: cmovge %ecx,%edx is 0f 4d d1.
inline constexpr operand_shape wreg_wmem_wreg =
    {2, MODRM | REVERSE_REGS, {WREG | WMEM, WREG, 0}, false};

// Which program uses a row: both, the assembler alone (another spelling
// of an instruction the decoder shows by an earlier row, or a form whose
// bytes it shows by another row), or the decoder alone.
enum row_use : uint8_t { USE_BOTH, USE_ASSEMBLER, USE_DECODER };

// One row: mnemonic, shape, opcode bytes, the extension opcode of the
// shapes that use one; the decoder's entry in its own notation ("boundS
// Gv,Ev": the template text, then the operand slots, destination first)
// where the shape does not give it; who uses the row; and whether the
// decoder takes it before the other rows of its opcodes.
struct opcode_row {
  // Empty in the rows decoder_only makes; elsewhere the build check requires a name, unless a
  // decoder row gives its own text.
  const char *name;
  operand_shape shape;
  // The bytes read from the most significant down: 0x88 is one byte, 0xf20 is 0f 20 and 0x9bdbe3
  // three bytes, the first being the wait that finit has and fninit lacks. Size, direction and
  // register bits are left clear for the shape to fill in.
  uint32_t opcode;
  // A /digit from 0 to 7, as it must fit the three bits of the reg field; NO_EXTENSION lies
  // outside that range, so it can't be taken for one.
  uint32_t extension = NO_EXTENSION;
  // Null means the text comes from the name and shape. Where the W bit changes the operands, a bar
  // parts the byte form from the larger one, as in mulb and mulS.
  const char *decoded = nullptr;
  row_use use = USE_BOTH;
  // Must stay false in an assembler_only row, or opcode_rows_are_whole fails.
  bool decoder_first = false;
  bool decoder_suffix = true;  // the decoder adds the shape's size letter
};

// ROW, which the decoder takes before the earlier rows that reach its
// opcode.
consteval opcode_row shown_first(opcode_row row) {
  // ROW is a copy, changed and handed back while compiling. The mark lets the table keep the
  // assembler's order and still print the preferred name: 0x9c reads pushf though pushfl and
  // pushfw come first.
  row.decoder_first = true;
  return row;
}

// ROW, used by the assembler alone.
consteval opcode_row assembler_only(opcode_row row) {
  // Used where the first row to reach an opcode isn't the one to show. Without it, 0x91 to 0x97
  // would print xchg with its operands in the other order.
  row.use = USE_ASSEMBLER;
  return row;
}

// ROW, shown by the decoder as DECODED.
consteval opcode_row shown_as(opcode_row row, const char *decoded) {
  // The pointer itself is kept, so DECODED must outlive the table; a string literal does.
  row.decoded = decoded;
  return row;
}

// A decoder entry that the assembler has no row for: OPCODE (with
// EXTENSION in a group) shown as DECODED.
consteval opcode_row decoder_only(uint32_t opcode, uint32_t extension, const char *decoded) {
  // The empty name and no_operands just fill their places. The build check exempts decoder rows
  // from matching extension to shape, which lets 0xf6 /1 stand here with a shape that has none.
  return {"", no_operands, opcode, extension, decoded, USE_DECODER};
}

// An x87 instruction without operands, its opcode from the x87 rows.
consteval opcode_row x87_fixed(const char *name) {
  // Having the opcode come from the x87 rows keeps it in one place; the lookup happens while
  // compiling, so it costs nothing at run time.
  return {name, no_operands, x87_fixed_opcode(name)};
}

// An x87 instruction on %st(i), its opcode and operand form from the x87
// rows.
consteval opcode_row x87_register(const char *name) {
  const x87_register_row &row = x87_register_row_named(name);
  // A row of any other form than X87_ONE_REGISTER gets the shape with %st(i) as source and %st as
  // destination.
  bool alone = row.form == X87_ONE_REGISTER;
  return {name, alone ? short_freg : short_freg_facc, row.opcode};
}

// A conditional move, named by the condition-code mnemonics.
consteval opcode_row cmov(uint32_t cc) {
  // CC must be 0 to 15; a larger one would index past the array, which a constant evaluation
  // rejects, so the build fails. For 13 the row is cmovge at 0xf4d. The name points into
  // cmov_mnemonics, a namespace-scope constant, and so stays valid.
  opcode_row row{cmov_mnemonics[cc].text, wreg_wmem_wreg, 0xf40 + cc};
  // The conditional moves are printed without a size letter, although their shape allows both
  // words and doublewords.
  row.decoder_suffix = false;
  return row;
}

// The near form of a conditional jump (0f 80+cc with a 32-bit
// displacement), which the assembler reaches by relaxing the short one:
// the decoder's row, named by the condition-code mnemonics.
consteval opcode_row near_jump(uint32_t cc) {
  // For CC 5 this is jne at 0xf85. The fields before the use are spelt out because the initializer
  // is positional. With no decoder text of its own, the row must have a name to pass the build
  // check.
  return {jump_mnemonics[cc].text, call_rel32, 0xf80 + cc, NO_EXTENSION, nullptr, USE_DECODER};
}

// The rows, each mnemonic's consecutive, in the assembler's table order
// (it tries a mnemonic's templates in this order); a row used by the
// decoder alone stands beside the rows of its opcode.
inline constexpr opcode_row opcode_rows[] = {
    {"mov", acc_moffs, 0xa0},
    {"mov", reg_rm_wd, 0x88},
    {"mov", imm_short_reg, 0xb0},
    {"mov", imm_rm_w, 0xc6},
    shown_as({"mov", seg_rm16, 0x8c}, "movw Ew,Sw"),
    shown_as({"mov", ctrl_r32, 0xf20}, "movl Rd,Cd"),
    shown_as({"mov", debug_r32, 0xf21}, "movl Rd,Dd"),
    shown_as({"mov", test_r32, 0xf24}, "movl Rd,Td"),
    shown_as({"movsbl", rm8_r32_l, 0xfbe}, "movsbS Gv,Eb"),
    {"movsbw", rm8_r16_w, 0xfbe},
    shown_as({"movswl", rm16_r32, 0xfbf}, "movswS Gv,Ew"),
    {"movzb", rm8_wreg, 0xfb6},
    shown_as({"movzwl", rm16_r32, 0xfb7}, "movzwS Gv,Ew"),
    {"push", short_wreg, 0x50},
    {"push", wreg_wmem_ext, 0xff, 6},
    shown_as({"push", imm8s, 0x6a}, "pushl sIb"),
    {"push", imm16_32, 0x68},
    {"push", short_seg2, 0x6},
    {"push", short_seg3, 0xfa0},
    {"pusha", no_operands, 0x60},
    {"pop", short_wreg, 0x58},
    {"pop", wreg_wmem_ext, 0x8f, 0},
    {"pop", short_seg2, 0x7},
    {"pop", short_seg3, 0xfa1},
    {"popa", no_operands, 0x61},
    assembler_only({"xchg", short_wreg_acc, 0x90}),
    {"xchg", acc_short_wreg, 0x90},
    {"xchg", reg_rm_w, 0x86},
    {"xchg", rm_reg_w, 0x86},
    {"in", imm8_acc_w, 0xe4},
    {"in", port_acc_w, 0xec},
    {"in", imm8_w, 0xe4},
    {"in", port_w, 0xec},
    {"out", acc_imm8_w, 0xe6},
    {"out", acc_port_w, 0xee},
    {"out", imm8_w, 0xe6},
    {"out", port_w, 0xee},
    {"lea", wmem_wreg, 0x8d},
    {"lds", mem_r32, 0xc5},
    {"les", mem_r32, 0xc4},
    {"lfs", mem_r32, 0xfb4},
    {"lgs", mem_r32, 0xfb5},
    {"lss", mem_r32, 0xfb2},
    {"clc", no_operands, 0xf8},
    {"cld", no_operands, 0xfc},
    {"cli", no_operands, 0xfa},
    {"clts", no_operands, 0xf06},
    decoder_only(0xf0b, NO_EXTENSION, "ud2a"),
    decoder_only(0xfb8, NO_EXTENSION, "ud2b"),
    {"cmc", no_operands, 0xf5},
    {"lahf", no_operands, 0x9f},
    {"sahf", no_operands, 0x9e},
    {"pushfl", no_operands_l, 0x9c},
    {"popfl", no_operands_l, 0x9d},
    {"pushfw", no_operands_w, 0x9c},
    {"popfw", no_operands_w, 0x9d},
    shown_first({"pushf", no_operands, 0x9c}),
    shown_first({"popf", no_operands, 0x9d}),
    {"stc", no_operands, 0xf9},
    {"std", no_operands, 0xfd},
    {"sti", no_operands, 0xfb},
    {"add", reg_rm_wd, 0x0},
    {"add", imm8s_wrm_ext, 0x83, 0},
    {"add", imm_acc_w, 0x4},
    {"add", imm_rm_w_ext, 0x80, 0},
    {"inc", short_wreg, 0x40},
    {"inc", rm_w_ext, 0xfe, 0},
    {"sub", reg_rm_wd, 0x28},
    {"sub", imm8s_wrm_ext, 0x83, 5},
    {"sub", imm_acc_w, 0x2c},
    {"sub", imm_rm_w_ext, 0x80, 5},
    {"dec", short_wreg, 0x48},
    {"dec", rm_w_ext, 0xfe, 1},
    {"sbb", reg_rm_wd, 0x18},
    {"sbb", imm8s_wrm_ext, 0x83, 3},
    {"sbb", imm_acc_w, 0x1c},
    {"sbb", imm_rm_w_ext, 0x80, 3},
    {"cmp", reg_rm_wd, 0x38},
    {"cmp", imm8s_wrm_ext, 0x83, 7},
    {"cmp", imm_acc_w, 0x3c},
    {"cmp", imm_rm_w_ext, 0x80, 7},
    {"test", rm_reg_w, 0x84},
    shown_first({"test", reg_rm_w, 0x84}),
    {"test", imm_acc_w, 0xa8},
    {"test", imm_rm_w_ext, 0xf6, 0},
    decoder_only(0xf6, 1, "(bad) Eb"),
    {"and", reg_rm_wd, 0x20},
    {"and", imm8s_wrm_ext, 0x83, 4},
    {"and", imm_acc_w, 0x24},
    {"and", imm_rm_w_ext, 0x80, 4},
    {"or", reg_rm_wd, 0x8},
    {"or", imm8s_wrm_ext, 0x83, 1},
    {"or", imm_acc_w, 0xc},
    {"or", imm_rm_w_ext, 0x80, 1},
    {"xor", reg_rm_wd, 0x30},
    {"xor", imm8s_wrm_ext, 0x83, 6},
    {"xor", imm_acc_w, 0x34},
    {"xor", imm_rm_w_ext, 0x80, 6},
    {"adc", reg_rm_wd, 0x10},
    {"adc", imm8s_wrm_ext, 0x83, 2},
    {"adc", imm_acc_w, 0x14},
    {"adc", imm_rm_w_ext, 0x80, 2},
    {"neg", rm_w_ext, 0xf6, 3},
    {"not", rm_w_ext, 0xf6, 2},
    {"aaa", no_operands, 0x37},
    {"aas", no_operands, 0x3f},
    {"daa", no_operands, 0x27},
    {"das", no_operands, 0x2f},
    {"aad", no_operands, 0xd50a},
    {"aam", no_operands, 0xd40a},
    decoder_only(0xd4, NO_EXTENSION, "aam Ib"),
    decoder_only(0xd5, NO_EXTENSION, "aad Ib"),
    {"cbw", no_operands_w, 0x98},
    {"cwd", no_operands_w, 0x99},
    {"cwde", no_operands_l, 0x98},
    {"cdq", no_operands_l, 0x99},
    {"cbtw", no_operands_w, 0x98},
    shown_first({"cwtl", no_operands_l, 0x98}),
    {"cwtd", no_operands_w, 0x99},
    shown_first({"cltd", no_operands_l, 0x99}),
    shown_as({"mul", rm_w_ext, 0xf6, 4}, "mulb %al,Eb|mulS eAX,Ev"),
    shown_as({"imul", rm_w_ext, 0xf6, 5}, "imulb %al,Eb|imulS eAX,Ev"),
    {"imul", wrm_wreg, 0xfaf},
    shown_as({"imul", imm8s_wrm_wreg, 0x6b}, "imulS Gv,Ev,Ib"),
    {"imul", imm_wrm_wreg, 0x69},
    {"imul", imm8s_wreg_dup, 0x6b},
    {"imul", imm_wreg_dup, 0x69},
    shown_as({"div", rm_w_ext, 0xf6, 6}, "divb %al,Eb|divS eAX,Ev"),
    {"div", rm_acc_w_ext, 0xf6, 6},
    shown_as({"idiv", rm_w_ext, 0xf6, 7}, "idivb %al,Eb|idivS eAX,Ev"),
    {"idiv", rm_acc_w_ext, 0xf6, 7},
    {"rol", one_rm_w_ext, 0xd0, 0},
    {"rol", imm8_rm_w_ext, 0xc0, 0},
    {"rol", count_rm_w_ext, 0xd2, 0},
    {"rol", rm_w_ext, 0xd0, 0},
    {"ror", one_rm_w_ext, 0xd0, 1},
    {"ror", imm8_rm_w_ext, 0xc0, 1},
    {"ror", count_rm_w_ext, 0xd2, 1},
    {"ror", rm_w_ext, 0xd0, 1},
    {"rcl", one_rm_w_ext, 0xd0, 2},
    {"rcl", imm8_rm_w_ext, 0xc0, 2},
    {"rcl", count_rm_w_ext, 0xd2, 2},
    {"rcl", rm_w_ext, 0xd0, 2},
    {"rcr", one_rm_w_ext, 0xd0, 3},
    {"rcr", imm8_rm_w_ext, 0xc0, 3},
    {"rcr", count_rm_w_ext, 0xd2, 3},
    {"rcr", rm_w_ext, 0xd0, 3},
    {"sal", one_rm_w_ext, 0xd0, 4},
    {"sal", imm8_rm_w_ext, 0xc0, 4},
    {"sal", count_rm_w_ext, 0xd2, 4},
    {"sal", rm_w_ext, 0xd0, 4},
    shown_first({"shl", one_rm_w_ext, 0xd0, 4}),
    shown_first({"shl", imm8_rm_w_ext, 0xc0, 4}),
    shown_first({"shl", count_rm_w_ext, 0xd2, 4}),
    shown_first({"shl", rm_w_ext, 0xd0, 4}),
    {"shld", imm8_wreg_wrm, 0xfa4},
    {"shld", count_wreg_wrm, 0xfa5},
    {"shld", wreg_wrm, 0xfa5},
    {"shr", one_rm_w_ext, 0xd0, 5},
    {"shr", imm8_rm_w_ext, 0xc0, 5},
    {"shr", count_rm_w_ext, 0xd2, 5},
    {"shr", rm_w_ext, 0xd0, 5},
    {"shrd", imm8_wreg_wrm, 0xfac},
    {"shrd", count_wreg_wrm, 0xfad},
    {"shrd", wreg_wrm, 0xfad},
    {"sar", one_rm_w_ext, 0xd0, 7},
    {"sar", imm8_rm_w_ext, 0xc0, 7},
    {"sar", count_rm_w_ext, 0xd2, 7},
    {"sar", rm_w_ext, 0xd0, 7},
    {"call", call_rel32, 0xe8},
    {"call", indirect_l_ext, 0xff, 2},
    {"callw", indirect_w_ext, 0xff, 2},
    {"lcall", far_direct, 0x9a},
    shown_as({"lcall", mem_l_ext, 0xff, 3}, "lcall *Ev"),
    {"lcallw", mem_w_ext, 0xff, 3},
    {"jmp", relaxable_jump, 0xeb},
    decoder_only(0xe9, NO_EXTENSION, "jmp Jv"),
    {"jmp", indirect_ext, 0xff, 4},
    {"ljmp", far_direct, 0xea},
    shown_as({"ljmp", mem_l_ext, 0xff, 5}, "ljmp *Ev"),
    {"ret", no_operands_l, 0xc3},
    {"ret", imm16_l, 0xc2},
    {"retw", no_operands_w, 0xc3},
    {"retw", imm16_w, 0xc2},
    {"lret", no_operands_l, 0xcb},
    {"lret", imm16_l, 0xca},
    {"lretw", no_operands_w, 0xcb},
    {"lretw", imm16_w, 0xca},
    shown_as({"enter", imm16_imm8_l, 0xc8}, "enter Iw,Ib"),
    {"leave", no_operands_l, 0xc9},
    {"enterw", imm16_imm8_w, 0xc8},
    {"leavew", no_operands_w, 0xc9},
    {"jo", relaxable_jump, 0x70},
    {"jno", relaxable_jump, 0x71},
    {"jb", relaxable_jump, 0x72},
    {"jc", relaxable_jump, 0x72},
    {"jnae", relaxable_jump, 0x72},
    {"jnb", relaxable_jump, 0x73},
    {"jnc", relaxable_jump, 0x73},
    shown_first({"jae", relaxable_jump, 0x73}),
    {"je", relaxable_jump, 0x74},
    {"jz", relaxable_jump, 0x74},
    {"jne", relaxable_jump, 0x75},
    {"jnz", relaxable_jump, 0x75},
    {"jbe", relaxable_jump, 0x76},
    {"jna", relaxable_jump, 0x76},
    {"jnbe", relaxable_jump, 0x77},
    shown_first({"ja", relaxable_jump, 0x77}),
    {"js", relaxable_jump, 0x78},
    {"jns", relaxable_jump, 0x79},
    {"jp", relaxable_jump, 0x7a},
    {"jpe", relaxable_jump, 0x7a},
    {"jnp", relaxable_jump, 0x7b},
    {"jpo", relaxable_jump, 0x7b},
    {"jl", relaxable_jump, 0x7c},
    {"jnge", relaxable_jump, 0x7c},
    {"jnl", relaxable_jump, 0x7d},
    {"jge", relaxable_jump, 0x7d},
    {"jle", relaxable_jump, 0x7e},
    {"jng", relaxable_jump, 0x7e},
    {"jnle", relaxable_jump, 0x7f},
    shown_first({"jg", relaxable_jump, 0x7f}),
    near_jump(0x0), near_jump(0x1), near_jump(0x2), near_jump(0x3),
    near_jump(0x4), near_jump(0x5), near_jump(0x6), near_jump(0x7),
    near_jump(0x8), near_jump(0x9), near_jump(0xa), near_jump(0xb),
    near_jump(0xc), near_jump(0xd), near_jump(0xe), near_jump(0xf),
    shown_as({"jcxz", byte_jump_w, 0xe3}, "jCcxz Jb"),
    {"jecxz", byte_jump_l, 0xe3},
    {"loop", byte_jump, 0xe2},
    {"loopz", byte_jump, 0xe1},
    shown_first({"loope", byte_jump, 0xe1}),
    {"loopnz", byte_jump, 0xe0},
    shown_first({"loopne", byte_jump, 0xe0}),
    {"seto", rm8_ext, 0xf90, 0},
    {"setno", rm8_ext, 0xf91, 0},
    {"setb", rm8_ext, 0xf92, 0},
    {"setc", rm8_ext, 0xf92, 0},
    {"setnae", rm8_ext, 0xf92, 0},
    {"setnb", rm8_ext, 0xf93, 0},
    {"setnc", rm8_ext, 0xf93, 0},
    shown_first({"setae", rm8_ext, 0xf93, 0}),
    {"sete", rm8_ext, 0xf94, 0},
    {"setz", rm8_ext, 0xf94, 0},
    {"setne", rm8_ext, 0xf95, 0},
    {"setnz", rm8_ext, 0xf95, 0},
    {"setbe", rm8_ext, 0xf96, 0},
    {"setna", rm8_ext, 0xf96, 0},
    {"setnbe", rm8_ext, 0xf97, 0},
    shown_first({"seta", rm8_ext, 0xf97, 0}),
    {"sets", rm8_ext, 0xf98, 0},
    {"setns", rm8_ext, 0xf99, 0},
    {"setp", rm8_ext, 0xf9a, 0},
    {"setpe", rm8_ext, 0xf9a, 0},
    {"setnp", rm8_ext, 0xf9b, 0},
    {"setpo", rm8_ext, 0xf9b, 0},
    {"setl", rm8_ext, 0xf9c, 0},
    {"setnge", rm8_ext, 0xf9c, 0},
    {"setnl", rm8_ext, 0xf9d, 0},
    shown_first({"setge", rm8_ext, 0xf9d, 0}),
    {"setle", rm8_ext, 0xf9e, 0},
    {"setng", rm8_ext, 0xf9e, 0},
    {"setnle", rm8_ext, 0xf9f, 0},
    shown_first({"setg", rm8_ext, 0xf9f, 0}),
    shown_as({"cmps", string_w, 0xa6}, "cmpsb Yb,Xb|cmpsS Yv,Xv"),
    {"scmp", string_w, 0xa6},
    shown_as({"ins", string_w, 0x6c}, "insb Yb,(%dx)|insS Yv,(%dx)"),
    shown_as({"outs", string_w, 0x6e}, "outsb (%dx),Xb|outsS (%dx),Xv"),
    shown_as({"lods", string_w, 0xac}, "lodsb %al,Xb|lodsS eAX,Xv"),
    {"slod", string_w, 0xac},
    shown_as({"movs", string_w, 0xa4}, "movsb Yb,Xb|movsS Yv,Xv"),
    {"smov", string_w, 0xa4},
    shown_as({"scas", string_w, 0xae}, "scasb %al,Yb|scasS eAX,Yv"),
    {"ssca", string_w, 0xae},
    shown_as({"stos", string_w, 0xaa}, "stosb Yb,%al|stosS Yv,eAX"),
    {"ssto", string_w, 0xaa},
    {"xlat", no_operands, 0xd7},
    {"bsf", wreg_wmem_wreg, 0xfbc},
    {"bsr", wreg_wmem_wreg, 0xfbd},
    {"bt", wreg_wrm_wmem, 0xfa3},
    {"bt", imm8_wrm_ext, 0xfba, 4},
    {"btc", wreg_wrm_wmem, 0xfbb},
    {"btc", imm8_wrm_ext, 0xfba, 7},
    {"btr", wreg_wrm_wmem, 0xfb3},
    {"btr", imm8_wrm_ext, 0xfba, 6},
    {"bts", wreg_wrm_wmem, 0xfab},
    {"bts", imm8_wrm_ext, 0xfba, 5},
    {"int", imm8, 0xcd},
    {"int3", no_operands, 0xcc},
    {"into", no_operands, 0xce},
    {"iret", no_operands_l, 0xcf},
    {"iretw", no_operands_w, 0xcf},
    {"rsm", no_operands, 0xfaa},
    shown_as({"boundl", r32_mem_l, 0x62}, "boundS Gv,Ev"),
    {"boundw", r16_mem_w, 0x62},
    {"hlt", no_operands, 0xf4},
    {"wait", no_operands, WAIT_PREFIX},
    shown_first({"nop", no_operands, 0x90}),
    {"arpl", r16_rm16, 0x63},
    shown_as({"lar", wrm_wreg, 0xf02}, "larS Gv,Ew"),
    shown_as({"lgdt", mem_ext, 0xf01, 2}, "lgdt Ew"),
    shown_as({"lidt", mem_ext, 0xf01, 3}, "lidt Ew"),
    shown_as({"lldt", wreg_mem_ext, 0xf00, 2}, "lldt Ew"),
    shown_as({"lmsw", wreg_mem_ext, 0xf01, 6}, "lmsw Ew"),
    shown_as({"lsl", wrm_wreg, 0xf03}, "lslS Gv,Ew"),
    shown_as({"ltr", wreg_mem_ext, 0xf00, 3}, "ltr Ew"),
    shown_as({"sgdt", mem_ext, 0xf01, 0}, "sgdt Ew"),
    shown_as({"sidt", mem_ext, 0xf01, 1}, "sidt Ew"),
    shown_as({"sldt", wreg_mem_ext, 0xf00, 0}, "sldt Ew"),
    shown_as({"smsw", wreg_mem_ext, 0xf01, 4}, "smsw Ew"),
    {"str", rm16_ext, 0xf00, 1},
    shown_as({"verr", wreg_mem_ext, 0xf00, 4}, "verr Ew"),
    shown_as({"verw", wreg_mem_ext, 0xf00, 5}, "verw Ew"),
    x87_register("fld"),
    {"flds", mem_ext, 0xd9, 0},
    {"fldl", mem_ext, 0xdd, 0},
    {"fldl", short_freg, 0xd9c0},
    {"fild", mem_ext, 0xdf, 0},
    {"fildl", mem_ext, 0xdb, 0},
    {"fildq", mem_ext, 0xdf, 5},
    shown_first({"fildll", mem_ext, 0xdf, 5}),
    {"fldt", mem_ext, 0xdb, 5},
    {"fbld", mem_ext, 0xdf, 4},
    x87_register("fst"),
    {"fsts", mem_ext, 0xd9, 2},
    {"fstl", mem_ext, 0xdd, 2},
    {"fstl", short_freg, 0xddd0},
    {"fist", mem_ext, 0xdf, 2},
    {"fistl", mem_ext, 0xdb, 2},
    x87_register("fstp"),
    {"fstps", mem_ext, 0xd9, 3},
    {"fstpl", mem_ext, 0xdd, 3},
    {"fstpl", short_freg, 0xddd8},
    {"fistp", mem_ext, 0xdf, 3},
    {"fistpl", mem_ext, 0xdb, 3},
    {"fistpq", mem_ext, 0xdf, 7},
    shown_first({"fistpll", mem_ext, 0xdf, 7}),
    {"fstpt", mem_ext, 0xdb, 7},
    {"fbstp", mem_ext, 0xdf, 6},
    x87_register("fxch"),
    {"fxch", no_operands, 0xd9c9},
    x87_register("fcom"),
    {"fcoms", mem_ext, 0xd8, 2},
    {"ficoml", mem_ext, 0xda, 2},
    {"fcoml", mem_ext, 0xdc, 2},
    {"fcoml", short_freg, 0xd8d0},
    shown_as({"ficoms", mem_ext, 0xde, 2}, "ficom"),
    x87_register("fcomp"),
    {"fcomps", mem_ext, 0xd8, 3},
    {"ficompl", mem_ext, 0xda, 3},
    {"fcompl", mem_ext, 0xdc, 3},
    {"fcompl", short_freg, 0xd8d8},
    shown_as({"ficomps", mem_ext, 0xde, 3}, "ficomp"),
    x87_fixed("fcompp"),
    x87_register("fucom"),
    x87_register("fucomp"),
    x87_fixed("fucompp"),
    x87_fixed("ftst"),
    x87_fixed("fxam"),
    x87_fixed("fld1"),
    x87_fixed("fldl2t"),
    x87_fixed("fldl2e"),
    x87_fixed("fldpi"),
    x87_fixed("fldlg2"),
    x87_fixed("fldln2"),
    x87_fixed("fldz"),
    {"fadd", short_freg, 0xd8c0},
    shown_first({"fadd", short_freg_facc_d, 0xd8c0}),
    {"fadd", no_operands, 0xdcc1},
    {"faddp", short_freg, 0xdec0},
    {"faddp", short_freg_facc, 0xdec0},
    shown_first({"faddp", facc_short_freg, 0xdec0}),
    {"faddp", no_operands, 0xdec1},
    {"fadds", mem_ext, 0xd8, 0},
    {"fiaddl", mem_ext, 0xda, 0},
    {"faddl", mem_ext, 0xdc, 0},
    shown_as({"fiadds", mem_ext, 0xde, 0}, "fiadd"),
    {"fsub", short_freg, 0xd8e0},
    shown_first({"fsub", short_freg_facc, 0xd8e0}),
    {"fsub", facc_short_freg, 0xdce0},
    {"fsub", no_operands, 0xdce1},
    {"fsubp", short_freg, 0xdee0},
    {"fsubp", short_freg_facc, 0xdee0},
    shown_first({"fsubp", facc_short_freg, 0xdee0}),
    {"fsubp", no_operands, 0xdee1},
    {"fsubs", mem_ext, 0xd8, 4},
    {"fisubl", mem_ext, 0xda, 4},
    {"fsubl", mem_ext, 0xdc, 4},
    shown_as({"fisubs", mem_ext, 0xde, 4}, "fisub"),
    {"fsubr", short_freg, 0xd8e8},
    shown_first({"fsubr", short_freg_facc, 0xd8e8}),
    {"fsubr", facc_short_freg, 0xdce8},
    {"fsubr", no_operands, 0xdce9},
    {"fsubrp", short_freg, 0xdee8},
    {"fsubrp", short_freg_facc, 0xdee8},
    shown_first({"fsubrp", facc_short_freg, 0xdee8}),
    {"fsubrp", no_operands, 0xdee9},
    {"fsubrs", mem_ext, 0xd8, 5},
    {"fisubrl", mem_ext, 0xda, 5},
    {"fsubrl", mem_ext, 0xdc, 5},
    shown_as({"fisubrs", mem_ext, 0xde, 5}, "fisubr"),
    {"fmul", short_freg, 0xd8c8},
    shown_first({"fmul", short_freg_facc_d, 0xd8c8}),
    {"fmul", no_operands, 0xdcc9},
    {"fmulp", short_freg, 0xdec8},
    {"fmulp", short_freg_facc, 0xdec8},
    shown_first({"fmulp", facc_short_freg, 0xdec8}),
    {"fmulp", no_operands, 0xdec9},
    {"fmuls", mem_ext, 0xd8, 1},
    {"fimull", mem_ext, 0xda, 1},
    {"fmull", mem_ext, 0xdc, 1},
    shown_as({"fimuls", mem_ext, 0xde, 1}, "fimul"),
    {"fdiv", short_freg, 0xd8f0},
    shown_first({"fdiv", short_freg_facc, 0xd8f0}),
    {"fdiv", facc_short_freg, 0xdcf0},
    {"fdiv", no_operands, 0xdcf1},
    {"fdivp", short_freg, 0xdef0},
    {"fdivp", short_freg_facc, 0xdef0},
    shown_first({"fdivp", facc_short_freg, 0xdef0}),
    {"fdivp", no_operands, 0xdef1},
    {"fdivs", mem_ext, 0xd8, 6},
    {"fidivl", mem_ext, 0xda, 6},
    {"fdivl", mem_ext, 0xdc, 6},
    shown_as({"fidivs", mem_ext, 0xde, 6}, "fidiv"),
    {"fdivr", short_freg, 0xd8f8},
    shown_first({"fdivr", short_freg_facc, 0xd8f8}),
    {"fdivr", facc_short_freg, 0xdcf8},
    {"fdivr", no_operands, 0xdcf9},
    {"fdivrp", short_freg, 0xdef8},
    {"fdivrp", short_freg_facc, 0xdef8},
    shown_first({"fdivrp", facc_short_freg, 0xdef8}),
    {"fdivrp", no_operands, 0xdef9},
    {"fdivrs", mem_ext, 0xd8, 7},
    {"fidivrl", mem_ext, 0xda, 7},
    {"fdivrl", mem_ext, 0xdc, 7},
    shown_as({"fidivrs", mem_ext, 0xde, 7}, "fidivr"),
    x87_fixed("f2xm1"),
    x87_fixed("fyl2x"),
    x87_fixed("fptan"),
    x87_fixed("fpatan"),
    x87_fixed("fxtract"),
    x87_fixed("fprem1"),
    x87_fixed("fdecstp"),
    x87_fixed("fincstp"),
    x87_fixed("fprem"),
    x87_fixed("fyl2xp1"),
    x87_fixed("fsqrt"),
    x87_fixed("fsincos"),
    x87_fixed("frndint"),
    x87_fixed("fscale"),
    x87_fixed("fsin"),
    x87_fixed("fcos"),
    x87_fixed("fchs"),
    x87_fixed("fabs"),
    // The 287's own instructions, which the decoder names.
    decoder_only(0xdbe0, NO_EXTENSION, "feni(287 only)"),
    decoder_only(0xdbe1, NO_EXTENSION, "fdisi(287 only)"),
    decoder_only(0xdbe4, NO_EXTENSION, "fNsetpm(287 only)"),
    shown_as({"fninit", no_operands, 0xdbe3}, "fNinit"),
    {"finit", no_operands, 0x9bdbe3},
    {"fldcw", mem_ext, 0xd9, 5},
    shown_as({"fnstcw", mem_ext, 0xd9, 7}, "fNstcw"),
    {"fstcw", mem_ext, 0x9bd9, 7},
    shown_as({"fnstsw", acc_only, 0xdfe0}, "fNstsw"),
    shown_as({"fnstsw", mem_ext, 0xdd, 7}, "fNstsw"),
    {"fnstsw", no_operands, 0xdfe0},
    {"fstsw", acc_only, 0x9bdfe0},
    {"fstsw", mem_ext, 0x9bdd, 7},
    {"fstsw", no_operands, 0x9bdfe0},
    shown_as({"fnclex", no_operands, 0xdbe2}, "fNclex"),
    {"fclex", no_operands, 0x9bdbe2},
    shown_as({"fnstenv", mem_ext, 0xd9, 6}, "fNstenv"),
    {"fstenv", mem_ext, 0x9bd9, 6},
    {"fldenv", mem_ext, 0xd9, 4},
    shown_as({"fnsave", mem_ext, 0xdd, 6}, "fNsave"),
    {"fsave", mem_ext, 0x9bdd, 6},
    {"frstor", mem_ext, 0xdd, 4},
    x87_register("ffree"),
    x87_register("ffreep"),
    x87_fixed("fnop"),
    {"fwait", no_operands, WAIT_PREFIX},
    {"aword", no_operands, ADDR_SIZE_PREFIX},
    {"addr16", no_operands, ADDR_SIZE_PREFIX},
    {"word", no_operands, DATA_SIZE_PREFIX},
    {"data16", no_operands, DATA_SIZE_PREFIX},
    {"lock", no_operands, LOCK_PREFIX},
    {"cs", no_operands, CS_PREFIX},
    {"ds", no_operands, DS_PREFIX},
    {"es", no_operands, ES_PREFIX},
    {"fs", no_operands, FS_PREFIX},
    {"gs", no_operands, GS_PREFIX},
    {"ss", no_operands, SS_PREFIX},
    {"rep", no_operands, REPE_PREFIX},
    {"repe", no_operands, REPE_PREFIX},
    {"repz", no_operands, REPE_PREFIX},
    {"repne", no_operands, REPNE_PREFIX},
    {"repnz", no_operands, REPNE_PREFIX},
    {"bswap", short_r32, 0xfc8},
    {"xadd", reg_rm_w, 0xfc0},
    {"cmpxchg", reg_rm_w, 0xfb0},
    {"invd", no_operands, 0xf08},
    {"wbinvd", no_operands, 0xf09},
    shown_as({"invlpg", mem_ext, 0xf01, 7}, "invlpg Ew"),
    {"cpuid", no_operands, 0xfa2},
    {"wrmsr", no_operands, 0xf30},
    {"rdtsc", no_operands, 0xf31},
    {"rdmsr", no_operands, 0xf32},
    shown_as({"cmpxchg8b", mem_ext, 0xfc7, 1}, "cmpxchg8b Ev"),
    {"rdpmc", no_operands, 0xf33},
    cmov(0x0), cmov(0x1), cmov(0x2), cmov(0x3),
    cmov(0x4), cmov(0x5), cmov(0x6), cmov(0x7),
    cmov(0x8), cmov(0x9), cmov(0xa), cmov(0xb),
    cmov(0xc), cmov(0xd), cmov(0xe), cmov(0xf),
    x87_register("fcmovb"),
    x87_register("fcmove"),
    x87_register("fcmovbe"),
    x87_register("fcmovu"),
    x87_register("fcmovnb"),
    x87_register("fcmovne"),
    x87_register("fcmovnbe"),
    x87_register("fcmovnu"),
    x87_register("fcomi"),
    x87_register("fucomi"),
    x87_register("fcomip"),
    x87_register("fucomip"),
};


}  // namespace i386_facts
