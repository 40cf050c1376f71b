// Register life analysis: dead code, REG_DEAD and REG_UNUSED notes, log
// links and the register statistics.
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {
namespace regalloc_test {
namespace {

using Life = Chain;

void run_flow() { flow_analysis(get_insns(), max_reg_num(), nullptr); }

TEST_F(Life, NotesLinksAndStatisticsInOneBlock) {
  rtx p = pseudo[0], q = pseudo[1];
  rtx i1 = emit_insn(set(p, cint(1)));
  rtx i2 = emit_insn(set(q, gen_rtx(NEG, SImode, p)));
  rtx unused = emit_insn(set(pseudo[2], cint(5)));
  rtx i3 = emit_insn(set(reg(SImode, 0), q));
  rtx i4 = emit_insn(use(reg(SImode, 0)));
  run_flow();
  EXPECT_TRUE(has_note(i2, REG_DEAD, REGNO(p)));
  EXPECT_TRUE(has_note(i3, REG_DEAD, REGNO(q)));
  EXPECT_TRUE(has_note(i4, REG_DEAD, 0));
  EXPECT_EQ(note_count(i1), 0);
  // The set of a register never used afterwards is deleted.
  EXPECT_TRUE(deleted_note(unused));
  ASSERT_NE(LOG_LINKS(i2), nullptr);
  EXPECT_EQ(XEXP(LOG_LINKS(i2), 0), i1);
  EXPECT_EQ(XEXP(LOG_LINKS(i3), 0), i2);
  EXPECT_EQ(reg_n_refs[REGNO(p)], 2);
  EXPECT_EQ(reg_live_length[REGNO(p)], 2);
  EXPECT_EQ(reg_n_sets[REGNO(p)], 1);
  EXPECT_EQ(reg_n_deaths[REGNO(p)], 1);
  EXPECT_EQ(reg_basic_block[REGNO(p)], 0);
  EXPECT_EQ(reg_n_refs[REGNO(pseudo[2])], 0);
  EXPECT_EQ(regs_ever_live[0], 1);
  EXPECT_EQ(regs_ever_live[1], 0);
}

TEST_F(Life, SelfMovesDisappearUnlessTheyCarryAnEqualNote) {
  rtx p = pseudo[0];
  emit_insn(set(p, cint(1)));
  rtx plain = emit_insn(set(p, p));
  rtx noted = emit_insn(set(p, p));
  add_note(noted, REG_EQUAL, cint(1));
  emit_insn(use(p));
  run_flow();
  EXPECT_TRUE(deleted_note(plain));
  EXPECT_EQ(GET_CODE(noted), INSN);
}

TEST_F(Life, UnusedOutputsAndPartlyDeadHardPairs) {
  // A PARALLEL with a needed output stays; its other output is noted.
  rtx both = emit_insn(parallel2(set(pseudo[0], cint(1)), set(pseudo[1], cint(2))));
  // Only the low register of the DImode pair ax:dx is used later.
  rtx pair = emit_insn(set(reg(DImode, 0), cint(3)));
  emit_insn(use(plus(pseudo[0], reg(SImode, 0))));
  run_flow();
  EXPECT_TRUE(has_note(both, REG_UNUSED, REGNO(pseudo[1])));
  EXPECT_FALSE(has_note(both, REG_UNUSED, REGNO(pseudo[0])));
  EXPECT_TRUE(has_note(pair, REG_UNUSED, 1));
  EXPECT_FALSE(has_note(pair, REG_UNUSED, 0));
  EXPECT_EQ(reg_n_sets[0], 1);
  EXPECT_EQ(reg_n_sets[1], 1);
}

TEST_F(Life, UnusedCompareAndOverwrittenStoresAreDeleted) {
  rtx p = pseudo[0];
  emit_insn(set(p, cint(8)));
  rtx compare = emit_insn(set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, p, cint(0))));
  rtx store1 = emit_insn(set(mem(p), cint(1)));
  rtx store2 = emit_insn(set(mem(p), cint(2)));
  rtx push1 = emit_insn(set(mem(stack_pointer_rtx), cint(1)));
  rtx push2 = emit_insn(set(mem(stack_pointer_rtx), cint(2)));
  emit_insn(use(p));
  run_flow();
  EXPECT_TRUE(deleted_note(compare));
  EXPECT_TRUE(deleted_note(store1));
  EXPECT_EQ(GET_CODE(store2), INSN);
  EXPECT_EQ(GET_CODE(push1), INSN);
  EXPECT_EQ(GET_CODE(push2), INSN);
}

TEST_F(Life, UsedCompareStays) {
  rtx over = gen_label_rtx();
  emit_insn(set(pseudo[0], cint(8)));
  rtx compare = emit_insn(set(cc0_rtx, gen_rtx(COMPARE, VOIDmode, pseudo[0], cint(0))));
  branch_to(over);
  emit_label(over);
  run_flow();
  EXPECT_EQ(GET_CODE(compare), INSN);
  EXPECT_TRUE(has_note(compare, REG_DEAD, REGNO(pseudo[0])));
}

TEST_F(Life, LibraryCallWithDeadResultIsDeletedWhole) {
  rtx first = emit_insn(set(reg(SImode, 0), cint(4)));
  emit_call_insn(set(reg(SImode, 0), gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, gen_rtx(SYMBOL_REF, SImode, "f")), const0_rtx)));
  rtx last = emit_insn(set(pseudo[0], reg(SImode, 0)));
  add_note(last, REG_RETVAL, first);
  add_note(first, REG_LIBCALL, last);
  run_flow();
  for (rtx x = get_insns(); x; x = NEXT_INSN(x)) EXPECT_TRUE(deleted_note(x)) << INSN_UID(x);
}

TEST_F(Life, CallsCrossedAndBlocksOfPseudos) {
  rtx join = gen_label_rtx();
  rtx p = pseudo[0], q = pseudo[1];
  emit_insn(set(p, cint(1)));
  emit_insn(set(q, cint(2)));
  call();
  emit_insn(use(q));
  branch_to(join);
  emit_insn(set(pseudo[2], plus(p, cint(1))));
  emit_label(join);
  emit_insn(use(p));
  run_flow();
  EXPECT_EQ(reg_n_calls_crossed[REGNO(p)], 1);
  EXPECT_EQ(reg_n_calls_crossed[REGNO(q)], 1);
  EXPECT_EQ(reg_basic_block[REGNO(p)], -2);
  EXPECT_EQ(reg_basic_block[REGNO(q)], 0);
  EXPECT_EQ(live_at_start(2), (std::vector<int>{6, REGNO(p)}));
  // Without -fomit-frame-pointer the stack pointer is not live at the end.
  EXPECT_EQ(regno_uninitialized(REGNO(p)), 0);
}

// Pseudos far apart in the register sets (words 2 and 4 and beyond): each
// insn combines and clears only the words of the registers it names, and
// the statistics come out as for neighbouring registers. A pseudo that
// first becomes live at a call (used by it) does not cross that call.
TEST_F(Life, PseudosInDistantWordsOfTheRegisterSets) {
  std::vector<rtx> more;
  for (int i = 0; i < 160; i++) more.push_back(gen_reg_rtx(SImode));
  rtx p = more[60], q = more[130], r = more[159];
  ASSERT_GE(REGNO(q) / 32, REGNO(p) / 32 + 2);
  emit_insn(set(p, cint(1)));
  emit_insn(set(q, plus(p, cint(2))));
  emit_insn(set(r, cint(3)));
  rtx c = call();
  CALL_INSN_FUNCTION_USAGE(c) = gen_rtx(EXPR_LIST, VOIDmode, use(r), nullptr);
  rtx last = emit_insn(set(reg(SImode, 0), plus(p, q)));
  emit_insn(use(reg(SImode, 0)));
  run_flow();
  EXPECT_EQ(reg_n_calls_crossed[REGNO(p)], 1);
  EXPECT_EQ(reg_n_calls_crossed[REGNO(q)], 1);
  EXPECT_EQ(reg_n_calls_crossed[REGNO(r)], 0);
  EXPECT_EQ(reg_live_length[REGNO(p)], 5);
  EXPECT_EQ(reg_live_length[REGNO(q)], 4);
  EXPECT_EQ(reg_live_length[REGNO(r)], 2);
  EXPECT_TRUE(has_note(last, REG_DEAD, REGNO(p)));
  EXPECT_TRUE(has_note(last, REG_DEAD, REGNO(q)));
  EXPECT_TRUE(has_note(c, REG_DEAD, REGNO(r)));
  EXPECT_EQ(live_at_start(0), (std::vector<int>{6, 7}));
}

// q is used in the loop and p only after it: on the second iteration the
// loop block passes the newly live q through without a rescan.
TEST_F(Life, RegistersLiveThroughALoop) {
  rtx loop = gen_label_rtx();
  rtx p = pseudo[0], q = pseudo[1];
  emit_insn(set(p, cint(1)));
  emit_insn(set(q, cint(2)));
  emit_label(loop);
  emit_insn(use(q));
  branch_to(loop);
  emit_insn(use(p));
  run_flow();
  ASSERT_EQ(n_basic_blocks, 3);
  EXPECT_EQ(live_at_start(1), (std::vector<int>{6, REGNO(p), REGNO(q)}));
  EXPECT_EQ(live_at_start(2), (std::vector<int>{6, REGNO(p)}));
  EXPECT_EQ(reg_live_length[REGNO(p)], 5);
  EXPECT_EQ(reg_basic_block[REGNO(p)], -2);
  EXPECT_EQ(reg_n_deaths[REGNO(q)], 0);
}

TEST_F(Life, UninitialisedPseudoIsLiveOnEntry) {
  emit_insn(set(reg(SImode, 0), pseudo[0]));
  emit_insn(use(reg(SImode, 0)));
  flag_omit_frame_pointer = 1;
  run_flow();
  EXPECT_EQ(regno_uninitialized(REGNO(pseudo[0])), 1);
  EXPECT_EQ(reg_basic_block[REGNO(pseudo[0])], -2);
  EXPECT_EQ(live_at_start(0), (std::vector<int>{6, 7, REGNO(pseudo[0])}));
}

TEST_F(Life, PseudoLiveAcrossSetjmpIsKeptOutOfHardRegisters) {
  rtx p = pseudo[0];
  emit_insn(set(p, cint(1)));
  call();
  emit_note(nullptr, NOTE_INSN_SETJMP);
  emit_insn(use(p));
  emit_insn(set(p, cint(2)));
  emit_insn(use(p));
  run_flow();
  EXPECT_EQ(reg_live_length[REGNO(p)], -1);
  EXPECT_EQ(reg_basic_block[REGNO(p)], -1);
  EXPECT_EQ(regno_clobbered_at_setjmp(REGNO(p)), 1);
}

TEST_F(Life, ConstantStackAdjustmentNeitherUsesNorSets) {
  flag_omit_frame_pointer = 1;
  rtx adjust = emit_insn(set(stack_pointer_rtx, plus(stack_pointer_rtx, cint(8))));
  run_flow();
  EXPECT_EQ(GET_CODE(adjust), INSN);
  EXPECT_EQ(note_count(adjust), 0);
  EXPECT_EQ(live_at_start(0), (std::vector<int>{6, 7}));
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
