// The i386 target as the rest of the compiler sees it: the target switch
// bits and their -m names, the valued -m options, the hard registers with
// their names, fixed and call-used flags and classes, and the register sets
// and class tables derived from them.
#pragma once

#include "compiler/core/coretypes.h"
#include "compiler/core/rtl.h"
#include "compiler/target/target.h"

namespace compiler {

// One -m switch: a positive value sets its bits, a negative one clears the
// bits of its negation. The last one has the empty name and the defaults.
struct target_switch {
  const char *name;
  int value;
};
extern const target_switch target_switches[30];

// One valued -m option: the text after the prefix goes to the variable.
struct target_option {
  const char *prefix;
  const char **variable;
};
extern const target_option target_options[5];

extern const char *i386_reg_alloc_order;
extern const char *i386_regparm_string;
extern const char *i386_align_loops_string;
extern const char *i386_align_jumps_string;
extern const char *i386_align_funcs_string;
extern int i386_regparm;
extern int i386_align_loops;
extern int i386_align_jumps;
extern int i386_align_funcs;
extern char regs_allocated[17];

// Checks and converts the valued -m options (fatal errors for bad values).
void override_options();
// The register named by a letter of -mreg-alloc=, or -1.
int i386_register_of_letter(char letter);

// The register tables at start-up, and -ffixed-, -fcall-used- and
// -fcall-saved- (nonzero when the name is a register).
void init_reg_sets();
void init_regs();
int fix_register(const char *name, int fixed, int call_used);
// Whether a hard register can hold a value of the mode.
int hard_regno_holds_mode_p(int regno, machine_mode mode);


// Hard registers (their numbering is in compiler/core/rtl.h).
constexpr int FIRST_STACK_REG = 8;
constexpr int LAST_STACK_REG = 15;
// A register of the floating-point stack.
inline bool stack_reg_p(int regno) { return regno >= FIRST_STACK_REG && regno <= LAST_STACK_REG; }

// The names of the hard registers; the 16-bit names of the word registers
// are the same table.
extern const char *const reg_names[FIRST_PSEUDO_REGISTER];
inline const char *const (&hi_reg_name)[FIRST_PSEUDO_REGISTER] = reg_names;
extern const char *const qi_reg_name[8];
extern const char *const qi_high_reg_name[4];
extern const char initial_fixed_regs[FIRST_PSEUDO_REGISTER];
extern const char initial_call_used_regs[FIRST_PSEUDO_REGISTER];
extern int reg_alloc_order[FIRST_PSEUDO_REGISTER];

// Register classes.
enum reg_class {
  NO_REGS,
  AREG,
  DREG,
  CREG,
  BREG,
  AD_REGS,
  Q_REGS,
  SIREG,
  DIREG,
  INDEX_REGS,
  GENERAL_REGS,
  FP_TOP_REG,
  FP_SECOND_REG,
  FLOAT_REGS,
  ALL_REGS,
  LIM_REG_CLASSES
};
constexpr int N_REG_CLASSES = LIM_REG_CLASSES;

extern const char *const reg_class_names[N_REG_CLASSES];
extern const unsigned int_reg_class_contents[N_REG_CLASSES];
extern const reg_class regclass_map[FIRST_PSEUDO_REGISTER];
// A REG that an operand may be: a pseudo register, or a hard register that
// belongs to some class.
inline bool usable_register_p(rtx x) {
  int r = REGNO(x);
  return r >= FIRST_PSEUDO_REGISTER || regclass_map[r] != NO_REGS;
}

// The registers that are eliminated into others plus an offset, in the
// order of preference.
struct register_elimination {
  int from;
  int to;
};
constexpr register_elimination eliminable_regs[] = {
    {ARG_POINTER_REGNUM, STACK_POINTER_REGNUM},
    {ARG_POINTER_REGNUM, FRAME_POINTER_REGNUM},
    {FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM},
};

// The register rules through which allocation and reload see the target.
// The registers a value of mode takes from regno (one on the 80387 stack),
// and at most in a class; the cost of a memory move (4); the class to
// reload x into within c (NO_REGS for a floating constant, which goes to
// memory; Q_REGS for a byte).
int hard_regno_nregs(int regno, machine_mode mode);
int class_max_nregs(reg_class c, machine_mode mode);
int memory_move_cost(machine_mode mode);
reg_class preferred_reload_class(rtx x, reg_class c);

// What the letters of operand constraints mean: constraint_letters.h.
reg_class limit_reload_class(machine_mode mode, reg_class c);
int secondary_memory_needed(reg_class c1, reg_class c2);
// Rewrites reg_alloc_order for the current function.
void order_regs_for_local_alloc();

// A set of hard registers: bit r stands for register r.
using HARD_REG_SET = unsigned;

// The register sets and class tables, built by init_reg_sets.
extern HARD_REG_SET reg_class_contents[N_REG_CLASSES];
extern int reg_class_size[N_REG_CLASSES];
extern reg_class reg_class_subunion[N_REG_CLASSES][N_REG_CLASSES];
extern reg_class reg_class_superunion[N_REG_CLASSES][N_REG_CLASSES];
extern reg_class reg_class_superclasses[N_REG_CLASSES][N_REG_CLASSES];
extern reg_class reg_class_subclasses[N_REG_CLASSES][N_REG_CLASSES];
extern int move_cost[N_REG_CLASSES][N_REG_CLASSES];
extern int may_move_cost[N_REG_CLASSES][N_REG_CLASSES];
extern char fixed_regs[FIRST_PSEUDO_REGISTER];
extern char call_used_regs[FIRST_PSEUDO_REGISTER];
extern char global_regs[FIRST_PSEUDO_REGISTER];
extern char call_fixed_regs[FIRST_PSEUDO_REGISTER];
extern HARD_REG_SET fixed_reg_set;
extern HARD_REG_SET call_used_reg_set;
extern HARD_REG_SET call_fixed_reg_set;
extern int n_non_fixed_regs;
// The widest mode that each hard register holds by itself.
extern machine_mode reg_raw_mode[FIRST_PSEUDO_REGISTER];

// The widest mode of nregs registers from regno that regno can hold.
machine_mode choose_hard_reg_mode(int regno, int nregs);
// Makes a register hold a global register variable.
void globalize_reg(int regno);
int reg_classes_intersect_p(reg_class a, reg_class b);

// The cost of a move between registers of two classes.
int register_move_cost(reg_class from, reg_class to);
int reg_class_subset_p(reg_class a, reg_class b);

// Target services that the machine description supplies.
// Machine attributes: no declaration attribute (the type attributes are
// the lowering's, compiler/core/lowering.h). split_insns: no splitters,
// always null.
int i386_valid_decl_attribute_p(tree decl, tree attributes, tree identifier, tree args);
rtx split_insns(rtx pattern, rtx insn);

}  // namespace compiler
