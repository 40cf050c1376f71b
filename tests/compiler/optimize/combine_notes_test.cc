// Removing a register's death note from an insn.
#include <gtest/gtest.h>

#include "compiler/optimize/jump.h"
#include "compiler/regalloc/regalloc.h"
#include "tests/compiler/optimize/doubles.h"

namespace compiler {
namespace {

// Checks that remove_death takes one register's REG_DEAD note off an insn, hands it back and
// lowers that register's entry in reg_n_deaths, leaving other notes and counts alone. The helper
// puts one note in front of a list, so nested calls build a chain.
rtx death(int regno, rtx next) {
  return gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), reg(SImode, regno), next);
}

TEST(RemoveDeath, TakesOnlyTheRegistersNote) {
  start_function();
  short deaths[80] = {};
  short *saved = reg_n_deaths;
  reg_n_deaths = deaths;
  deaths[60] = 2;
  deaths[61] = 1;
  rtx insn = emit_move(reg(SImode, 62), reg(SImode, 60));
  // Register 60's note sits behind 61's, so removing it means unlinking past the head of the list.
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
