// The shapes of RTL that the operation-table expanders emit for register
// operands: the pattern chosen, word-by-word multiword code with its block
// notes, and the branch-free store-flag forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "tests/compiler/expand/arith/arith_shapes.h"

namespace compiler {
namespace {

using Shapes = ArithShapes;

// Walks the chain from get_insns() through NEXT_INSN. Notes are not filtered out, so the exact
// sizes asserted below count everything in the chain, and an empty chain gives an empty vector.
std::vector<rtx> insns() {
  std::vector<rtx> v;
  for (rtx i = get_insns(); i; i = NEXT_INSN(i)) v.push_back(i);
  return v;
}

bool has_note(rtx insn, reg_note kind) { return find_reg_note(insn, kind, nullptr) != nullptr; }


// The subtraction table yields a plus, with the constant 5 folded to -5. The literal 21 in the
// expected text is the number given to the first pseudo-register, so x has to be created before
// any other register.
TEST_F(Shapes, SubtractingAConstantAddsItsNegation) {
  rtx x = gen_reg_rtx(SImode);
  rtx r = expand_binop(SImode, sub_optab, x, cint(5), nullptr, 0, EXPAND_LIBCALL_WIDEN);
  ASSERT_NE(r, nullptr);
  std::vector<rtx> v = insns();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NE(rtl_line(PATTERN(v[0])).find("(plus:SI (reg:SI 21) (const_int -5))"), std::string::npos)
      << rtl_line(PATTERN(v[0]));
}

TEST_F(Shapes, DirectMethodNeverWidensOrCalls) {
  // No modulus pattern in any mode, only routines from SI up: direct
  // fails and leaves nothing behind.
  rtx x = gen_reg_rtx(QImode), y = gen_reg_rtx(QImode);
  EXPECT_EQ(expand_binop(QImode, smod_optab, x, y, nullptr, 0, EXPAND_DIRECT), nullptr);
  // The library method fails as well, because QImode has no routine of its own and this method
  // does not move up to SImode to find one.
  EXPECT_EQ(expand_binop(QImode, smod_optab, x, y, nullptr, 0, EXPAND_LIBCALL), nullptr);
  EXPECT_EQ(get_insns(), nullptr);
  // No DI division pattern either.
  rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
  EXPECT_EQ(expand_binop(DImode, sdiv_optab, a, b, nullptr, 0, EXPAND_DIRECT), nullptr);
  // The two-value expander reports failure with 0 instead of a null rtx.
  EXPECT_EQ(expand_twoval_binop(sdivmod_optab, a, b, gen_reg_rtx(DImode), nullptr, 0), 0);
  EXPECT_EQ(get_insns(), nullptr);
}

TEST_F(Shapes, DoubleWordLogicIsAWordByWordBlock) {
  const optab tables[] = {ior_optab, and_optab, xor_optab};
  for (optab table : tables) {
    // Restarts the chain for each table, so the count of four insns covers one operation only.
    init_emit();
    rtx a = gen_reg_rtx(DImode), b = gen_reg_rtx(DImode);
    rtx r = expand_binop(DImode, table, a, b, nullptr, 0, EXPAND_LIBCALL_WIDEN);
    ASSERT_NE(r, nullptr);
    std::vector<rtx> v = insns();
    // clobber, two word insns, the self-move with the note.
    ASSERT_EQ(v.size(), 4u) << rtl_line(get_insns());
    // The clobber declares the whole DImode result dead before its words are set one at a time.
    // Without it, the first word store would look like a partial update of an older value.
    EXPECT_EQ(GET_CODE(PATTERN(v[0])), CLOBBER);
    for (int i = 1; i <= 2; i++) {
      EXPECT_EQ(GET_MODE(SET_DEST(PATTERN(v[i]))), SImode);
      EXPECT_TRUE(has_note(v[i], REG_NO_CONFLICT));
    }
    // REG_LIBCALL on the first insn and REG_RETVAL on the last one bracket the sequence as a
    // single block.
    EXPECT_TRUE(has_note(v[0], REG_LIBCALL));
    EXPECT_TRUE(has_note(v[3], REG_RETVAL));
    rtx equal = find_reg_note(v[3], REG_EQUAL, nullptr);
    ASSERT_NE(equal, nullptr);
    // The REG_EQUAL note describes the double-word operation as a whole, which the two SImode
    // insns no longer show, so its code has to be the table's own.
    EXPECT_EQ(GET_CODE(XEXP(equal, 0)), table->code);
    // The self-move goes through the DI mode move pattern, whose set comes
    // with scratch clobbers.
    rtx self_move = single_set(v[3]);
    ASSERT_NE(self_move, nullptr);
    // Source and destination are both the result register. The move changes no value and exists to
    // carry the closing notes.
    EXPECT_EQ(SET_DEST(self_move), r);
    EXPECT_EQ(SET_SRC(self_move), r);
  }
}

// A count of 40 is 32 + 8, so one result word is the other source word shifted by 8 and the
// remaining word is pure fill. Shifting left, the high word is the low word << 8 and the low word
// is 0. Shifting right arithmetically, the low word is the high word >> 8 and the high word is the
// sign, made by a shift of 31.
TEST_F(Shapes, DoubleWordShiftsByConstantsWithoutTheirPattern) {
  struct Case {
    optab *table;
    int count;
    const char *high, *low;
  } cases[] = {
      {&ashl_optab, 40, "(ashift:SI (subreg:SI (reg:DI 21) 0) (const_int 8))", "(const_int 0)"},
      {&ashr_optab, 40, "(const_int 31)", "(ashiftrt:SI (subreg:SI (reg:DI 21) 1) (const_int 8))"},
  };
  for (const Case &c : cases) {
    init_emit();
    optab table = *c.table;
    int saved = table->handlers[DImode].insn_code;
    // With the DImode pattern present the expander would use it, so the entry is emptied to force
    // the word-by-word path.
    table->handlers[DImode].insn_code = NO_INSN_CODE;
    rtx a = gen_reg_rtx(DImode);
    rtx r = expand_binop(DImode, table, a, cint(c.count), nullptr, 0, EXPAND_LIBCALL_WIDEN);
    // The table is global. It is restored before the ASSERT below, which could leave the test
    // early and let the emptied entry reach later tests.
    table->handlers[DImode].insn_code = saved;
    ASSERT_NE(r, nullptr);
    std::string all = rtl_line(get_insns());
    EXPECT_NE(all.find(c.high), std::string::npos) << all;
    EXPECT_NE(all.find(c.low), std::string::npos) << all;
  }
}

TEST_F(Shapes, DoubleWordRotateBy32IsAPlainWordSwap) {
  rtx a = gen_reg_rtx(DImode);
  rtx r = expand_binop(DImode, rotl_optab, a, cint(32), nullptr, 0, EXPAND_LIBCALL_WIDEN);
  ASSERT_NE(r, nullptr);
  std::vector<rtx> v = insns();
  ASSERT_EQ(v.size(), 2u);
  // Rotating by half the width only exchanges the words, so two moves are enough and neither
  // carries the block notes seen on the logical operations.
  for (rtx i : v) EXPECT_EQ(REG_NOTES(i), nullptr);
}

TEST_F(Shapes, ComplementOfDoubleWordIsTwoWordComplements) {
  rtx a = gen_reg_rtx(DImode);
  rtx r = expand_unop(DImode, one_cmpl_optab, a, nullptr, 0);
  ASSERT_NE(r, nullptr);
  std::string all = rtl_line(get_insns());
  EXPECT_NE(all.find("(not:SI (subreg:SI (reg:DI 21) 0))"), std::string::npos) << all;
  EXPECT_NE(all.find("(not:SI (subreg:SI (reg:DI 21) 1))"), std::string::npos) << all;
}

// The sign bit alone answers a comparison with zero. For x = -5, a logical shift by 31 gives 1 and
// an arithmetic one gives -1, which are the two normalized forms of true. For GE the operand is
// complemented first, since ~x is negative exactly when x >= 0.
TEST_F(Shapes, SignBitStoreFlags) {
  struct Case {
    rtx_code code;
    int normalizep;
    const char *expected;
  } cases[] = {
      {LT, 1, "(lshiftrt:SI (reg:SI 21) (const_int 31))"},
      {LT, -1, "(ashiftrt:SI (reg:SI 21) (const_int 31))"},
      {GE, 1, "(not:SI (reg:SI 21))"},
  };
  for (const Case &c : cases) {
    init_emit();
    rtx x = gen_reg_rtx(SImode);
    rtx target = gen_reg_rtx(SImode);
    rtx r = emit_store_flag(target, c.code, x, const0_rtx, SImode, 0, c.normalizep);
    ASSERT_NE(r, nullptr);
    std::string all = rtl_line(get_insns());
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
  }
  // x < 1 is x <= 0, which has no branch-free form when the set-flag
  // pattern is not tried: only equality with zero has one.
  int saved = setcc_gen_code[LE];
  // The LE entry is the one to empty, because the comparison has become LE by the time a pattern
  // is looked up. The checks below are EXPECTs, which do not leave the function, so the global
  // entry is put back even when they fail.
  setcc_gen_code[LE] = NO_INSN_CODE;
  init_emit();
  rtx x = gen_reg_rtx(SImode);
  EXPECT_EQ(emit_store_flag(gen_reg_rtx(SImode), LT, x, const1_rtx, SImode, 0, 1), nullptr);
  EXPECT_EQ(get_insns(), nullptr);
  setcc_gen_code[LE] = saved;
}

TEST_F(Shapes, ConstantHelpers) {
  // The negation is wrapped to the mode: 128 does not fit in signed 8 bits and comes back as -128,
  // while SImode on the next line can hold it.
  EXPECT_EQ(INTVAL(negate_rtx(QImode, cint(-128))), -128);
  EXPECT_EQ(INTVAL(negate_rtx(SImode, cint(-128))), 128);
  EXPECT_EQ(INTVAL(negate_rtx(HImode, cint(1))), -1);
  // The most negative SImode value is its own negation after wrapping.
  EXPECT_EQ(INTVAL(negate_rtx(SImode, cint(-2147483647 - 1))), -2147483647 - 1);
  // Two constants are folded, 1100 & 1010 = 1000 in binary, so no insn is needed.
  EXPECT_EQ(INTVAL(expand_and(cint(12), cint(10), nullptr)), 8);
  EXPECT_EQ(get_insns(), nullptr);
  // Division by the constant 1 emits nothing.
  rtx x = gen_reg_rtx(SImode);
  // The first argument selects the result: 0 asks for the quotient, which is x itself and not a
  // copy, and 1 asks for the remainder, which is the shared zero constant.
  EXPECT_EQ(expand_divmod(0, TRUNC_DIV_EXPR, SImode, x, const1_rtx, nullptr, 0), x);
  EXPECT_EQ(expand_divmod(1, TRUNC_MOD_EXPR, SImode, x, const1_rtx, nullptr, 0), const0_rtx);
  EXPECT_EQ(get_insns(), nullptr);
}

}  // namespace
}  // namespace compiler
