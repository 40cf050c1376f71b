// Death notes after combination.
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
