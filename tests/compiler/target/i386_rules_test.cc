// The i386 register rules and the per-function allocation order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"
#include "tests/compiler/support/stderr_text.h"

using namespace compiler;

namespace {

rtx make_rtx(rtx_code code, machine_mode mode, int n) {
  // Zeroed memory makes an operand that is not filled in read as 0 or null; a REG made here is
  // therefore register 0.
  auto *x = static_cast<rtx>(std::calloc(1, sizeof(rtx_def) + n * sizeof(rtunion)));
  x->code = code;
  x->mode = mode;
  return x;
}

// A chain of insns with the given patterns.
void set_chain(const std::vector<rtx> &patterns, rtx_code code = INSN) {
  // Each call builds new insns and replaces the whole chain, so nothing of an earlier chain is
  // left for the next ordering.
  rtx first = nullptr, last = nullptr;
  for (rtx pattern : patterns) {
    rtx insn = make_rtx(code, VOIDmode, 8);
    PATTERN(insn) = pattern;
    if (last)
      NEXT_INSN(last) = insn;
    else
      first = insn;
    PREV_INSN(insn) = last;
    last = insn;
  }
  set_new_first_and_last_insn(first, last);
}

// Both operands are register 0; the tests vary only the mode.
rtx set_of_mode(machine_mode mode) {
  rtx set = make_rtx(SET, VOIDmode, 2);
  XEXP(set, 0) = make_rtx(REG, mode, 1);
  XEXP(set, 1) = make_rtx(REG, mode, 1);
  return set;
}

// Copied out because each ordering rewrites the global array.
std::vector<int> alloc_order() {
  return std::vector<int>(reg_alloc_order, reg_alloc_order + FIRST_PSEUDO_REGISTER);
}

TEST(RegisterRules, ModesAndCounts) {
  // The register count is checked even where the mode is not allowed: register 8 may not hold
  // SImode but still counts as one. In the general registers the count follows the size in 4-byte
  // words, so XFmode with its 12 bytes takes three.
  struct {
    int regno;
    machine_mode mode;
    int holds, nregs;
  } cases[] = {
      {0, QImode, 1, 1}, {0, DImode, 1, 2},  {3, XFmode, 1, 3},  {4, QImode, 0, 1},
      {4, HImode, 1, 1}, {7, SImode, 1, 1},  {16, QImode, 0, 1}, {8, DFmode, 1, 1},
      {8, XFmode, 1, 1}, {15, SCmode, 1, 1}, {8, SImode, 0, 1},  {9, TFmode, 0, 1},
  };
  for (auto c : cases) {
    EXPECT_EQ(hard_regno_holds_mode_p(c.regno, c.mode), c.holds) << c.regno << " " << c.mode;
    EXPECT_EQ(hard_regno_nregs(c.regno, c.mode), c.nregs) << c.regno << " " << c.mode;
  }
  EXPECT_EQ(class_max_nregs(FLOAT_REGS, DFmode), 1);
  EXPECT_EQ(class_max_nregs(FP_TOP_REG, XFmode), 1);
  EXPECT_EQ(class_max_nregs(GENERAL_REGS, DImode), 2);
  EXPECT_EQ(memory_move_cost(SImode), 4);
}

TEST(RegisterRules, ReloadClasses) {
  // NO_REGS keeps a floating constant out of the general registers, while a CONST_DOUBLE of
  // VOIDmode is an integer and may go there.
  EXPECT_EQ(preferred_reload_class(make_rtx(CONST_DOUBLE, DFmode, 4), GENERAL_REGS), NO_REGS);
  EXPECT_EQ(preferred_reload_class(make_rtx(CONST_DOUBLE, VOIDmode, 4), GENERAL_REGS),
            GENERAL_REGS);
  // Only registers 0 to 3 have byte parts, so QImode narrows the general class; AREG already lies
  // within Q_REGS and is kept.
  EXPECT_EQ(preferred_reload_class(make_rtx(REG, QImode, 1), GENERAL_REGS), Q_REGS);
  EXPECT_EQ(preferred_reload_class(make_rtx(REG, QImode, 1), AREG), AREG);
  EXPECT_EQ(preferred_reload_class(make_rtx(REG, DFmode, 1), ALL_REGS), GENERAL_REGS);
  EXPECT_EQ(limit_reload_class(QImode, ALL_REGS), Q_REGS);
  EXPECT_EQ(limit_reload_class(QImode, INDEX_REGS), INDEX_REGS);
  EXPECT_EQ(limit_reload_class(SImode, GENERAL_REGS), GENERAL_REGS);
  // The 80387 and the general registers exchange values only through memory; moves within one side
  // need none.
  EXPECT_TRUE(secondary_memory_needed(GENERAL_REGS, FLOAT_REGS));
  EXPECT_TRUE(secondary_memory_needed(FP_TOP_REG, AREG));
  EXPECT_FALSE(secondary_memory_needed(FP_TOP_REG, FLOAT_REGS));
  EXPECT_FALSE(secondary_memory_needed(AREG, GENERAL_REGS));
  // The empty class is priced as if it lay on the 80387 side: 2 to FLOAT_REGS, but 10 to AREG.
  EXPECT_EQ(register_move_cost(NO_REGS, FLOAT_REGS), 2);
  EXPECT_EQ(register_move_cost(NO_REGS, AREG), 10);
}

TEST(AllocationOrder, GivenLettersComeFirst) {
  i386_reg_alloc_order = "ab";
  for (char &r : regs_allocated) r = 0;
  // These marks match the letters, a being register 0 and b register 3, so that the ascending rest
  // does not list the two again.
  regs_allocated[0] = regs_allocated[3] = 1;
  order_regs_for_local_alloc();
  EXPECT_EQ(alloc_order(), (std::vector<int>{0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  // The order string is global, and the next test needs the default ordering.
  i386_reg_alloc_order = nullptr;
}

TEST(AllocationOrder, DoubleWordSetsPreferDxCxAxWhenOptimizing) {
  std::vector<int> ascending;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) ascending.push_back(r);
  std::vector<int> di_first = ascending;
  // Only the first three places change: 1, 2, 0, then 3 to 16 as before.
  di_first[0] = 1, di_first[1] = 2, di_first[2] = 0;

  // A double-word SET must also be found inside a PARALLEL, here one with a single element.
  rtx parallel = make_rtx(PARALLEL, VOIDmode, 1);
  auto *vec = static_cast<rtvec>(std::calloc(1, sizeof(rtvec_def) + sizeof(rtx)));
  vec->num_elem = 1;
  vec->elem[0] = set_of_mode(DImode);
  XVEC(parallel, 0) = vec;

  optimize = 1;
  // The SImode set stands first, so the scan has to go past an insn that does not count.
  set_chain({set_of_mode(SImode), set_of_mode(DImode)});
  order_regs_for_local_alloc();
  EXPECT_EQ(alloc_order(), di_first);
  set_chain({parallel});
  order_regs_for_local_alloc();
  EXPECT_EQ(alloc_order(), di_first);
  // Jumps and calls do not count.
  set_chain({set_of_mode(DImode)}, CALL_INSN);
  order_regs_for_local_alloc();
  EXPECT_EQ(alloc_order(), ascending);

  // The same kind of insn that changed the order above has no effect without optimization.
  optimize = 0;
  set_chain({set_of_mode(DImode)});
  order_regs_for_local_alloc();
  EXPECT_EQ(alloc_order(), ascending);
}

TEST(RegisterSets, TargetConditionsAndRawModes) {
  init_rtl();
  init_reg_sets();
  // init_regs reads this flag, so it is set before the call and cleared right after, to keep it
  // from later tests.
  flag_pic = 1;
  target_flags = 0;  // neither the 80387 nor floating returns in st
  init_regs();
  flag_pic = 0;
  EXPECT_EQ(fixed_regs[PIC_OFFSET_TABLE_REGNUM], 1);
  EXPECT_EQ(call_used_regs[PIC_OFFSET_TABLE_REGNUM], 1);
  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++) EXPECT_EQ(fixed_regs[r], 1) << r;
  EXPECT_EQ(n_non_fixed_regs, 6);
  // Bits 3, 7 and 8 to 16 are set: the PIC register, the stack pointer, the 80387 stack and the
  // last register. These are 11 of 17, which leaves the 6 non-fixed ones counted above.
  EXPECT_EQ(fixed_reg_set, 0x1ff88u);
  EXPECT_EQ(call_fixed_reg_set, fixed_reg_set);

  for (int r : {0, 3, 4, 7, 16}) EXPECT_EQ(reg_raw_mode[r], SImode) << r;
  for (int r : {8, 15}) EXPECT_EQ(reg_raw_mode[r], XFmode) << r;
  // Two word registers make 8 bytes, hence DImode; three make the 12 bytes of XFmode.
  EXPECT_EQ(choose_hard_reg_mode(0, 2), DImode);
  EXPECT_EQ(choose_hard_reg_mode(0, 3), XFmode);

  // ALL_REGS counts as meeting even the empty class, which otherwise shares no register with AREG.
  EXPECT_EQ(reg_classes_intersect_p(NO_REGS, ALL_REGS), 1);
  EXPECT_EQ(reg_classes_intersect_p(NO_REGS, AREG), 0);
  EXPECT_EQ(reg_classes_intersect_p(AD_REGS, Q_REGS), 1);
  EXPECT_EQ(reg_classes_intersect_p(SIREG, FLOAT_REGS), 0);
}

TEST(RegisterSets, GlobalRegisters) {
  init_rtl();
  init_reg_sets();
  target_flags = 0xc1;
  init_regs();
  // Taken after init_regs, which recomputes the count, so that the difference below comes from
  // globalize_reg alone.
  int non_fixed = n_non_fixed_regs;
  std::string messages = compiler::testing::diagnostics_of([&] {
    globalize_reg(STACK_POINTER_REGNUM);  // already fixed: only marked global
    globalize_reg(3);
    // The repeat draws the first warning expected below; register 0, which calls clobber, draws
    // the second.
    globalize_reg(3);
    globalize_reg(0);
  });
  EXPECT_NE(messages.find("warning: register used for two global register variables"),
            std::string::npos);
  EXPECT_NE(messages.find("warning: call-clobbered register used for global register variable"),
            std::string::npos);
  EXPECT_EQ(global_regs[STACK_POINTER_REGNUM], 1);
  // Registers 3 and 0 each leave the count once; the repeat and the already fixed stack pointer
  // take nothing from it.
  EXPECT_EQ(n_non_fixed_regs, non_fixed - 2);
  EXPECT_EQ(fixed_regs[3], 1);
  EXPECT_EQ(call_fixed_regs[0], 1);
  // Register 3 normally survives calls, but once global it is treated as changed by them.
  EXPECT_TRUE(call_used_reg_set & (1u << 3));
}

}  // namespace
