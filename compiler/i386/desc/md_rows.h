// The row form of the instruction-pattern table (md_table.cc) shared with
// the generic recogniser, extractor and table builder (recog.cc).
//
// Shapes are written in a small RTL text: "(code:MODE child ...)" is an
// expression of a fixed code (a missing mode is not checked), "$N" is
// operand N, matched by its predicate in its mode, "(%N child ...)" is
// operator N, whose code is left to its predicate, "*N" is a duplicate of
// operand N, and a number is the value of a const_int or the number of a
// reg.  A PARALLEL lists its elements as children.
#pragma once

#include "compiler/i386/desc/md.h"

namespace compiler {

struct md_operand {
  machine_mode mode;
  insn_operand_predicate_fn predicate;
  const char *constraint;
};

// What the pattern needs beyond its shape and predicates.
using md_condition_fn = int (*)(rtx *operands);

enum md_row_kind : unsigned char {
  MD_INSN,       // recognisable pattern
  MD_EXPAND,     // generator only
  MD_BRANCH,     // recognisable, but its label operand is not counted
};

struct md_row {
  int code;
  const char *name;
  md_row_kind kind;
  const char *shape;
  md_condition_fn condition;
  md_operand operands[MAX_RECOG_OPERANDS];
  const char *output_template;
  insn_output_fn output_function;
};

extern const md_row md_rows[NUM_INSN_CODES];

// The output functions the rows name, in the lowering (md_output.cc and
// md_float_output.cc).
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
