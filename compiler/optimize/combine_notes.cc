// Death notes after combination, and whether a register is dead before an
// insn.
#include <algorithm>

#include "compiler/optimize/combine.h"
#include "compiler/optimize/jump.h"
#include "compiler/regalloc/regalloc.h"

namespace compiler {

// The REG_DEAD note of regno taken off insn (its death no longer counted),
// or null when insn has none.
rtx remove_death(int regno, rtx insn) {
  rtx note = find_regno_note(insn, REG_DEAD, regno);
  if (note == nullptr) return nullptr;
  if (reg_n_deaths != nullptr && regno >= 0 && reg_n_deaths[regno] > 0) reg_n_deaths[regno]--;
  remove_note(insn, note);
  return note;
}

}  // namespace compiler

namespace compiler {

namespace {

unsigned newpat_used_regs = 0;  // hard registers 0-16
int reg_dead_regno, reg_dead_endregno;
int reg_dead_flag;

// The registers a register occupies: one for a pseudo or an x87 register,
// one per word of the mode for the other hard registers.
int reg_span(rtx reg) {
  int regno = REGNO(reg);
  if (regno >= FIRST_PSEUDO_REGISTER || (regno >= 8 && regno <= 15)) return 1;
  return std::max(1, (GET_MODE_SIZE(GET_MODE(reg)) + 3) / 4);
}

// A store into the registers asked about: 1 for a clobber, -1 for a set.
void reg_dead_at_p_1(rtx dest, rtx setter) {
  if (GET_CODE(dest) != REG) return;
  int regno = REGNO(dest);
  int end = regno + reg_span(dest);
  if (end <= reg_dead_regno || regno >= reg_dead_endregno) return;
  reg_dead_flag = GET_CODE(setter) == CLOBBER ? 1 : -1;
}

bool real_insn(rtx insn) {
  rtx_code c = GET_CODE(insn);
  return c == INSN || c == JUMP_INSN || c == CALL_INSN;
}

}  // namespace

void clear_newpat_used_regs() { newpat_used_regs = 0; }

void note_newpat_used_reg(int regno) {
  if (regno >= 0 && regno < FIRST_PSEUDO_REGISTER) newpat_used_regs |= 1u << regno;
}

int reg_dead_at_p(rtx reg, rtx insn) {
  reg_dead_regno = REGNO(reg);
  reg_dead_endregno = reg_dead_regno + reg_span(reg);
  reg_dead_flag = 0;

  if (reg_dead_regno < FIRST_PSEUDO_REGISTER)
    for (int i = reg_dead_regno; i < reg_dead_endregno && i < FIRST_PSEUDO_REGISTER; i++)
      if (newpat_used_regs & (1u << i)) return 0;

  if (insn != nullptr && GET_CODE(insn) == NOTE) insn = prev_nonnote_insn(insn);
  for (; insn != nullptr && GET_CODE(insn) != CODE_LABEL && GET_CODE(insn) != BARRIER;
       insn = prev_nonnote_insn(insn)) {
    if (!real_insn(insn)) continue;
    note_stores(PATTERN(insn), reg_dead_at_p_1);
    if (reg_dead_flag) return reg_dead_flag == 1 ? 1 : 0;
    if (find_regno_note(insn, REG_DEAD, reg_dead_regno)) return 1;
  }

  // The start of the block: dead unless live on entry to it.
  int block = -1;
  if (insn == nullptr) {
    block = 0;
  } else {
    for (int i = 0; i < n_basic_blocks; i++)
      if (basic_block_head[i] == insn) block = i;
  }
  if (block < 0 || block >= n_basic_blocks || basic_block_live_at_start == nullptr) return 0;
  for (int i = reg_dead_regno; i < reg_dead_endregno; i++)
    if (REGNO_REG_SET_P(basic_block_live_at_start[block], i)) return 0;
  return 1;
}

}  // namespace compiler
