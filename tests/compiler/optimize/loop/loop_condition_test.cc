// The reader of a loop's exit test on hand-built jumps: the comparison
// behind the condition codes, the sense of a jump taken when its condition
// is false, and the rewriting of equality-including tests against
// constants.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/optimize/loop/loop_internal.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {

using testing::cint;
namespace {

class LoopCondition : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::start_back_end();
    init_emit();
    flag_fast_math = 0;
  }
  // A compare of a with b (or a plain test of a when b is null), then a
  // jump on CODE of cc0, to its label when the condition holds or, with
  // inverted, when it does not.
  static rtx jump_on(rtx a, rtx b, rtx_code code, bool inverted = false) {
    rtx src = b ? gen_rtx(COMPARE, VOIDmode, a, b) : a;
    emit_insn(gen_rtx(SET, VOIDmode, cc0_rtx, src));
    rtx label = gen_label_rtx();
    rtx cond = gen_rtx(code, VOIDmode, cc0_rtx, const0_rtx);
    rtx ref = gen_rtx(LABEL_REF, VOIDmode, label);
    rtx ite = inverted ? gen_rtx(IF_THEN_ELSE, VOIDmode, cond, pc_rtx, ref)
                       : gen_rtx(IF_THEN_ELSE, VOIDmode, cond, ref, pc_rtx);
    rtx jump = emit_jump_insn(gen_rtx(SET, VOIDmode, pc_rtx, ite));
    JUMP_LABEL(jump) = label;
    return jump;
  }
  // The condition as "code op0 op1" with the register tested as x, another
  // register as y and constants as numbers; "none" for no condition.
  static std::string text(rtx c, rtx x_reg) {
    if (!c) return "none";
    auto operand = [x_reg](rtx x) {
      if (GET_CODE(x) == REG) return std::string(x == x_reg ? "x" : "y");
      if (GET_CODE(x) == CONST_INT) return std::to_string(INTVAL(x));
      return std::string(GET_RTX_NAME(GET_CODE(x)));
    };
    return std::string(GET_RTX_NAME(GET_CODE(c))) + " " + operand(XEXP(c, 0)) + " " + operand(XEXP(c, 1));
  }
};

TEST_F(LoopCondition, ComparisonsBehindTheConditionCodes) {
  struct row {
    machine_mode mode;
    int value;  // the constant compared with, or 0x7fff7fff for a plain test
    bool constant_first;
    rtx_code code;
    bool inverted;
    const char *expected;
  } rows[] = {
      {SImode, 1, false, GE, false, "gt x 0"},                     // x >= 1 is x > 0
      {SImode, static_cast<int>(0x80000000u), false, GE, false, "ge x -2147483648"},  // no wrap
      {SImode, 0x7fffffff, false, LE, false, "le x 2147483647"},   // no wrap either
      {SImode, 5, false, LE, false, "lt x 6"},
      {QImode, 255, false, LEU, false, "leu x 255"},               // 255 is all of QImode
      {SImode, 255, false, LEU, false, "ltu x 256"},
      {SImode, 0, false, GEU, false, "geu x 0"},
      {SImode, 7, false, GEU, false, "gtu x 6"},
      {SImode, 4, false, LT, true, "gt x 3"},                      // taken when x < 4 fails
      {SImode, 5, true, LT, false, "gt x 5"},                      // 5 < x
      {SImode, 0x7fff7fff, false, NE, false, "ne x 0"},            // a plain test
      {DFmode, 0, false, LT, true, "none"},                          // reversed float order
      {DFmode, 0, false, EQ, true, "ne x y"},                    // equality reverses fine
  };
  for (const row &t : rows) {
    init_emit();
    rtx x = gen_reg_rtx(t.mode);
    rtx other;
    if (t.mode == DFmode)
      other = gen_reg_rtx(DFmode);
    else if (t.value == 0x7fff7fff)
      other = nullptr;
    else
      other = cint(t.value);
    rtx jump = t.constant_first ? jump_on(other, x, t.code, t.inverted) : jump_on(x, other, t.code, t.inverted);
    rtx earliest = nullptr;
    rtx c = loop::get_condition(jump, &earliest);
    EXPECT_EQ(text(c, x), t.expected) << "row " << (&t - rows);
    if (c) EXPECT_EQ(earliest, PREV_INSN(jump)) << "the compare is the earliest insn, row " << (&t - rows);
  }
}

TEST_F(LoopCondition, OnlyConditionalJumpsHaveOne) {
  rtx label = gen_label_rtx();
  rtx jump = emit_jump_insn(gen_rtx(SET, VOIDmode, pc_rtx, gen_rtx(LABEL_REF, VOIDmode, label)));
  JUMP_LABEL(jump) = label;
  EXPECT_EQ(loop::get_condition(jump, nullptr), nullptr);
  rtx insn = emit_insn(gen_rtx(SET, VOIDmode, gen_reg_rtx(SImode), cint(3)));
  EXPECT_EQ(loop::get_condition(insn, nullptr), nullptr);
}

}  // namespace
}  // namespace compiler
