// Where the combiner puts the notes and links of the insns it merged.
#include <gtest/gtest.h>

#include "compiler/optimize/combine/combine_internal.h"
#include "compiler/core/flow.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

using namespace comb;

rtx note(reg_note kind, rtx datum, rtx next = nullptr) {
  return gen_rtx(EXPR_LIST, static_cast<machine_mode>(kind), datum, next);
}

// One block from a label: the pass state that placing notes reads.
class Distribute : public ::testing::Test {
 protected:
  short deaths[100] = {};
  int refs[100] = {};
  rtx heads[1] = {nullptr}, ends[1] = {nullptr};
  short *saved_deaths = nullptr;
  int *saved_refs = nullptr;
  int saved_n = 0, saved_max = 0;
  rtx *saved_heads = nullptr, *saved_ends = nullptr;
  rtx label = nullptr;

  void SetUp() override {
    start_function();
    saved_deaths = reg_n_deaths;
    saved_refs = reg_n_refs;
    saved_n = n_basic_blocks;
    saved_heads = basic_block_head;
    saved_ends = basic_block_end;
    saved_max = max_regno;
    reg_n_deaths = deaths;
    reg_n_refs = refs;
    max_regno = 100;
    combine_max_regno = 100;
    init_reg_last_arrays();
    label = emit_new_label();
    heads[0] = label;
    n_basic_blocks = 1;
    basic_block_head = heads;
    basic_block_end = ends;
    this_basic_block = 0;
    added_links_insn = nullptr;
  }
  void TearDown() override {
    reg_n_deaths = saved_deaths;
    reg_n_refs = saved_refs;
    n_basic_blocks = saved_n;
    basic_block_head = saved_heads;
    basic_block_end = saved_ends;
    max_regno = saved_max;
    uid_cuid.clear();
    max_uid_cuid = 0;
  }
  // Positions for every element of the chain.
  void number_chain() {
    int max_uid = 0;
    for (rtx x = get_insns(); x; x = NEXT_INSN(x)) max_uid = std::max(max_uid, INSN_UID(x));
    uid_cuid.assign(static_cast<size_t>(max_uid) + 1, 0);
    max_uid_cuid = max_uid;
    int i = 0;
    for (rtx x = get_insns(); x; x = NEXT_INSN(x)) uid_cuid[INSN_UID(x)] = ++i;
    ends[0] = get_last_insn();
  }
};

TEST_F(Distribute, DeathNotes) {
  rtx setter = emit_move(reg(SImode, 70), cint(5));
  rtx user = emit_move(reg(SImode, 62), reg(SImode, 60));
  rtx i3 = emit_move(reg(SImode, 63), gen_rtx(PLUS, SImode, reg(SImode, 62), cint(1)));
  number_chain();
  deaths[60] = deaths[70] = deaths[71] = 1;

  // A register the combined insn no longer uses dies at its last user.
  distribute_notes(note(REG_DEAD, reg(SImode, 60)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_NE(find_regno_note(user, REG_DEAD, 60), nullptr);
  EXPECT_EQ(reg_last_death[60], user);

  // A register nobody uses: the insn that only set it goes, and the death
  // finds no user before the label.
  distribute_notes(note(REG_DEAD, reg(SImode, 70)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(GET_CODE(setter), NOTE);
  EXPECT_EQ(NOTE_LINE_NUMBER(setter), NOTE_INSN_DELETED);
  rtx use70 = NEXT_INSN(label);
  ASSERT_EQ(GET_CODE(use70), INSN);
  EXPECT_EQ(GET_CODE(PATTERN(use70)), USE);
  EXPECT_NE(find_regno_note(use70, REG_DEAD, 70), nullptr);

  // No user before the label: a USE right after the label carries it.
  distribute_notes(note(REG_DEAD, reg(SImode, 71)), i3, i3, nullptr, nullptr, nullptr);
  rtx use = NEXT_INSN(label);
  ASSERT_EQ(GET_CODE(use), INSN);
  EXPECT_EQ(GET_CODE(PATTERN(use)), USE);
  EXPECT_NE(find_regno_note(use, REG_DEAD, 71), nullptr);
  EXPECT_EQ(deaths[71], 1);

  // A register that is gone with the merged insn: dropped.
  deaths[64] = 1;
  distribute_notes(note(REG_DEAD, reg(SImode, 64)), i3, i3, nullptr, reg(SImode, 64), nullptr);
  EXPECT_EQ(deaths[64], 0);
}

TEST_F(Distribute, OtherNotes) {
  rtx i2 = emit_move(reg(SImode, 62), reg(SImode, 60));
  rtx i3 = emit_move(reg(SImode, 63), gen_rtx(PLUS, SImode, reg(SImode, 60), cint(1)));
  number_chain();
  deaths[63] = 2;
  // Only I3's own REG_UNUSED note of a register it sets stays.
  distribute_notes(note(REG_UNUSED, reg(SImode, 63)), i2, i3, nullptr, nullptr, nullptr);
  EXPECT_EQ(find_regno_note(i3, REG_UNUSED, 63), nullptr);
  EXPECT_EQ(deaths[63], 1);
  distribute_notes(note(REG_UNUSED, reg(SImode, 63)), i3, i3, nullptr, nullptr, nullptr);
  EXPECT_NE(find_regno_note(i3, REG_UNUSED, 63), nullptr);

  // An equivalence of I3 survives only when it is a constant.
  distribute_notes(note(REG_EQUAL, gen_rtx(PLUS, SImode, reg(SImode, 60), cint(1))), i3, i3, nullptr,
                   nullptr, nullptr);
  EXPECT_EQ(find_reg_note(i3, REG_EQUAL, nullptr), nullptr);
  distribute_notes(note(REG_EQUAL, cint(7)), i3, i3, nullptr, nullptr, nullptr);
  rtx eq = find_reg_note(i3, REG_EQUAL, nullptr);
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(XEXP(eq, 0), cint(7));
}

TEST_F(Distribute, Links) {
  rtx setter = emit_move(reg(SImode, 60), cint(3));
  rtx other = emit_move(reg(SImode, 61), cint(4));
  rtx user = emit_move(reg(SImode, 62), gen_rtx(PLUS, SImode, reg(SImode, 60), reg(SImode, 61)));
  number_chain();
  // The link goes to the first user of the set register, once.
  distribute_links(gen_rtx(INSN_LIST, VOIDmode, setter, nullptr));
  ASSERT_NE(LOG_LINKS(user), nullptr);
  EXPECT_EQ(XEXP(LOG_LINKS(user), 0), setter);
  EXPECT_EQ(added_links_insn, user);
  distribute_links(gen_rtx(INSN_LIST, VOIDmode, setter, nullptr));
  EXPECT_EQ(XEXP(LOG_LINKS(user), 1), nullptr);
  // A link of a deleted insn is dropped.
  PUT_CODE(other, NOTE);
  NOTE_LINE_NUMBER(other) = NOTE_INSN_DELETED;
  distribute_links(gen_rtx(INSN_LIST, VOIDmode, other, nullptr));
  EXPECT_EQ(XEXP(LOG_LINKS(user), 1), nullptr);
}

}  // namespace
}  // namespace compiler
