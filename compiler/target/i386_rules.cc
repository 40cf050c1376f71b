// The i386 register rules through which register allocation and reload see
// the registers, and the allocation order chosen for each function.
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"

namespace compiler {

namespace {

// Class containment from the description itself, so that the rules hold
// before the derived tables are built.
bool class_subset_p(reg_class a, reg_class b) {
  return (int_reg_class_contents[a] & ~int_reg_class_contents[b]) == 0;
}

bool float_regs_subset_p(reg_class c) { return class_subset_p(c, FLOAT_REGS); }

}  // namespace

int hard_regno_nregs(int regno, machine_mode mode) {
  return stack_reg_p(regno) ? 1 : (GET_MODE_SIZE(mode) + 3) / 4;
}

int hard_regno_holds_mode_p(int regno, machine_mode mode) {
  if (regno < 4) return 1;
  if (stack_reg_p(regno)) {
    machine_mode_class c = GET_MODE_CLASS(mode);
    return (c == MCLASS_FLOAT || c == MCLASS_COMPLEX_FLOAT) && GET_MODE_UNIT_SIZE(mode) <= 12;
  }
  return mode != QImode;
}

int class_max_nregs(reg_class c, machine_mode mode) {
  return float_regs_subset_p(c) ? 1 : (GET_MODE_SIZE(mode) + 3) / 4;
}

int memory_move_cost(machine_mode) { return 4; }

reg_class preferred_reload_class(rtx x, reg_class c) {
  if (GET_CODE(x) == CONST_DOUBLE && GET_MODE(x) != VOIDmode) return NO_REGS;
  if (GET_MODE(x) == QImode && !class_subset_p(c, Q_REGS)) return Q_REGS;
  if (c == ALL_REGS && GET_MODE_CLASS(GET_MODE(x)) == MCLASS_FLOAT) return GENERAL_REGS;
  return c;
}

reg_class limit_reload_class(machine_mode mode, reg_class c) {
  if (mode == QImode && (c == ALL_REGS || c == GENERAL_REGS)) return Q_REGS;
  return c;
}

int secondary_memory_needed(reg_class c1, reg_class c2) {
  return float_regs_subset_p(c1) != float_regs_subset_p(c2);
}

void order_regs_for_local_alloc() {
  if (i386_reg_alloc_order) {
    int n = 0;
    for (const char *p = i386_reg_alloc_order; *p; p++) reg_alloc_order[n++] = i386_register_of_letter(*p);
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (!regs_allocated[r]) reg_alloc_order[n++] = r;
    return;
  }

  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) reg_alloc_order[r] = r;
  if (!optimize) return;

  // A function that computes a DImode value allocates dx, cx and ax first.
  for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) != INSN) continue;
    rtx set = PATTERN(insn);
    if (GET_CODE(set) == PARALLEL || GET_CODE(set) == SEQUENCE) set = XVECEXP(set, 0, 0);
    if (GET_CODE(set) != SET || GET_MODE(XEXP(set, 1)) != DImode) continue;
    reg_alloc_order[0] = 1;
    reg_alloc_order[1] = 2;
    reg_alloc_order[2] = 0;
    return;
  }
}

}  // namespace compiler
