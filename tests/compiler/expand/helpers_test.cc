// The expander's small RTL helpers: adding constants to addresses and
// values, and the forms they fold into.
#include "tests/compiler/expand/expand_fixture.h"

namespace compiler::expand_test {
namespace {

using Helpers = Function;

TEST_F(Helpers, PlusConstantFoldsIntoExistingTerms) {
  rtx reg30 = gen_rtx(REG, SImode, 30);
  rtx sum = gen_rtx(PLUS, SImode, reg30, cint(8));
  // Pointer equality: adding zero must hand back the same rtx, not an equal copy.
  EXPECT_EQ(plus_constant(sum, 0), sum);
  EXPECT_EQ(text(plus_constant(sum, 4)), "(plus:SI (reg:SI 30) (const_int 12))");
  EXPECT_EQ(text(plus_constant(cint(5), -7)), "(const_int -2)");
  EXPECT_EQ(text(plus_constant(reg30, 3)), "(plus:SI (reg:SI 30) (const_int 3))");
  // Terms that cancel leave the register alone.
  EXPECT_EQ(plus_constant(sum, -8), reg30);
}

TEST_F(Helpers, PlusConstantOfSymbolsStaysConstant) {
  rtx sym = gen_rtx(SYMBOL_REF, SImode, "x");
  rtx s4 = plus_constant(sym, 4);
  EXPECT_EQ(text(s4), "(const:SI (plus:SI (symbol_ref:SI (\"x\")) (const_int 4)))");
  // The CONST wrapper is opened, 4 + 4 becomes 8, and the sum is wrapped once again.
  EXPECT_EQ(text(plus_constant(s4, 4)), "(const:SI (plus:SI (symbol_ref:SI (\"x\")) (const_int 8)))");
  EXPECT_EQ(plus_constant(s4, -4), sym);
}

TEST_F(Helpers, EliminateConstantTermCollectsIntegers) {
  rtx reg30 = gen_rtx(REG, SImode, 30);
  rtx x = gen_rtx(PLUS, SImode, gen_rtx(PLUS, SImode, reg30, cint(4)), cint(8));
  rtx c = const0_rtx;
  // Both levels of the sum are searched: 4 and 8 add up to 12 in c, and what remains is the
  // register itself.
  EXPECT_EQ(eliminate_constant_term(x, &c), reg30);
  EXPECT_EQ(INTVAL(c), 12);
  c = const0_rtx;
  EXPECT_EQ(eliminate_constant_term(reg30, &c), reg30);
  // With no integer term found, c keeps the very const0_rtx object it came in with.
  EXPECT_EQ(c, const0_rtx);
}

TEST_F(Helpers, ForceRegOfConstantCarriesEqualityNote) {
  rtx r = force_reg(SImode, cint(5));
  // The first pseudo follows the virtual registers, which end at 20, hence the 21 in the dumps.
  EXPECT_EQ(REGNO(r), LAST_VIRTUAL_REGISTER + 1);
  rtx insn = get_last_insn();
  ASSERT_NE(insn, nullptr);
  EXPECT_EQ(text(PATTERN(insn)), "(set (reg:SI 21) (const_int 5))");
  rtx note = find_reg_note(insn, REG_EQUAL, nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(text(XEXP(note, 0)), "(const_int 5)");

  // A register is its own answer and emits nothing.
  EXPECT_EQ(force_reg(SImode, r), r);
  EXPECT_EQ(get_last_insn(), insn);
}

TEST_F(Helpers, CopyToRegAndForceNotMem) {
  rtx m = gen_rtx(MEM, SImode, gen_rtx(REG, SImode, 30));
  // The memory operand test of the description needs a valid address; a
  // register is one on every route.
  rtx r = force_not_mem(m);
  ASSERT_EQ(GET_CODE(r), REG);
  EXPECT_EQ(text(PATTERN(get_last_insn())), "(set (reg:SI 21) (mem:SI (reg:SI 30)))");
  rtx blk = gen_rtx(MEM, BLKmode, gen_rtx(REG, SImode, 30));
  // No register can hold a BLKmode value, so the MEM comes back unchanged.
  EXPECT_EQ(force_not_mem(blk), blk);
  rtx c = copy_to_reg(gen_rtx(REG, HImode, 40));
  EXPECT_EQ(GET_MODE(c), HImode);
  // Pseudo 21 went to the loaded value above, so the copy takes 22 and keeps the source's HImode.
  EXPECT_EQ(text(PATTERN(get_last_insn())), "(set (reg:HI 22) (reg:HI 40))");
}

TEST_F(Helpers, MemoryAddressLoadsConstantsOnlyWhenOptimizing) {
  rtx sym = gen_rtx(SYMBOL_REF, SImode, "x");
  // Zero means a later CSE pass is still expected, so the constant address goes through a register
  // where it can be shared.
  cse_not_expected = 0;
  rtx a = memory_address(SImode, sym);
  ASSERT_EQ(GET_CODE(a), REG);
  EXPECT_TRUE(regno_pointer_flag[REGNO(a)]);
  EXPECT_EQ(text(PATTERN(get_last_insn())), "(set (reg:SI 21) (symbol_ref:SI (\"x\")))");
}

TEST_F(Helpers, ValueRegisters) {
  EXPECT_EQ(text(hard_libcall_value(SFmode)), "(reg:SF 8 %st(0))");
  EXPECT_EQ(text(hard_libcall_value(SImode)), "(reg:SI 0 %eax)");
  target_flags &= ~MASK_FLOAT_RETURNS;
  // Without the flag a floating value comes back in integer registers; the rtx names only the
  // first, though DFmode needs two.
  EXPECT_EQ(text(hard_libcall_value(DFmode)), "(reg:DF 0 %eax)");
}

TEST_F(Helpers, RtxToTreeCode) {
  const struct {
    rtx_code code;
    tree_code expected;
  } cases[] = {{PLUS, PLUS_EXPR}, {MINUS, MINUS_EXPR}, {MULT, MULT_EXPR}, {DIV, RDIV_EXPR},
               {SMIN, MIN_EXPR},  {SMAX, MAX_EXPR},   {AND, LAST_AND_UNUSED_TREE_CODE}};
  // AND has no match and yields LAST_AND_UNUSED_TREE_CODE; DIV gives the real-number division.
  for (const auto &c : cases) EXPECT_EQ(rtx_to_tree_code(c.code), c.expected) << GET_RTX_NAME(c.code);
}

}  // namespace
}  // namespace compiler::expand_test
