// Basic blocks: boundaries, reachability, deletion of unreachable code, the
// label reference chains and the flow dump.
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {
namespace regalloc_test {
namespace {

const auto *const environment = ::testing::AddGlobalTestEnvironment(new Environment);

using Flow = Chain;

TEST_F(Flow, EmptyFunctionHasNoBlocks) {
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  EXPECT_EQ(flow_dump(), "25 registers.\n\n0 basic blocks.\n\n");
  EXPECT_EQ(n_basic_blocks, 0);
}

TEST_F(Flow, BlocksStartAtLabelsAndAfterJumpsAndEndAtTheirLastInsn) {
  rtx loop = gen_label_rtx();
  rtx i1 = emit_insn(set(pseudo[0], cint(1)));
  emit_label(loop);
  emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  emit_insn(set(pseudo[0], plus(pseudo[0], cint(1))));
  rtx j = branch_to(loop);
  emit_note(nullptr, NOTE_INSN_LOOP_END);
  rtx i3 = emit_insn(set(reg(SImode, 0), pseudo[0]));
  emit_insn(use(reg(SImode, 0)));
  LABEL_NUSES(loop) = 1;
  std::string dump = flow_dump();
  ASSERT_EQ(n_basic_blocks, 3);
  // The reference chains leave the jump optimizer's use count alone.
  EXPECT_EQ(LABEL_NUSES(loop), 1);
  EXPECT_EQ(basic_block_head[0], i1);
  EXPECT_EQ(basic_block_end[0], i1);
  EXPECT_EQ(basic_block_head[1], loop);
  EXPECT_EQ(basic_block_end[1], j);
  EXPECT_EQ(basic_block_head[2], i3);
  // The loop block is reached from itself and from the block before.  The
  // pseudo counts 2 per mention inside the loop; its live length counts
  // its set outside, the set and the jump inside, and its last use.
  EXPECT_EQ(dump,
            "25 registers.\n"
            "\nRegister 21 used 6 times across 5 insns.\n"
            "\n3 basic blocks.\n"
            "\nBasic block 0: first insn 1, last 1.\nReached from blocks: \n"
            "Registers live at start: 6\n"
            "\nBasic block 1: first insn 2, last 5.\nReached from blocks:  1 previous\n"
            "Registers live at start: 6 21\n"
            "\nBasic block 2: first insn 7, last 8.\nReached from blocks:  previous\n"
            "Registers live at start: 6 21\n\n");
}

TEST_F(Flow, UnreachableBlockIsDeletedWithTheJumpAroundIt) {
  rtx over = gen_label_rtx();
  emit_insn(set(pseudo[0], cint(1)));
  rtx j = jump_to(over);
  rtx barrier = emit_barrier();
  rtx d1 = emit_insn(set(pseudo[1], cint(2)));
  rtx d2 = emit_insn(set(pseudo[1], cint(3)));
  rtx d3 = emit_insn(set(pseudo[1], cint(4)));
  rtx barrier2 = emit_barrier();
  emit_label(over);
  emit_insn(use(pseudo[0]));
  flow_analysis(get_insns(), max_reg_num(), nullptr);
  EXPECT_TRUE(deleted_note(j));
  EXPECT_FALSE(in_chain(barrier));
  EXPECT_TRUE(deleted_note(d1));
  EXPECT_FALSE(in_chain(d2));
  EXPECT_TRUE(deleted_note(d3));
  EXPECT_FALSE(in_chain(barrier2));
  EXPECT_EQ(n_basic_blocks, 3);
}

TEST_F(Flow, TakenLabelAndComputedJumpsKeepBlocksAlive) {
  // The address of `taken' is stored; a jump through a register can reach
  // it and the forced label, but no label of a dispatch table.
  rtx taken = gen_label_rtx();
  rtx forced = gen_label_rtx();
  rtx table = gen_label_rtx();
  rtx i1 = emit_insn(set(pseudo[0], label_ref(taken)));
  add_note(i1, REG_LABEL, taken);
  emit_jump_insn(set(pc_rtx, pseudo[0]));
  emit_barrier();
  emit_label(table);
  emit_insn(set(pseudo[1], cint(1)));
  emit_jump_insn(parallel2(set(pc_rtx, pseudo[1]), use(label_ref(table))));
  emit_barrier();
  emit_label(taken);
  emit_insn(set(pseudo[2], cint(2)));
  emit_barrier();
  emit_label(forced);
  emit_insn(set(pseudo[2], cint(3)));
  forced_labels = gen_rtx(EXPR_LIST, VOIDmode, forced, nullptr);
  std::string dump = flow_dump();
  ASSERT_EQ(n_basic_blocks, 4);
  // The dispatch-table block is unreachable and deleted; its head label
  // became a deleted note.
  EXPECT_TRUE(deleted_note(table));
  EXPECT_NE(dump.find("Basic block 2: first insn 8, last 9.\nReached from blocks:  0\n"), std::string::npos);
  EXPECT_NE(dump.find("Basic block 3: first insn 11, last 12.\nReached from blocks:  0\n"), std::string::npos);
}

TEST_F(Flow, TakenLabelThatNothingReachesCountsAsReachedFromBefore) {
  rtx taken = gen_label_rtx();
  rtx i1 = emit_insn(set(pseudo[0], label_ref(taken)));
  add_note(i1, REG_LABEL, taken);
  emit_insn(gen_rtx(RETURN, VOIDmode));
  emit_barrier();
  emit_label(taken);
  emit_insn(set(pseudo[1], cint(2)));
  std::string dump = flow_dump();
  ASSERT_EQ(n_basic_blocks, 2);
  EXPECT_NE(dump.find("Basic block 1: first insn 4, last 5.\nReached from blocks:  previous\n"),
            std::string::npos);
}

TEST_F(Flow, CallsWithNonlocalLabelsEndBlocksAndReachTheLabels) {
  tree decl = make_node(LABEL_DECL);
  nonlocal_labels = tree_cons(nullptr, decl, nullptr);
  rtx nonlocal = label_rtx(decl);
  call();
  emit_insn(set(pseudo[0], cint(1)));
  emit_insn(gen_rtx(RETURN, VOIDmode));
  emit_barrier();
  emit_label(nonlocal);
  emit_insn(set(pseudo[1], cint(2)));
  std::string dump = flow_dump();
  ASSERT_EQ(n_basic_blocks, 3);
  EXPECT_NE(dump.find("Basic block 2: first insn 5, last 6.\nReached from blocks:  0\n"), std::string::npos);
}

TEST_F(Flow, DispatchTableWithALabelTwiceRecordsOneReference) {
  rtx target = gen_label_rtx();
  rtx table = gen_label_rtx();
  emit_jump_insn(parallel2(set(pc_rtx, pseudo[0]), use(label_ref(table))));
  emit_barrier();
  emit_label(table);
  emit_jump_insn(gen_rtx(ADDR_VEC, SImode, gen_rtvec(2, label_ref(target), label_ref(target))));
  emit_barrier();
  emit_label(target);
  emit_insn(set(pseudo[1], cint(2)));
  flow_dump();
  int refs = 0;
  for (rtx r = LABEL_REFS(target); r != target; r = LABEL_NEXTREF(r)) refs++;
  EXPECT_EQ(refs, 1);
}

// Each unreachable block is one insn after a barrier; past 200 of them the
// blocks are numbered again without gaps.
TEST_F(Flow, MoreThan200DeletedBlocksAreRenumbered) {
  for (int dead : {200, 201}) {
    init_emit();
    rtx end = gen_label_rtx();
    emit_insn(set(reg(SImode, 0), cint(0)));
    jump_to(end);
    emit_barrier();
    for (int i = 0; i < dead; i++) {
      emit_insn(set(reg(SImode, 1), cint(i)));
      emit_barrier();
    }
    emit_label(end);
    emit_insn(use(reg(SImode, 0)));
    flow_analysis(get_insns(), max_reg_num(), nullptr);
    EXPECT_EQ(n_basic_blocks, dead == 200 ? 202 : 2) << dead;
    EXPECT_EQ(INSN_UID(basic_block_head[n_basic_blocks - 1]), INSN_UID(end)) << dead;
  }
}

// A chain that breaks the block structure stops with a message and the
// insn at fault, not with a bare abort.
TEST_F(Flow, BrokenChainsStopWithTheInsnAtFault) {
  EXPECT_DEATH(
      {
        emit_note(nullptr, NOTE_INSN_LOOP_END);
        emit_insn(set(pseudo[0], cint(1)));
        emit_note(nullptr, NOTE_INSN_LOOP_BEG);
        emit_insn(use(pseudo[0]));
        flow_dump();
      },
      "loop notes out of balance at:\n\\(note");
  // A taken label that has become a note, and a computed jump that might
  // reach it.
  EXPECT_DEATH(
      {
        rtx gone = emit_note(nullptr, NOTE_INSN_DELETED);
        rtx i1 = emit_insn(set(pseudo[0], label_ref(gone)));
        add_note(i1, REG_LABEL, gone);
        emit_jump_insn(set(pc_rtx, pseudo[0]));
        emit_barrier();
        flow_dump();
      },
      "label reference to an insn that is not a label:\n\\(note");
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
