// The hard-register sets and the register-class tables derived once from
// the register description, and the marking of global register variables.
// (The command-line overrides of single registers, which read the register
// names of the assembly output, are with the target options.)
#include <bit>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/target/i386.h"

namespace compiler {

// Builds the register-class tables and the hard-register flags and sets that the compiler shares
// as globals. init_reg_sets derives the class relations and move costs from the target's class
// contents and loads the initial flags. init_regs then adjusts those flags for the options, builds
// the bit sets from them and picks a raw mode per register, so it has to run second: init_reg_sets
// would overwrite its changes. globalize_reg later updates flags, sets and count together for one
// register.
HARD_REG_SET reg_class_contents[N_REG_CLASSES];
int reg_class_size[N_REG_CLASSES];
reg_class reg_class_subunion[N_REG_CLASSES][N_REG_CLASSES];
reg_class reg_class_superunion[N_REG_CLASSES][N_REG_CLASSES];
// Each row of this table and the next is a list ended by LIM_REG_CLASSES, not a matrix indexed by
// the second class.
reg_class reg_class_superclasses[N_REG_CLASSES][N_REG_CLASSES];
reg_class reg_class_subclasses[N_REG_CLASSES][N_REG_CLASSES];
int move_cost[N_REG_CLASSES][N_REG_CLASSES];
int may_move_cost[N_REG_CLASSES][N_REG_CLASSES];
char fixed_regs[FIRST_PSEUDO_REGISTER];
char call_used_regs[FIRST_PSEUDO_REGISTER];
char global_regs[FIRST_PSEUDO_REGISTER];
char call_fixed_regs[FIRST_PSEUDO_REGISTER];
HARD_REG_SET fixed_reg_set;
HARD_REG_SET call_used_reg_set;
HARD_REG_SET call_fixed_reg_set;
int n_non_fixed_regs;
machine_mode reg_raw_mode[FIRST_PSEUDO_REGISTER];

namespace {

// With 17 hard registers this is 0x1ffff, one bit for each of registers 0 to 16.
constexpr HARD_REG_SET ALL_HARD_REGS = (1u << FIRST_PSEUDO_REGISTER) - 1;

bool set_subset(HARD_REG_SET a, HARD_REG_SET b) { return (a & ~b) == 0; }

// An empty class passes this test too, since the empty set is a subset of any set.
bool float_class_p(reg_class c) {
  return set_subset(int_reg_class_contents[c], int_reg_class_contents[FLOAT_REGS]);
}

}  // namespace

// A move costs 10 when exactly one side lies wholly within FLOAT_REGS, and 2 otherwise. A class
// mixing float and other registers counts as non-float here.
int register_move_cost(reg_class from, reg_class to) {
  return float_class_p(from) != float_class_p(to) ? 10 : 2;
}

// A class intersects itself even when it is empty, because equality is tested before the contents.
int reg_classes_intersect_p(reg_class a, reg_class b) {
  return a == b || a == ALL_REGS || b == ALL_REGS ||
         (reg_class_contents[a] & reg_class_contents[b]) != 0;
}

int reg_class_subset_p(reg_class a, reg_class b) {
  return a == b || b == ALL_REGS || set_subset(reg_class_contents[a], reg_class_contents[b]);
}

void init_reg_sets() {
  for (int i = 0; i < N_REG_CLASSES; i++)
    reg_class_contents[i] = int_reg_class_contents[i] & ALL_HARD_REGS;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    fixed_regs[r] = initial_fixed_regs[r];
    call_used_regs[r] = initial_call_used_regs[r];
    global_regs[r] = 0;
  }
  for (int i = 0; i < N_REG_CLASSES; i++) reg_class_size[i] = std::popcount(reg_class_contents[i]);

  for (int i = 0; i < N_REG_CLASSES; i++) {
    for (int j = 0; j < N_REG_CLASSES; j++) {
      HARD_REG_SET both = reg_class_contents[i] | reg_class_contents[j];
      reg_class sub = NO_REGS;
      // A later class replaces the current choice when it fits in the union and adds a register
      // the choice lacks. With a union of {0,1}, {0} gives way to {0,1}, and a following {1}
      // changes nothing.
      for (int k = 0; k < N_REG_CLASSES; k++)
        if (set_subset(reg_class_contents[k], both) &&
            !set_subset(reg_class_contents[k], reg_class_contents[sub]))
          sub = static_cast<reg_class>(k);
      reg_class_subunion[i][j] = sub;

      reg_class super = LIM_REG_CLASSES;
      // The first match wins, so the numbering of the classes decides between several that contain
      // the union; LIM_REG_CLASSES remains if none does.
      for (int k = 0; k < N_REG_CLASSES; k++)
        if (set_subset(both, reg_class_contents[k])) {
          super = static_cast<reg_class>(k);
          break;
        }
      reg_class_superunion[i][j] = super;
    }
  }

  for (int i = 0; i < N_REG_CLASSES; i++)
    for (int j = 0; j < N_REG_CLASSES; j++) {
      // Filling both tables with the terminator first lets the loop below append to a subclass
      // list by searching for its end.
      reg_class_superclasses[i][j] = LIM_REG_CLASSES;
      reg_class_subclasses[i][j] = LIM_REG_CLASSES;
    }
  for (int i = 1; i < N_REG_CLASSES; i++) {
    int n_super = 0;
    // Only higher-numbered classes are tried as superclasses, so a class must be numbered before
    // those that contain it. Class 0 is left out of all the lists.
    for (int j = i + 1; j < N_REG_CLASSES; j++) {
      if (!set_subset(reg_class_contents[i], reg_class_contents[j])) continue;
      reg_class_superclasses[i][n_super++] = static_cast<reg_class>(j);
      int n_sub = 0;
      while (reg_class_subclasses[j][n_sub] != LIM_REG_CLASSES) n_sub++;
      reg_class_subclasses[j][n_sub] = static_cast<reg_class>(i);
    }
  }

  for (int i = 0; i < N_REG_CLASSES; i++) {
    for (int j = 0; j < N_REG_CLASSES; j++) {
      auto ci = static_cast<reg_class>(i), cj = static_cast<reg_class>(j);
      // The cost starts from the classes themselves and rises to the dearest move between their
      // subclasses. A class with a float and a non-float subclass therefore costs 10 even to
      // itself, although i == j starts at 2.
      int cost = i == j ? 2 : register_move_cost(ci, cj);
      for (const reg_class *p2 = reg_class_subclasses[j]; *p2 != LIM_REG_CLASSES; p2++)
        if (*p2 != ci && register_move_cost(ci, *p2) > cost) cost = register_move_cost(ci, *p2);
      for (const reg_class *p1 = reg_class_subclasses[i]; *p1 != LIM_REG_CLASSES; p1++) {
        if (*p1 != cj && register_move_cost(*p1, cj) > cost) cost = register_move_cost(*p1, cj);
        for (const reg_class *p2 = reg_class_subclasses[j]; *p2 != LIM_REG_CLASSES; p2++)
          if (*p1 != *p2 && register_move_cost(*p1, *p2) > cost)
            cost = register_move_cost(*p1, *p2);
      }
      move_cost[i][j] = cost;
      // Moving into a class that already contains the source class may need no move, hence 0. The
      // table is not symmetric: the reverse direction keeps its full cost.
      may_move_cost[i][j] = reg_class_subset_p(ci, cj) ? 0 : cost;
    }
  }
}

namespace {

// Applies the target's conditions on the registers once the options are
// known, and builds the register sets from the flag tables.
void init_reg_sets_1() {
  if (flag_pic) fixed_regs[PIC_OFFSET_TABLE_REGNUM] = call_used_regs[PIC_OFFSET_TABLE_REGNUM] = 1;
  // The FLOAT_REGS registers become fixed only when both mask bits are clear; either one keeps
  // them available.
  if (!(target_flags & (MASK_80387 | MASK_FLOAT_RETURNS)))
    for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
      if (int_reg_class_contents[FLOAT_REGS] & (1u << r)) fixed_regs[r] = call_used_regs[r] = 1;

  // The sets and the count are rebuilt from zero, after the option changes above, so that they
  // agree with the flag tables.
  fixed_reg_set = call_used_reg_set = call_fixed_reg_set = 0;
  n_non_fixed_regs = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    call_fixed_regs[r] = fixed_regs[r];
    if (fixed_regs[r])
      fixed_reg_set |= 1u << r;
    else
      n_non_fixed_regs++;
    if (call_used_regs[r]) call_used_reg_set |= 1u << r;
    if (call_fixed_regs[r]) call_fixed_reg_set |= 1u << r;
  }
}

// The last mode of the class, narrowest first, that takes exactly nregs
// registers from regno and that regno can hold.
machine_mode widest_mode_of_class(machine_mode_class mclass, int regno, int nregs) {
  machine_mode found = VOIDmode;
  // Later matches overwrite earlier ones, which makes the widest fitting mode win; VOIDmode ends
  // the chain and is also the result when nothing fits.
  for (machine_mode m = class_narrowest_mode[mclass]; m != VOIDmode; m = GET_MODE_WIDER_MODE(m))
    if (hard_regno_nregs(regno, m) == nregs && hard_regno_holds_mode_p(regno, m)) found = m;
  return found;
}

void init_reg_modes() {
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++) {
    reg_raw_mode[r] = choose_hard_reg_mode(r, 1);
    if (reg_raw_mode[r] == VOIDmode) reg_raw_mode[r] = word_mode;
  }
}

}  // namespace

// Integer modes take precedence over float modes, and CCmode is the last resort. VOIDmode tells
// the caller that no mode fits, which init_reg_modes replaces with word_mode.
machine_mode choose_hard_reg_mode(int regno, int nregs) {
  machine_mode m = widest_mode_of_class(MCLASS_INT, regno, nregs);
  if (m != VOIDmode) return m;
  m = widest_mode_of_class(MCLASS_FLOAT, regno, nregs);
  if (m != VOIDmode) return m;
  if (hard_regno_nregs(regno, CCmode) == nregs && hard_regno_holds_mode_p(regno, CCmode))
    return CCmode;
  return VOIDmode;
}

void init_regs() {
  init_reg_sets_1();
  init_reg_modes();
}

void globalize_reg(int regno) {
  if (global_regs[regno]) {
    warning("register used for two global register variables");
    return;
  }
  // This has to be tested before the flags are set below, which would hide the condition. It only
  // warns; the register still becomes global.
  if (call_used_regs[regno] && !fixed_regs[regno])
    warning("call-clobbered register used for global register variable");
  global_regs[regno] = 1;
  // A register that was already fixed is not in n_non_fixed_regs, so going on would subtract it
  // twice.
  if (fixed_regs[regno]) return;
  fixed_regs[regno] = call_used_regs[regno] = call_fixed_regs[regno] = 1;
  n_non_fixed_regs--;
  fixed_reg_set |= 1u << regno;
  call_used_reg_set |= 1u << regno;
  call_fixed_reg_set |= 1u << regno;
}

}  // namespace compiler
