// Removing a register's death note from an insn.
#include <gtest/gtest.h>

#include "compiler/optimize/combine/combine.h"
#include "compiler/core/flow.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

// A note keeps its kind in the mode field of the list element, hence the cast. Passing the next
// note builds the list from its tail.
rtx death(int regno, rtx next) {
  return gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), reg(SImode, regno), next);
}

TEST(RemoveDeath, TakesOnlyTheRegistersNote) {
  start_function();
  short deaths[80] = {};
  short *saved = reg_n_deaths;
  // The counters are a global pointer, aimed here at a local array, so the old pointer has to be
  // put back before the array goes out of scope.
  reg_n_deaths = deaths;
  deaths[60] = 2;
  deaths[61] = 1;
  rtx insn = emit_move(reg(SImode, 62), reg(SImode, 60));
  // The note for register 60 comes second, so taking it out must relink the list behind the note
  // for 61.
  REG_NOTES(insn) = death(61, death(60, nullptr));

  EXPECT_EQ(remove_death(63, insn), nullptr);
  rtx note = remove_death(60, insn);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(REGNO(XEXP(note, 0)), 60);
  EXPECT_EQ(deaths[60], 1);
  EXPECT_EQ(find_regno_note(insn, REG_DEAD, 60), nullptr);
  EXPECT_NE(find_regno_note(insn, REG_DEAD, 61), nullptr);
  EXPECT_EQ(deaths[61], 1);
  // A second removal finds nothing and counts nothing.
  EXPECT_EQ(remove_death(60, insn), nullptr);
  EXPECT_EQ(deaths[60], 1);
  reg_n_deaths = saved;
}

}  // namespace
}  // namespace compiler

namespace compiler {
namespace {

// The question is asked at the last move, and the search goes back from there: the first insn that
// decides the register's state wins, and the live set at the block's start answers for registers
// no insn mentions.
TEST(RegDeadAtP, WalksBackThroughTheBlock) {
  start_function();
  rtx label = emit_new_label();
  emit_insn(gen_rtx(CLOBBER, VOIDmode, reg(SImode, 65)));
  rtx i1 = emit_move(reg(SImode, 60), reg(SImode, 61));
  REG_NOTES(i1) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), reg(SImode, 61), nullptr);
  // This sets hard register 2. A DImode value in register 1 takes up registers 1 and 2, so the set
  // makes it live although register 1 itself is never named.
  emit_move(reg(SImode, 2), reg(SImode, 60));
  rtx i3 = emit_move(reg(SImode, 62), reg(SImode, 60));

  sparse_regset sets[1];
  // Only register 63 is live on entry. Register 64 differs from it in nothing else, so the pair
  // tests the live set alone.
  SET_REGNO_REG_SET(sets[0], 63);
  rtx heads[1] = {label};
  int saved_n = n_basic_blocks;
  rtx *saved_heads = basic_block_head;
  sparse_regset *saved_live = basic_block_live_at_start;
  n_basic_blocks = 1;
  basic_block_head = heads;
  basic_block_live_at_start = sets;
  clear_newpat_used_regs();

  struct row {
    const char *what;
    rtx r;
    int expect;
  } rows[] = {
      {"a death note comes first", reg(SImode, 61), 1},
      {"a set comes first", reg(SImode, 60), 0},
      {"a clobber comes first", reg(SImode, 65), 1},
      {"live at the block start", reg(SImode, 63), 0},
      {"not live at the block start", reg(SImode, 64), 1},
      {"a wide hard register overlapping a set", reg(DImode, 1), 0},
      {"a hard register untouched", reg(SImode, 0), 1},
  };
  for (const row &r : rows) EXPECT_EQ(reg_dead_at_p(r.r, i3), r.expect) << r.what;

  // Register 0 was found dead in the table above, so the changed answer comes from this call
  // alone.
  note_newpat_used_reg(0);
  EXPECT_EQ(reg_dead_at_p(reg(SImode, 0), i3), 0) << "the new pattern uses it";
  clear_newpat_used_regs();

  n_basic_blocks = saved_n;
  basic_block_head = saved_heads;
  basic_block_live_at_start = saved_live;
}

}  // namespace
}  // namespace compiler
