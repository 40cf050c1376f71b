// Output functions of the integer patterns and the condition-code record
// they update.
#pragma once

#include <cstdio>

#include "compiler/i386/md.h"

namespace compiler {

// What the condition codes describe after the last insn written.
struct cc_record {
  int flags;
  rtx value1;
  rtx value2;
};
extern cc_record cc_status;
extern cc_record cc_prev_status;
// Forgets what the condition codes were known to hold.
inline void clear_cc_status() { cc_status = {0, nullptr, nullptr}; }

enum : int {
  CC_OPERANDS_SWAPPED = 0x1,
  CC_VALUE_NOT_NEGATIVE = 0x4,
  CC_OVERFLOW_UNUSABLE = 0x8,
  CC_UNSIGNED_ONLY = 0x80,
  CC_FROM_80387 = 0x800,
  CC_ZERO_IN_NOT_CARRY = 0x1000,
};

// Writes one instruction of a sequence to the assembler output.
void output_asm_insn(const char *templ, rtx *operands);

// Prologue and epilogue writer, and the frame size of the function.
void function_epilogue(FILE *file, int size);
int get_frame_size();

const char *output_move_memory(rtx *operands, rtx insn, int length, int tmp_start, int n_operands);
const char *output_move_pushmem(rtx *operands, rtx insn, int length, int tmp_start, int n_operands);

// 80387 support routines (md_float_output.cc).
// Prints the push of a floating value held in general registers, the
// template with operand 0 the register and operand 1 the word at the stack
// pointer, and the release of the stack space.
void output_op_from_reg(rtx op, const char *templ);
// Prints the store of the stack top into general registers through the
// machine stack; dies pops the stack top.
void output_to_reg(rtx op, int dies);
const char *output_fix_trunc(rtx insn, rtx *operands);
const char *output_float_compare(rtx insn, rtx *operands);
// Turns the 80387 status word into processor flags for the next cc0 user.
const char *output_fp_cc0_set(rtx insn);
const char *output_387_binary_op(rtx insn, rtx *operands);

// Numbers of the local labels of the find-first-set sequences.
extern int ffssi_label_number;
extern int ffshi_label_number;

#define MD_OUTPUT(n) const char *output_##n(rtx *operands, rtx insn);
MD_OUTPUT(43) MD_OUTPUT(44) MD_OUTPUT(45) MD_OUTPUT(314) MD_OUTPUT(316) MD_OUTPUT(306) MD_OUTPUT(309) MD_OUTPUT(311) MD_OUTPUT(312) MD_OUTPUT(331)
MD_OUTPUT(142) MD_OUTPUT(293) MD_OUTPUT(296) MD_OUTPUT(299) MD_OUTPUT(302)
MD_OUTPUT(0) MD_OUTPUT(2) MD_OUTPUT(4) MD_OUTPUT(12) MD_OUTPUT(14) MD_OUTPUT(16)
MD_OUTPUT(50) MD_OUTPUT(55) MD_OUTPUT(57) MD_OUTPUT(59) MD_OUTPUT(60) MD_OUTPUT(62) MD_OUTPUT(64)
MD_OUTPUT(84) MD_OUTPUT(85) MD_OUTPUT(86) MD_OUTPUT(87) MD_OUTPUT(88) MD_OUTPUT(89) MD_OUTPUT(90)
MD_OUTPUT(91) MD_OUTPUT(127) MD_OUTPUT(128) MD_OUTPUT(129) MD_OUTPUT(130) MD_OUTPUT(131)
MD_OUTPUT(135) MD_OUTPUT(143) MD_OUTPUT(145) MD_OUTPUT(160) MD_OUTPUT(162) MD_OUTPUT(163)
MD_OUTPUT(164) MD_OUTPUT(165) MD_OUTPUT(167) MD_OUTPUT(168) MD_OUTPUT(170) MD_OUTPUT(171)
MD_OUTPUT(173) MD_OUTPUT(205) MD_OUTPUT(206) MD_OUTPUT(207) MD_OUTPUT(208) MD_OUTPUT(209)
MD_OUTPUT(211) MD_OUTPUT(212) MD_OUTPUT(213) MD_OUTPUT(214) MD_OUTPUT(215) MD_OUTPUT(217)
MD_OUTPUT(218) MD_OUTPUT(219) MD_OUTPUT(220) MD_OUTPUT(221) MD_OUTPUT(222) MD_OUTPUT(223)
MD_OUTPUT(224) MD_OUTPUT(225) MD_OUTPUT(226) MD_OUTPUT(227) MD_OUTPUT(228) MD_OUTPUT(229)
MD_OUTPUT(230) MD_OUTPUT(231) MD_OUTPUT(232) MD_OUTPUT(233) MD_OUTPUT(235) MD_OUTPUT(237)
MD_OUTPUT(239) MD_OUTPUT(243) MD_OUTPUT(247) MD_OUTPUT(251) MD_OUTPUT(255) MD_OUTPUT(257)
MD_OUTPUT(259) MD_OUTPUT(263) MD_OUTPUT(267) MD_OUTPUT(271) MD_OUTPUT(274) MD_OUTPUT(275)
MD_OUTPUT(276) MD_OUTPUT(278) MD_OUTPUT(280) MD_OUTPUT(282) MD_OUTPUT(285) MD_OUTPUT(287)
MD_OUTPUT(288) MD_OUTPUT(290) MD_OUTPUT(291)
MD_OUTPUT(6) MD_OUTPUT(8) MD_OUTPUT(10) MD_OUTPUT(18) MD_OUTPUT(19) MD_OUTPUT(20) MD_OUTPUT(21) MD_OUTPUT(22)
MD_OUTPUT(23) MD_OUTPUT(24) MD_OUTPUT(25) MD_OUTPUT(26) MD_OUTPUT(27) MD_OUTPUT(28) MD_OUTPUT(29) MD_OUTPUT(30)
MD_OUTPUT(31) MD_OUTPUT(32) MD_OUTPUT(33) MD_OUTPUT(66) MD_OUTPUT(67) MD_OUTPUT(68) MD_OUTPUT(69) MD_OUTPUT(70)
MD_OUTPUT(72) MD_OUTPUT(73) MD_OUTPUT(74) MD_OUTPUT(75) MD_OUTPUT(76) MD_OUTPUT(78) MD_OUTPUT(79) MD_OUTPUT(80)
MD_OUTPUT(81) MD_OUTPUT(82) MD_OUTPUT(83) MD_OUTPUT(93) MD_OUTPUT(94) MD_OUTPUT(95) MD_OUTPUT(97) MD_OUTPUT(98)
MD_OUTPUT(99) MD_OUTPUT(106) MD_OUTPUT(107) MD_OUTPUT(108) MD_OUTPUT(112) MD_OUTPUT(113) MD_OUTPUT(114)
MD_OUTPUT(121) MD_OUTPUT(122) MD_OUTPUT(123) MD_OUTPUT(124) MD_OUTPUT(125) MD_OUTPUT(126) MD_OUTPUT(317)
MD_OUTPUT(318) MD_OUTPUT(319) MD_OUTPUT(320) MD_OUTPUT(321) MD_OUTPUT(322) MD_OUTPUT(323) MD_OUTPUT(324)
MD_OUTPUT(325) MD_OUTPUT(326) MD_OUTPUT(327) MD_OUTPUT(328) MD_OUTPUT(329)
MD_OUTPUT(58) MD_OUTPUT(92) MD_OUTPUT(136) MD_OUTPUT(137) MD_OUTPUT(138) MD_OUTPUT(144) MD_OUTPUT(146) MD_OUTPUT(147) MD_OUTPUT(155) MD_OUTPUT(156) MD_OUTPUT(166) MD_OUTPUT(169) MD_OUTPUT(172)
#undef MD_OUTPUT

}  // namespace compiler
