// The jump optimizer, jump threading and cross jumping on hand-built
// instruction chains.
#include <gtest/gtest.h>

#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/jump_utils.h"
#include "compiler/expand/function.h"
#include "compiler/i386/md_generators.h"
#include "compiler/optimize/jump/jump.h"
#include "compiler/optimize/optimize.h"
#include "compiler/optimize/simplify.h"
#include "compiler/core/flow.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

class JumpOptimize : public ::testing::Test {
 protected:
  void SetUp() override { start_function(); }
  void TearDown() override {
    regno_first_uid = regno_last_uid = regno_last_note_uid = nullptr;
    highest_regno_in_uid_map = 0;
  }
  void run(int cross_jump = 0, int noop_moves = 0, int after_regscan = 0) {
    jump_optimize(get_insns(), cross_jump, noop_moves, after_regscan);
  }
  rtx end_note() { return emit_note(nullptr, NOTE_INSN_FUNCTION_END); }
};

TEST_F(JumpOptimize, WithoutOptimizationOnlyReachabilityIsComputed) {
  optimize = 0;
  rtx lab = gen_label_rtx();
  emit_jump_to(lab);
  emit_move(reg(SImode, 0), cint(1));
  emit_label(lab);
  end_note();
  emit_new_label();
  emit_move(reg(SImode, 0), cint(2));
  const std::string before = chain();
  run();
  EXPECT_EQ(can_reach_end, 1);
  EXPECT_EQ(chain(), "fbeg j2>L5 | i4 L5/1 fend L7/0 i8");
  (void)before;

  // Ending in a barrier before the end note: the end is not reached.
  start_function();
  optimize = 0;
  rtx top = emit_new_label();
  emit_jump_to(top);
  end_note();
  run();
  EXPECT_EQ(can_reach_end, 0);
  EXPECT_EQ(chain(), "fbeg L2/1 j3>L2 | fend");
}

TEST_F(JumpOptimize, UnreachableCodeAndUnusedLabels) {
  rtx lab = gen_label_rtx();
  emit_jump_to(lab);
  emit_line(4);
  emit_move(reg(SImode, 0), cint(1));
  end_note();
  emit_label(lab);
  emit_new_label();
  emit_move(reg(SImode, 0), cint(2));
  run();
  // The dead move, the end note and the unused label go, and so does the
  // jump, which now goes to the next insn; the line note stays.
  EXPECT_EQ(can_reach_end, 0);
  EXPECT_EQ(chain(), "fbeg n4 i9");
}

TEST_F(JumpOptimize, ForcedLabelsSurvive) {
  rtx forced = gen_label_rtx();
  emit_move(reg(SImode, 0), cint(1));
  emit_label(forced);
  emit_move(reg(SImode, 0), cint(2));
  forced_labels = gen_rtx(EXPR_LIST, VOIDmode, forced, nullptr);
  run();
  run();
  EXPECT_EQ(chain(), "fbeg i2 L3/1 i4");
}

TEST_F(JumpOptimize, ConditionalJumpToTheNextInsnGoesWithItsCompare) {
  rtx lab = gen_label_rtx();
  emit_move(reg(SImode, 0), cint(1));
  emit_compare(reg(SImode, 0), cint(0));
  emit_cond_jump(EQ, lab);
  emit_label(lab);
  emit_move(reg(SImode, 1), cint(2));
  run();
  EXPECT_EQ(chain(), "fbeg i2 i6");
}

TEST_F(JumpOptimize, ConditionalJumpAroundAJumpIsInverted) {
  rtx l1 = gen_label_rtx(), l2 = gen_label_rtx();
  emit_compare(reg(SImode, 0), cint(0));
  rtx cond = emit_cond_jump(LT, l1);
  emit_jump_to(l2);
  emit_label(l1);
  emit_move(reg(SImode, 1), cint(1));
  emit_label(l2);
  emit_move(reg(SImode, 1), cint(2));
  run();
  EXPECT_EQ(chain(), "fbeg i2 j3>L8 i7 L8/1 i9");
  EXPECT_EQ(GET_CODE(XEXP(SET_SRC(PATTERN(cond)), 0)), GE);
}

TEST_F(JumpOptimize, JumpsToJumpsAreShortened) {
  rtx l1 = gen_label_rtx(), l2 = gen_label_rtx(), l3 = gen_label_rtx();
  emit_compare(reg(SImode, 0), cint(0));
  rtx cond = emit_cond_jump(EQ, l1);
  emit_move(reg(SImode, 1), cint(1));
  emit_label(l1);
  emit_jump_to(l2);
  emit_move(reg(SImode, 1), cint(2));
  emit_label(l2);
  emit_jump_to(l3);
  emit_label(l3);
  emit_move(reg(SImode, 1), cint(3));
  emit_move(reg(SImode, 1), cint(4));
  run();
  // The jump at l1 goes to l3 too, which then follows it directly.
  EXPECT_EQ(JUMP_LABEL(cond), l3);
  EXPECT_EQ(LABEL_NUSES(l3), 1);
  EXPECT_EQ(chain(), "fbeg i2 j3>L12 i4 L12/1 i13 i14");
}

TEST_F(JumpOptimize, ReturnsAfterReload) {
  reload_completed = 1;
  set_simple_epilogue(true);
  rtx lab = gen_label_rtx();
  emit_compare(reg(SImode, 0), cint(0));
  emit_cond_jump(EQ, lab);
  emit_move(reg(SImode, 0), cint(1));
  emit_jump_to(lab);
  emit_move(reg(SImode, 0), cint(2));
  emit_label(lab);
  end_note();
  run();
  // The jump to the end became a return. i386 has no conditional return,
  // so the conditional jump still goes to the end, which falls off the
  // function and gets a return of its own.
  EXPECT_EQ(chain(), "fbeg i2 j3>L8 i4 j5>ret | L8/1 j10>ret |");
  EXPECT_EQ(can_reach_end, 1);

  // Before reload nothing of the kind happens.
  start_function();
  rtx lab2 = gen_label_rtx();
  emit_move(reg(SImode, 0), cint(1));
  emit_jump_to(lab2);
  emit_move(reg(SImode, 0), cint(2));
  emit_label(lab2);
  end_note();
  run();
  EXPECT_EQ(chain(), "fbeg i2");
  EXPECT_EQ(can_reach_end, 1);

  // After reload a function that falls off its end gets a return.
  start_function();
  reload_completed = 1;
  set_simple_epilogue(true);
  emit_move(reg(SImode, 0), cint(1));
  end_note();
  run();
  EXPECT_EQ(chain(), "fbeg i2 j4>ret |");
  EXPECT_EQ(can_reach_end, 1);
}

TEST_F(JumpOptimize, NoopMoves) {
  reload_completed = 1;
  rtx ax = reg(SImode, 0);
  emit_move(ax, cint(1));
  emit_move(ax, ax);
  emit_move(reg(SImode, 1), reg(SImode, 1));
  rtx mem = gen_rtx(MEM, SImode, reg(SImode, 3));
  emit_move(mem, gen_rtx(MEM, SImode, reg(SImode, 3)));
  rtx vol = gen_rtx(MEM, SImode, reg(SImode, 3));
  set_rtx_flag(vol, RTX_V_FLAG, true);
  emit_move(vol, vol);
  emit_move(reg(SImode, 2), ax);
  run(0, 1, 0);
  EXPECT_EQ(chain(), "fbeg i2 i6 i7");
}

TEST_F(JumpOptimize, DeadPseudoStores) {
  static int first[70], last[70], last_note[70];
  regno_first_uid = first;
  regno_last_uid = last;
  regno_last_note_uid = last_note;
  highest_regno_in_uid_map = 70;
  while (max_reg_num() < 63) gen_reg_rtx(SImode);
  rtx r60 = reg(SImode, 60), r61 = reg(SImode, 61), r62 = reg(SImode, 62);
  rtx dead = emit_move(r60, cint(1));
  rtx noted = emit_move(r61, cint(2));
  rtx retval = emit_move(r62, cint(3));
  REG_NOTES(retval) = gen_rtx(INSN_LIST, static_cast<machine_mode>(REG_RETVAL), dead, nullptr);
  first[60] = last[60] = last_note[60] = INSN_UID(dead);
  first[61] = last[61] = INSN_UID(noted);
  last_note[61] = INSN_UID(noted) + 5;
  first[62] = last[62] = last_note[62] = INSN_UID(retval);
  run(0, 0, 1);
  EXPECT_EQ(chain(), "fbeg i3 i4");
}

TEST_F(JumpOptimize, DuplicateLineNotesKeepTheFirst) {
  // Line notes of one file share its name, as the compiler's do.
  rtx first = emit_line(5);
  emit_move(reg(SImode, 0), cint(1));
  emit_line_note_force(NOTE_SOURCE_FILE(first), 5);
  emit_move(reg(SImode, 0), cint(2));
  emit_line(6);
  run();
  EXPECT_EQ(chain(), "fbeg n5 i3 i5 n6");
}

TEST_F(JumpOptimize, DispatchTables) {
  // A table whose entries lead through a jump to one place: the entries go
  // there directly, and the table jump becomes a plain jump.
  rtx table = gen_label_rtx(), l1 = gen_label_rtx(), l3 = gen_label_rtx();
  rtx dispatch = emit_jump_insn(gen_rtx(
      PARALLEL, VOIDmode,
      gen_rtvec(2, set(pc_rtx, reg(SImode, 0)), gen_rtx(USE, VOIDmode, label_ref(table)))));
  emit_barrier();
  emit_label(table);
  rtx vec = emit_jump_insn(gen_rtx(ADDR_VEC, SImode, gen_rtvec(2, label_ref(l1), label_ref(l1))));
  emit_barrier();
  emit_label(l1);
  emit_jump_to(l3);
  emit_move(reg(SImode, 1), cint(1));
  emit_label(l3);
  emit_move(reg(SImode, 1), cint(3));
  emit_jump_insn(gen_return());
  emit_barrier();
  run();
  EXPECT_TRUE(INSN_DELETED_P(vec));
  EXPECT_EQ(chain(), "fbeg i12 j13>ret |") << chain();
  (void)dispatch;

  // tension_vector_labels alone.
  start_function();
  rtx a = gen_label_rtx(), b = gen_label_rtx();
  rtx tab = gen_rtx(ADDR_VEC, SImode, gen_rtvec(1, label_ref(a)));
  emit_label(a);
  ++LABEL_NUSES(a);
  emit_jump_to(b);
  emit_label(b);
  emit_move(reg(SImode, 1), cint(1));
  EXPECT_EQ(tension_vector_labels(tab, 0), 1);
  EXPECT_EQ(XEXP(XVECEXP(tab, 0, 0), 0), b);
  EXPECT_EQ(tension_vector_labels(tab, 0), 0);
}

TEST_F(JumpOptimize, UseBeforeAJumpMovesToTheTarget) {
  // (use r1); jump L where L follows a barrier: the use goes before L and
  // the jump to just before it.
  rtx l = gen_label_rtx();
  rtx top = emit_new_label();
  forced_labels = gen_rtx(EXPR_LIST, VOIDmode, top, nullptr);
  emit_move(reg(SImode, 1), cint(1));
  emit_insn(gen_rtx(USE, VOIDmode, reg(SImode, 1)));
  rtx jump = emit_jump_to(l);
  rtx mid = emit_new_label();
  forced_labels = gen_rtx(EXPR_LIST, VOIDmode, mid, forced_labels);
  emit_move(reg(SImode, 2), cint(2));
  emit_jump_to(top);
  emit_label(l);
  emit_move(reg(SImode, 1), cint(5));
  run();
  rtx target = JUMP_LABEL(jump);
  ASSERT_NE(target, nullptr);
  rtx after = next_real_insn(target);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(GET_CODE(PATTERN(after)), USE) << chain();
  EXPECT_EQ(GET_CODE(PATTERN(prev_real_insn(jump))), SET) << chain();
}

TEST_F(JumpOptimize, UseLoopAfterABarrierIsLeftAlone) {
  // A label only its own jump uses, after a barrier, then a USE and the
  // jump: moving the USE would only make the same shape again.
  emit_jump_insn(gen_return());
  emit_barrier();
  rtx l = emit_new_label();
  emit_insn(gen_rtx(USE, VOIDmode, reg(SImode, 1)));
  emit_jump_to(l);
  run();
  EXPECT_EQ(chain(), "fbeg j2>ret | L4/1 i5 j6>L4 |");
}

// The constants stored by the moves of the chain, in order.
std::string stored_constants() {
  std::string s;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SET &&
        GET_CODE(SET_SRC(PATTERN(insn))) == CONST_INT)
      s += std::to_string(INTVAL(SET_SRC(PATTERN(insn))));
  return s;
}

TEST_F(JumpOptimize, AssignmentHoistedOutOfIfElse) {
  // if (c) x = 2; else x = 1;  becomes  x = 2; if (!c) x = 1;
  rtx x = reg(SImode, 60);
  rtx l = gen_label_rtx(), out = gen_label_rtx();
  emit_move(reg(SImode, 0), cint(5));
  emit_compare(reg(SImode, 0), cint(0));
  rtx test = emit_cond_jump(EQ, l);
  emit_move(x, cint(1));
  emit_jump_to(out);
  emit_label(l);
  emit_move(x, cint(2));
  emit_label(out);
  emit_insn(gen_rtx(USE, VOIDmode, x));
  run();
  EXPECT_EQ(stored_constants(), "521") << chain();
  EXPECT_EQ(JUMP_LABEL(test), l);
  // Nothing jumps over the else arm any more.
  int jumps = 0;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) jumps += GET_CODE(insn) == JUMP_INSN;
  EXPECT_EQ(jumps, 1) << chain();
}

TEST_F(JumpOptimize, IfElseArmsAreSwapped) {
  rtx l1 = gen_label_rtx(), l2 = gen_label_rtx(), l3 = gen_label_rtx();
  // The swap waits for a second sweep, which needs a change in the first.
  rtx start = gen_label_rtx();
  emit_jump_to(start);
  emit_label(start);
  emit_compare(reg(SImode, 0), cint(0));
  rtx cond = emit_cond_jump(LT, l1);
  emit_move(reg(SImode, 1), cint(1));
  emit_jump_to(l2);
  emit_label(l1);
  emit_move(reg(SImode, 1), cint(2));
  emit_jump_to(l3);
  emit_label(l2);
  emit_move(reg(SImode, 1), cint(3));
  emit_label(l3);
  ++LABEL_NUSES(l3);
  forced_labels = gen_rtx(EXPR_LIST, VOIDmode, l3, nullptr);
  emit_move(reg(SImode, 1), cint(4));
  run();
  EXPECT_EQ(stored_constants(), "2134") << chain();
  EXPECT_EQ(GET_CODE(XEXP(SET_SRC(PATTERN(cond)), 0)), GE);
  EXPECT_EQ(JUMP_LABEL(cond), l1);
}

TEST_F(JumpOptimize, JumpToATestOfAKnownConstant) {
  rtx r = reg(SImode, 60);
  rtx l = gen_label_rtx(), m = gen_label_rtx();
  emit_move(reg(SImode, 1), cint(9));
  emit_move(r, cint(0));
  rtx jump = emit_jump_to(l);
  emit_label(m);
  emit_move(reg(SImode, 1), cint(1));
  emit_label(l);
  emit_insn(set(cc0_rtx, r));
  emit_cond_jump(EQ, m);
  emit_move(reg(SImode, 1), cint(2));
  run();
  // r is 0, so the test always jumps to m.
  EXPECT_EQ(JUMP_LABEL(jump), m);
}

// A loop entered by a jump to its exit test of the given number of insns.
rtx loop_with_test(int test_insns) {
  rtx top = gen_label_rtx(), test = gen_label_rtx();
  rtx beg = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  emit_jump_to(test);
  emit_label(top);
  emit_move(reg(SImode, 1), cint(1));
  emit_label(test);
  for (int i = 0; i < test_insns - 2; i++) emit_move(reg(SImode, 2), cint(i));
  emit_compare(reg(SImode, 0), cint(0));
  emit_cond_jump(NE, top);
  emit_note(nullptr, NOTE_INSN_LOOP_END);
  emit_move(reg(SImode, 0), cint(9));
  return beg;
}

int count_insns(rtx from, rtx to) {
  int n = 0;
  for (rtx insn = from; insn && insn != to; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN) n++;
  return n;
}

TEST_F(JumpOptimize, LoopExitTestIsCopiedInFrontOfTheLoop) {
  rtx beg = loop_with_test(20);
  run(0, 0, 1);
  // The test comes before the loop, jumping into it or past it; the jump
  // into the test is gone and the test in the loop is its virtual top.
  // The copied jump back into the loop was inverted to jump past it.
  EXPECT_EQ(count_insns(get_insns(), beg), 20);
  EXPECT_NE(chain().find("lbeg L"), std::string::npos) << chain();
  EXPECT_NE(chain().find("vtop"), std::string::npos) << chain();

  for (int n : {21}) {
    start_function();
    rtx beg2 = loop_with_test(n);
    run(0, 0, 1);
    EXPECT_EQ(count_insns(get_insns(), beg2), 0) << n;
    EXPECT_EQ(chain().find("vtop"), std::string::npos) << chain();
  }
}

// ---------------------------------------------------------------------------
// Jump threading.

class Threading : public JumpOptimize {};

// if (a < b) goto L; ...; L: if (a <= b or > b) goto M; ...; M:
rtx threading_shape(rtx_code second, rtx *m, rtx *second_jump) {
  rtx a = reg(SImode, 0), b = reg(SImode, 1);
  rtx l = gen_label_rtx();
  *m = gen_label_rtx();
  emit_move(reg(SImode, 4), cint(0));
  emit_compare(a, b);
  rtx b1 = emit_cond_jump(LT, l);
  emit_move(reg(SImode, 2), cint(1));
  emit_label(l);
  emit_compare(a, b);
  *second_jump = emit_cond_jump(second, *m);
  emit_move(reg(SImode, 2), cint(2));
  emit_label(*m);
  emit_move(reg(SImode, 2), cint(3));
  return b1;
}

TEST_F(Threading, DominatedTestGoesStraightToTheSecondTarget) {
  rtx m, b2;
  rtx b1 = threading_shape(LE, &m, &b2);
  thread_jumps(get_insns(), 100, 1);
  EXPECT_EQ(JUMP_LABEL(b1), m);

  // With a > b as the second test, the first jump goes to just after it.
  start_function();
  b1 = threading_shape(GT, &m, &b2);
  thread_jumps(get_insns(), 100, 1);
  ASSERT_NE(JUMP_LABEL(b1), m);
  EXPECT_EQ(PREV_INSN(JUMP_LABEL(b1)), b2);
}

TEST_F(Threading, ACallOrALabelBlocksThreading) {
  // A call clobbers the call-used registers that the compare reads.
  rtx a = reg(SImode, 0), b = reg(SImode, 1);
  rtx l = gen_label_rtx(), m = gen_label_rtx();
  emit_compare(a, b);
  rtx b1 = emit_cond_jump(LT, l);
  emit_label(l);
  emit_call_insn(gen_rtx(CALL, VOIDmode, gen_rtx(MEM, QImode, reg(SImode, 3)), cint(0)));
  emit_compare(a, b);
  emit_cond_jump(LE, m);
  emit_label(m);
  emit_move(reg(SImode, 2), cint(3));
  thread_jumps(get_insns(), 100, 1);
  EXPECT_EQ(JUMP_LABEL(b1), l);

  start_function();
  l = gen_label_rtx();
  m = gen_label_rtx();
  emit_compare(a, b);
  b1 = emit_cond_jump(LT, l);
  emit_label(l);
  emit_new_label();
  emit_compare(a, b);
  emit_cond_jump(LE, m);
  emit_label(m);
  emit_move(reg(SImode, 2), cint(3));
  thread_jumps(get_insns(), 100, 1);
  EXPECT_EQ(JUMP_LABEL(b1), l);
}

TEST_F(Threading, EquivalentPseudoRegisters) {
  static int last[70];
  regno_last_uid = last;
  highest_regno_in_uid_map = 70;
  for (bool last_use_there : {true, false}) {
    start_function();
    rtx r60 = reg(SImode, 60), r61 = reg(SImode, 61), ax = reg(SImode, 0);
    rtx l = gen_label_rtx(), m = gen_label_rtx();
    emit_move(reg(SImode, 4), cint(0));
    emit_move(r60, gen_rtx(PLUS, SImode, ax, const1_rtx));
    emit_compare(r60, cint(0));
    rtx b1 = emit_cond_jump(LT, l);
    emit_label(l);
    emit_move(r61, gen_rtx(PLUS, SImode, ax, const1_rtx));
    rtx second_compare = emit_compare(r61, cint(0));
    emit_cond_jump(LE, m);
    emit_move(reg(SImode, 2), cint(2));
    emit_label(m);
    emit_move(reg(SImode, 2), cint(3));
    last[61] = INSN_UID(second_compare) + (last_use_there ? 0 : 10);
    thread_jumps(get_insns(), 70, 0);
    EXPECT_EQ(JUMP_LABEL(b1) == m, last_use_there);
  }
}

TEST_F(Threading, NeverIntoALoopStartBeforeTheLoopOptimizer) {
  rtx a = reg(SImode, 0), b = reg(SImode, 1);
  rtx l = gen_label_rtx(), m = gen_label_rtx();
  emit_move(reg(SImode, 4), cint(0));
  emit_compare(a, b);
  rtx b1 = emit_cond_jump(LT, l);
  emit_label(l);
  emit_compare(a, b);
  emit_cond_jump(LE, m);
  rtx loop = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  emit_label(m);
  emit_move(reg(SImode, 2), cint(3));
  thread_jumps(get_insns(), 100, 1);
  ASSERT_NE(JUMP_LABEL(b1), l);
  EXPECT_NE(JUMP_LABEL(b1), m);
  EXPECT_EQ(NEXT_INSN(JUMP_LABEL(b1)), loop);
}

// ---------------------------------------------------------------------------
// Cross jumping.

class CrossJumping : public JumpOptimize {};

// Two blocks that end in jumps to one label; each block sets r1 to its own
// value, then has `equal` equal moves.  The label is not reached by falling
// through from either block.
void two_blocks_to_one_label(int equal) {
  rtx out = gen_label_rtx(), other = gen_label_rtx(), mid = gen_label_rtx();
  emit_compare(reg(SImode, 0), cint(0));
  emit_cond_jump(EQ, other);
  for (int block = 1; block <= 2; block++) {
    if (block == 2) emit_label(other);
    emit_move(reg(SImode, 1), cint(block));
    for (int i = 0; i < equal; i++) emit_move(reg(SImode, 2 + i), cint(7 + i));
    emit_jump_to(out);
  }
  emit_label(mid);
  forced_labels = gen_rtx(EXPR_LIST, VOIDmode, mid, nullptr);
  emit_move(reg(SImode, 0), cint(0));
  emit_label(out);
  emit_move(reg(SImode, 0), cint(5));
}

int moves_of(int value) {
  int copies = 0;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == SET &&
        GET_CODE(SET_SRC(PATTERN(insn))) == CONST_INT && INTVAL(SET_SRC(PATTERN(insn))) == value)
      copies++;
  return copies;
}

TEST_F(CrossJumping, EqualTailsBeforeJumpsToOneLabel) {
  reload_completed = 1;
  two_blocks_to_one_label(2);
  run(1, 0, 0);
  // One copy of the two equal moves is left, and the first block jumps
  // into the second one's copy.
  EXPECT_EQ(moves_of(7), 1) << chain();
  EXPECT_EQ(moves_of(8), 1) << chain();
  EXPECT_EQ(moves_of(1), 1) << chain();
  EXPECT_EQ(moves_of(2), 1) << chain();
}

TEST_F(CrossJumping, OneEqualInsnIsNotEnough) {
  reload_completed = 1;
  two_blocks_to_one_label(1);
  run(1, 0, 0);
  EXPECT_EQ(moves_of(7), 2) << chain();

  // Without cross jumping nothing is merged.
  start_function();
  reload_completed = 1;
  two_blocks_to_one_label(2);
  run(0, 0, 0);
  EXPECT_EQ(moves_of(7), 2) << chain();
}

TEST_F(CrossJumping, CodeFallingIntoTheLabelNeedsOneEqualInsn) {
  reload_completed = 1;
  rtx out = gen_label_rtx(), other = gen_label_rtx();
  emit_compare(reg(SImode, 0), cint(0));
  emit_cond_jump(EQ, other);
  emit_move(reg(SImode, 1), cint(1));
  emit_move(reg(SImode, 3), cint(8));
  emit_jump_to(out);
  emit_label(other);
  emit_move(reg(SImode, 1), cint(2));
  emit_move(reg(SImode, 3), cint(8));
  emit_label(out);
  emit_move(reg(SImode, 0), cint(5));
  run(1, 0, 0);
  EXPECT_EQ(moves_of(8), 1) << chain();
}

TEST_F(CrossJumping, ReturnsWithEqualCode) {
  reload_completed = 1;
  set_simple_epilogue(true);
  rtx other = gen_label_rtx();
  emit_compare(reg(SImode, 0), cint(0));
  emit_cond_jump(EQ, other);
  emit_move(reg(SImode, 1), cint(1));
  emit_move(reg(SImode, 2), cint(7));
  emit_move(reg(SImode, 3), cint(8));
  emit_jump_insn(gen_return());
  emit_barrier();
  emit_label(other);
  emit_move(reg(SImode, 1), cint(2));
  emit_move(reg(SImode, 2), cint(7));
  emit_move(reg(SImode, 3), cint(8));
  emit_jump_insn(gen_return());
  emit_barrier();
  run(1, 0, 0);
  int returns = 0;
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == JUMP_INSN && GET_CODE(PATTERN(insn)) == RETURN) returns++;
  EXPECT_EQ(returns, 1) << chain();
}

TEST_F(CrossJumping, StackRegisterDeathsMustAgree) {
  cross_jump_death_matters = 1;
  rtx e1 = gen_label_rtx();
  auto body = [](int dead_reg) {
    rtx insn = emit_move(reg(DFmode, 8), reg(DFmode, 9));
    PUT_MODE(insn, QImode);
    REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), reg(DFmode, dead_reg), nullptr);
    return insn;
  };
  body(9);
  body(9);
  rtx j1 = emit_jump_to(e1);
  body(9);
  body(10);
  rtx j2 = emit_jump_to(e1);
  emit_label(e1);
  rtx f1, f2;
  find_cross_jump(j1, j2, 1, &f1, &f2);
  EXPECT_EQ(f1, nullptr);
  cross_jump_death_matters = 0;
  find_cross_jump(j1, j2, 2, &f1, &f2);
  EXPECT_NE(f1, nullptr);
}

TEST(SimplifyRelational, ConstantFolding) {
  struct row {
    rtx_code code;
    machine_mode mode;
    int a, b;
    int expected;  // 1 true, 0 false
  };
  const row rows[] = {
      {LT, SImode, -1, 0, 1},  {LTU, SImode, -1, 0, 0}, {GTU, QImode, 255, 1, 1},
      {GT, QImode, 255, 1, 0}, {EQ, QImode, 256, 0, 1}, {LE, SImode, 3, 3, 1},
      {GEU, SImode, 0, 5, 0},  {NE, SImode, 4, 5, 1},
  };
  start_function();
  for (const row &r : rows) {
    rtx x = simplify_relational_operation(r.code, r.mode, cint(r.a), cint(r.b));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x == const_true_rtx, r.expected == 1) << GET_RTX_NAME(r.code) << " " << r.a << " " << r.b;
  }
  rtx r60 = reg(SImode, 60);
  EXPECT_EQ(simplify_relational_operation(GEU, SImode, r60, const0_rtx), const_true_rtx);
  EXPECT_EQ(simplify_relational_operation(LTU, SImode, r60, const0_rtx), const0_rtx);
  EXPECT_EQ(simplify_relational_operation(LT, SImode, r60, const0_rtx), nullptr);
  EXPECT_EQ(simplify_relational_operation(EQ, SImode, r60, r60), const_true_rtx);
  EXPECT_EQ(simplify_relational_operation(NE, SImode, cc0_rtx, const0_rtx), nullptr);
  EXPECT_EQ(simplify_relational_operation(NE, SImode, frame_pointer_rtx, const0_rtx), const_true_rtx);
}

}  // namespace
}  // namespace compiler
