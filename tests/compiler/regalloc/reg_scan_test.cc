// The register scan: first and last mentions, set counts, pointers and the
// sizes of its arrays.
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {
namespace regalloc_test {
namespace {

using RegScan = Chain;

TEST_F(RegScan, FirstLastAndNoteMentions) {
  rtx p = pseudo[0], q = pseudo[1];
  rtx i1 = emit_insn(set(p, cint(1)));
  emit_insn(set(q, cint(2)));
  rtx i3 = emit_insn(set(q, plus(p, q)));
  rtx i4 = emit_insn(set(pseudo[2], cint(0)));
  add_note(i4, REG_EQUAL, p);
  rtx i5 = emit_insn(set(pseudo[3], cint(0)));
  add_note(i5, REG_EQUAL, gen_rtx(NEG, SImode, reg(SImode, 3)));
  reg_scan(get_insns(), max_reg_num(), 0);
  EXPECT_EQ(regno_first_uid[REGNO(p)], INSN_UID(i1));
  EXPECT_EQ(regno_last_uid[REGNO(p)], INSN_UID(i3));
  EXPECT_EQ(regno_last_note_uid[REGNO(p)], INSN_UID(i4));
  EXPECT_EQ(reg_n_sets[REGNO(q)], 2);
  // Mentioned only in a note.
  EXPECT_EQ(regno_first_uid[3], INSN_UID(i5));
  EXPECT_EQ(regno_last_note_uid[3], INSN_UID(i5));
  EXPECT_EQ(regno_last_uid[3], 0);
  EXPECT_EQ(max_parallel, 3);
}

// A register set more often than the 16-bit count holds stays "many":
// never wrapping back to a count that reads as a single set.
TEST_F(RegScan, SetCountsStopAtTheirLargestValue) {
  rtx p = pseudo[0];
  for (int i = 0; i < 65537; i++) emit_insn(set(p, cint(1)));
  reg_scan(get_insns(), max_reg_num(), 0);
  EXPECT_EQ(reg_n_sets[REGNO(p)], 32767);
}

TEST_F(RegScan, SetCountsLookThroughPartialStoresButNotClobbers) {
  rtx p = pseudo[0];
  emit_insn(set(gen_rtx(STRICT_LOW_PART, VOIDmode, gen_rtx(SUBREG, QImode, p, 0)), cint(1)));
  emit_insn(gen_rtx(CLOBBER, VOIDmode, p));
  emit_insn(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(4, use(p), use(p), use(p), use(p))));
  reg_scan(get_insns(), max_reg_num(), 0);
  EXPECT_EQ(reg_n_sets[REGNO(p)], 1);
  EXPECT_EQ(max_parallel, 4);
}

TEST_F(RegScan, PointersFromSymbolsButNeverUserVariables) {
  rtx p = pseudo[0], q = pseudo[1], user = pseudo[2], sum = pseudo[3];
  set_rtx_flag(user, RTX_V_FLAG, true);
  rtx s = gen_rtx(SYMBOL_REF, SImode, "x");
  emit_insn(set(p, s));
  emit_insn(set(user, s));
  emit_insn(set(sum, plus(p, cint(4))));
  emit_insn(set(q, cint(4)));
  reg_scan(get_insns(), max_reg_num(), 0);
  EXPECT_EQ(regno_pointer_flag[REGNO(p)], 1);
  EXPECT_EQ(regno_pointer_flag[REGNO(sum)], 1);
  EXPECT_EQ(regno_pointer_flag[REGNO(user)], 0);
  EXPECT_EQ(regno_pointer_flag[REGNO(q)], 0);
}

TEST_F(RegScan, ArraysHaveSpareEntriesAndAreReused) {
  reg_scan(get_insns(), 100, 0);
  EXPECT_EQ(highest_regno_in_uid_map, 105);
  int *first = regno_first_uid;
  short *sets = reg_n_sets;
  reg_scan(get_insns(), 104, 1);
  EXPECT_EQ(highest_regno_in_uid_map, 105);
  EXPECT_EQ(regno_first_uid, first);
  // The life analysis replaces the set counts; a repeated scan counts in
  // its own arrays again.
  max_regno = 25;
  allocate_for_life_analysis();
  reg_scan(get_insns(), 104, 1);
  EXPECT_EQ(regno_first_uid, first);
  EXPECT_EQ(reg_n_sets, sets);
  reg_scan(get_insns(), 106, 1);
  EXPECT_EQ(highest_regno_in_uid_map, 111);
}

TEST_F(RegScan, UseAsAddress) {
  rtx p = pseudo[0];
  rtx at_p = mem(p);
  rtx at_p4 = mem(plus(p, cint(4)));
  struct {
    rtx x;
    int plusconst;
    rtx expected;
  } cases[] = {
      {set(reg(SImode, 0), at_p), 0, at_p},
      {set(reg(SImode, 0), at_p4), 4, at_p4},
      {set(reg(SImode, 0), at_p4), 8, const1_rtx},
      {set(at_p, p), 0, const1_rtx},
      {parallel2(use(at_p), use(mem(p))), 0, const1_rtx},
      {set(reg(SImode, 0), pseudo[1]), 0, nullptr},
  };
  for (const auto &c : cases) EXPECT_EQ(find_use_as_address(c.x, p, c.plusconst), c.expected);
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
