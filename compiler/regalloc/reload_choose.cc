// Choosing reload registers: each reload of one insn gets a spill register
// (or, when optimising, a register that already holds its value), and
// reloads whose lifetimes within the insn do not overlap may share one.
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/flow.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

machine_mode reload_mode[MAX_RELOADS];
int reload_nregs[MAX_RELOADS];
short reload_order[MAX_RELOADS];
int reload_spill_index[MAX_RELOADS];
char reload_inherited[MAX_RELOADS];
rtx reload_inheritance_insn[MAX_RELOADS];
rtx reload_override_in[MAX_RELOADS];
int reg_reloaded_contents[FIRST_PSEUDO_REGISTER];
rtx reg_reloaded_insn[FIRST_PSEUDO_REGISTER];
rtx *reg_last_reload_reg;
rtx spill_reg_rtx[FIRST_PSEUDO_REGISTER];
char *reg_has_output_reload;
std::vector<int> output_reload_regnos;
HARD_REG_SET reg_is_output_reload;
HARD_REG_SET reload_reg_used;
HARD_REG_SET reload_reg_used_at_all;
int last_spill_reg;

namespace {

HARD_REG_SET reload_reg_used_in_input_addr[MAX_RELOAD_OPERANDS];
HARD_REG_SET reload_reg_used_in_output_addr[MAX_RELOAD_OPERANDS];
HARD_REG_SET reload_reg_used_in_input[MAX_RELOAD_OPERANDS];
HARD_REG_SET reload_reg_used_in_output[MAX_RELOAD_OPERANDS];
HARD_REG_SET reload_reg_used_in_op_addr;
HARD_REG_SET reload_reg_used_in_op_addr_reload;
HARD_REG_SET reload_reg_used_in_insn;
HARD_REG_SET reload_reg_used_in_other_addr;
HARD_REG_SET reload_reg_used_for_inherit;

// Whether r is in the per-operand set for any operand in [from, to).
bool in_any(const HARD_REG_SET *sets, int from, int to, int r) {
  for (int i = from; i < to; i++)
    if (in_set(sets[i], r)) return true;
  return false;
}

// Copies of reload globals, to try choices and take them back: a record
// names each global with its copy (each), and one copy routine serves both
// directions.
template <typename Record>
Record current_values() {
  Record r;
  r.each([](auto &global, auto &copy) { std::memcpy(&copy, &global, sizeof copy); });
  return r;
}
template <typename Record>
void install_values(Record &r) {
  r.each([](auto &global, auto &copy) { std::memcpy(&global, &copy, sizeof copy); });
}

// The in-use sets. A value built empty and installed clears every set.
struct reload_usage {
  HARD_REG_SET used = 0, used_at_all = 0, in_op_addr = 0, in_op_addr_reload = 0, in_insn = 0, in_other_addr = 0;
  HARD_REG_SET in_input_addr[MAX_RELOAD_OPERANDS] = {}, in_output_addr[MAX_RELOAD_OPERANDS] = {},
      in_input[MAX_RELOAD_OPERANDS] = {}, in_output[MAX_RELOAD_OPERANDS] = {};

  template <typename F>
  void each(F f) {
    f(reload_reg_used, used);
    f(reload_reg_used_at_all, used_at_all);
    f(reload_reg_used_in_op_addr, in_op_addr);
    f(reload_reg_used_in_op_addr_reload, in_op_addr_reload);
    f(reload_reg_used_in_insn, in_insn);
    f(reload_reg_used_in_other_addr, in_other_addr);
    f(reload_reg_used_in_input_addr, in_input_addr);
    f(reload_reg_used_in_output_addr, in_output_addr);
    f(reload_reg_used_in_input, in_input);
    f(reload_reg_used_in_output, in_output);
  }
  static reload_usage current() { return current_values<reload_usage>(); }
  void install() { install_values(*this); }
};

// The registers chosen for the reloads and how they were inherited.
struct reload_assignment {
  rtx reg_rtx[MAX_RELOADS];
  char inherited[MAX_RELOADS];
  rtx inheritance_insn[MAX_RELOADS];
  rtx override_in[MAX_RELOADS];
  int spill_index[MAX_RELOADS];

  template <typename F>
  void each(F f) {
    f(reload_reg_rtx, reg_rtx);
    f(reload_inherited, inherited);
    f(reload_inheritance_insn, inheritance_insn);
    f(reload_override_in, override_in);
    f(reload_spill_index, spill_index);
  }
};

}  // namespace

int reloads_conflict(int r1, int r2) {
  return reload_kinds_conflict(reload_when_needed[r1], reload_opnum[r1], reload_when_needed[r2], reload_opnum[r2]);
}

int reload_kinds_conflict(reload_type r1_type, int r1_opnum, reload_type r2_type, int r2_opnum) {

  if (r2_type == RELOAD_OTHER && r1_type != RELOAD_FOR_OTHER_ADDRESS) return 1;

  switch (r1_type) {
    case RELOAD_FOR_INPUT:
      return r2_type == RELOAD_FOR_INSN || r2_type == RELOAD_FOR_OPERAND_ADDRESS ||
             r2_type == RELOAD_FOR_OPADDR_ADDR || r2_type == RELOAD_FOR_INPUT ||
             (r2_type == RELOAD_FOR_INPUT_ADDRESS && r2_opnum > r1_opnum);
    case RELOAD_FOR_INPUT_ADDRESS:
      return (r2_type == RELOAD_FOR_INPUT_ADDRESS && r1_opnum == r2_opnum) ||
             (r2_type == RELOAD_FOR_INPUT && r2_opnum < r1_opnum);
    case RELOAD_FOR_OUTPUT_ADDRESS:
      return (r2_type == RELOAD_FOR_OUTPUT_ADDRESS && r2_opnum == r1_opnum) ||
             (r2_type == RELOAD_FOR_OUTPUT && r2_opnum >= r1_opnum);
    case RELOAD_FOR_OPERAND_ADDRESS:
      return r2_type == RELOAD_FOR_INPUT || r2_type == RELOAD_FOR_INSN || r2_type == RELOAD_FOR_OPERAND_ADDRESS;
    case RELOAD_FOR_OPADDR_ADDR:
      return r2_type == RELOAD_FOR_INPUT || r2_type == RELOAD_FOR_OPADDR_ADDR;
    case RELOAD_FOR_OUTPUT:
      return r2_type == RELOAD_FOR_INSN || r2_type == RELOAD_FOR_OUTPUT ||
             (r2_type == RELOAD_FOR_OUTPUT_ADDRESS && r2_opnum >= r1_opnum);
    case RELOAD_FOR_INSN:
      return r2_type == RELOAD_FOR_INPUT || r2_type == RELOAD_FOR_OUTPUT || r2_type == RELOAD_FOR_INSN ||
             r2_type == RELOAD_FOR_OPERAND_ADDRESS;
    case RELOAD_FOR_OTHER_ADDRESS:
      return r2_type == RELOAD_FOR_OTHER_ADDRESS;
    case RELOAD_OTHER:
      return r2_type != RELOAD_FOR_OTHER_ADDRESS;
  }
  reload_internal_error(this_insn);
}

void mark_reload_reg_in_use(int regno, int opnum, reload_type type, machine_mode mode) {
  int nregs = hard_regno_nregs(regno, mode);
  for (int i = regno; i < nregs + regno && i < FIRST_PSEUDO_REGISTER; i++) {
    HARD_REG_SET bit = 1u << i;
    switch (type) {
      case RELOAD_OTHER: reload_reg_used |= bit; break;
      case RELOAD_FOR_INPUT_ADDRESS: reload_reg_used_in_input_addr[opnum] |= bit; break;
      case RELOAD_FOR_OUTPUT_ADDRESS: reload_reg_used_in_output_addr[opnum] |= bit; break;
      case RELOAD_FOR_OPERAND_ADDRESS: reload_reg_used_in_op_addr |= bit; break;
      case RELOAD_FOR_OPADDR_ADDR: reload_reg_used_in_op_addr_reload |= bit; break;
      case RELOAD_FOR_OTHER_ADDRESS: reload_reg_used_in_other_addr |= bit; break;
      case RELOAD_FOR_INPUT: reload_reg_used_in_input[opnum] |= bit; break;
      case RELOAD_FOR_OUTPUT: reload_reg_used_in_output[opnum] |= bit; break;
      case RELOAD_FOR_INSN: reload_reg_used_in_insn |= bit; break;
    }
    reload_reg_used_at_all |= bit;
  }
}

void clear_reload_reg_in_use(int regno, int opnum, reload_type type, machine_mode mode) {
  int nregs = hard_regno_nregs(regno, mode);
  for (int i = regno; i < nregs + regno && i < FIRST_PSEUDO_REGISTER; i++) {
    HARD_REG_SET bit = ~(1u << i);
    switch (type) {
      case RELOAD_OTHER: reload_reg_used &= bit; break;
      case RELOAD_FOR_INPUT_ADDRESS: reload_reg_used_in_input_addr[opnum] &= bit; break;
      case RELOAD_FOR_OUTPUT_ADDRESS: reload_reg_used_in_output_addr[opnum] &= bit; break;
      case RELOAD_FOR_OPERAND_ADDRESS: reload_reg_used_in_op_addr &= bit; break;
      case RELOAD_FOR_OPADDR_ADDR: reload_reg_used_in_op_addr_reload &= bit; break;
      case RELOAD_FOR_OTHER_ADDRESS: reload_reg_used_in_other_addr &= bit; break;
      case RELOAD_FOR_INPUT: reload_reg_used_in_input[opnum] &= bit; break;
      case RELOAD_FOR_OUTPUT: reload_reg_used_in_output[opnum] &= bit; break;
      case RELOAD_FOR_INSN: reload_reg_used_in_insn &= bit; break;
    }
  }
}

int reload_reg_free_p(int regno, int opnum, reload_type type) {
  int n = reload_n_operands;
  if (in_set(reload_reg_used, regno) && type != RELOAD_FOR_OTHER_ADDRESS) return 0;
  switch (type) {
    case RELOAD_OTHER:
      return !(in_set(reload_reg_used_in_op_addr, regno) || in_set(reload_reg_used_in_insn, regno) ||
               in_any(reload_reg_used_in_input_addr, 0, n, regno) ||
               in_any(reload_reg_used_in_output_addr, 0, n, regno) ||
               in_any(reload_reg_used_in_input, 0, n, regno) || in_any(reload_reg_used_in_output, 0, n, regno));
    case RELOAD_FOR_INPUT:
      if (in_set(reload_reg_used_in_insn, regno) || in_set(reload_reg_used_in_op_addr, regno) ||
          in_set(reload_reg_used_in_op_addr_reload, regno))
        return 0;
      if (in_any(reload_reg_used_in_input, 0, n, regno)) return 0;
      return !in_any(reload_reg_used_in_input_addr, opnum + 1, n, regno);
    case RELOAD_FOR_INPUT_ADDRESS:
      if (in_set(reload_reg_used_in_input_addr[opnum], regno)) return 0;
      return !in_any(reload_reg_used_in_input, 0, opnum, regno);
    case RELOAD_FOR_OUTPUT_ADDRESS:
      if (in_set(reload_reg_used_in_output_addr[opnum], regno)) return 0;
      return !in_any(reload_reg_used_in_output, opnum, n, regno);
    case RELOAD_FOR_OPERAND_ADDRESS:
      if (in_any(reload_reg_used_in_input, 0, n, regno)) return 0;
      return !in_set(reload_reg_used_in_insn, regno) && !in_set(reload_reg_used_in_op_addr, regno);
    case RELOAD_FOR_OPADDR_ADDR:
      if (in_any(reload_reg_used_in_input, 0, n, regno)) return 0;
      return !in_set(reload_reg_used_in_op_addr_reload, regno);
    case RELOAD_FOR_OUTPUT:
      if (in_set(reload_reg_used_in_insn, regno)) return 0;
      if (in_any(reload_reg_used_in_output, 0, n, regno)) return 0;
      return !in_any(reload_reg_used_in_output_addr, 0, opnum + 1, regno);
    case RELOAD_FOR_INSN:
      if (in_any(reload_reg_used_in_input, 0, n, regno) || in_any(reload_reg_used_in_output, 0, n, regno)) return 0;
      return !in_set(reload_reg_used_in_insn, regno) && !in_set(reload_reg_used_in_op_addr, regno);
    case RELOAD_FOR_OTHER_ADDRESS:
      return !in_set(reload_reg_used_in_other_addr, regno);
  }
  reload_internal_error(this_insn);
}

int reload_reg_free_before_p(int regno, int opnum, reload_type type) {
  int n = reload_n_operands;
  switch (type) {
    case RELOAD_FOR_OTHER_ADDRESS:
      return 1;
    case RELOAD_OTHER:
      return !in_set(reload_reg_used_in_other_addr, regno);
    case RELOAD_FOR_OUTPUT_ADDRESS:
      if (in_any(reload_reg_used_in_output_addr, 0, opnum, regno) || in_any(reload_reg_used_in_output, 0, opnum, regno))
        return 0;
      if (in_set(reload_reg_used_in_insn, regno)) return 0;
      if (in_any(reload_reg_used_in_input_addr, 0, n, regno) || in_any(reload_reg_used_in_input, 0, n, regno)) return 0;
      return !in_set(reload_reg_used_in_other_addr, regno) && !in_set(reload_reg_used_in_insn, regno) &&
             !in_set(reload_reg_used_in_op_addr, regno);
    case RELOAD_FOR_OUTPUT:
      if (in_set(reload_reg_used_in_output_addr[opnum], regno)) return 0;
      if (in_any(reload_reg_used_in_output_addr, 0, opnum, regno) || in_any(reload_reg_used_in_output, 0, opnum, regno))
        return 0;
      if (in_any(reload_reg_used_in_input_addr, 0, n, regno) || in_any(reload_reg_used_in_input, 0, n, regno) ||
          in_set(reload_reg_used_in_op_addr, regno))
        return 0;
      return !in_set(reload_reg_used_in_other_addr, regno);
    case RELOAD_FOR_OPERAND_ADDRESS:
    case RELOAD_FOR_OPADDR_ADDR:
    case RELOAD_FOR_INSN:
      if (in_any(reload_reg_used_in_input_addr, 0, n, regno)) return 0;
      return !in_set(reload_reg_used_in_other_addr, regno);
    case RELOAD_FOR_INPUT:
      if (in_any(reload_reg_used_in_input_addr, 0, opnum + 1, regno)) return 0;
      return !in_set(reload_reg_used_in_other_addr, regno);
    case RELOAD_FOR_INPUT_ADDRESS:
      if (in_any(reload_reg_used_in_input_addr, 0, opnum, regno)) return 0;
      return !in_set(reload_reg_used_in_other_addr, regno);
  }
  reload_internal_error(this_insn);
}

int reload_reg_reaches_end_p(int regno, int opnum, reload_type type) {
  int n = reload_n_operands;
  switch (type) {
    case RELOAD_OTHER:
      return 1;
    case RELOAD_FOR_OTHER_ADDRESS:
      if (in_any(reload_reg_used_in_output_addr, 0, n, regno) || in_any(reload_reg_used_in_output, 0, n, regno) ||
          in_any(reload_reg_used_in_input_addr, 0, n, regno) || in_any(reload_reg_used_in_input, 0, n, regno))
        return 0;
      return !in_set(reload_reg_used_in_op_addr, regno) && !in_set(reload_reg_used_in_insn, regno) &&
             !in_set(reload_reg_used, regno);
    case RELOAD_FOR_INPUT_ADDRESS:
      if (in_any(reload_reg_used_in_input, opnum, n, regno)) return 0;
      if (in_any(reload_reg_used_in_input_addr, opnum + 1, n, regno)) return 0;
      if (in_any(reload_reg_used_in_output_addr, 0, n, regno) || in_any(reload_reg_used_in_output, 0, n, regno))
        return 0;
      return !in_set(reload_reg_used_in_op_addr_reload, regno) && !in_set(reload_reg_used_in_op_addr, regno) &&
             !in_set(reload_reg_used_in_insn, regno);
    case RELOAD_FOR_INPUT:
      if (in_any(reload_reg_used_in_input_addr, opnum + 1, n, regno) ||
          in_any(reload_reg_used_in_input, opnum + 1, n, regno))
        return 0;
      return !in_any(reload_reg_used_in_output_addr, 0, n, regno) && !in_any(reload_reg_used_in_output, 0, n, regno);
    case RELOAD_FOR_OPERAND_ADDRESS:
      return !in_any(reload_reg_used_in_output_addr, 0, n, regno) && !in_any(reload_reg_used_in_output, 0, n, regno);
    case RELOAD_FOR_OPADDR_ADDR:
      if (in_any(reload_reg_used_in_output_addr, 0, n, regno) || in_any(reload_reg_used_in_output, 0, n, regno))
        return 0;
      return !in_set(reload_reg_used_in_op_addr, regno) && !in_set(reload_reg_used_in_insn, regno);
    case RELOAD_FOR_INSN:
      return !in_any(reload_reg_used_in_output_addr, 0, n, regno);
    case RELOAD_FOR_OUTPUT:
    case RELOAD_FOR_OUTPUT_ADDRESS:
      return !in_any(reload_reg_used_in_output_addr, opnum + 1, n, regno);
  }
  reload_internal_error(this_insn);
}

int reload_reg_class_lower(const void *r1p, const void *r2p) {
  int r1 = *static_cast<const short *>(r1p);
  int r2 = *static_cast<const short *>(r2p);
  int t = reload_optional[r1] - reload_optional[r2];
  if (t != 0) return t;
  t = (reg_class_size[reload_reg_class[r2]] == 1) - (reg_class_size[reload_reg_class[r1]] == 1);
  if (t != 0) return t;
  t = reload_nregs[r2] - reload_nregs[r1];
  if (t != 0) return t;
  t = static_cast<int>(reload_reg_class[r1]) - static_cast<int>(reload_reg_class[r2]);
  if (t != 0) return t;
  return r1 - r2;
}

// Gives reload R of INSN a spill register of its class that holds its mode
// and is free for its operand and time (reload_reg_free_p), trying first
// the registers already used for other reloads of the insn and not kept
// for inheritance, starting after last_spill_reg so the choices rotate. A
// reload needing a group (unless LAST_RELOAD) takes the whole run of
// consecutive free spill registers. On success sets reload_reg_rtx,
// reload_spill_index and the in-use tables and returns 1. On failure returns
// 0 with NOERROR; otherwise an asm gets an error and the reload is turned
// into a no-op (returning 1), and any other insn is fatal.
int allocate_reload_reg(int r, rtx insn, int last_reload, int noerror) {
  int i = 0;
  int force_group = reload_nregs[r] > 1 && !last_reload;
  rtx new_ = nullptr;
  reg_class c = reload_reg_class[r];

  for (int pass = 0; pass < 2 && n_spills > 0; pass++) {
    i = (noerror || !force_group) ? (last_spill_reg + 1) % n_spills : 0;
    if (i < 0) i = 0;
    int count = 0;
    for (; count < n_spills; count++) {
      int regnum = spill_regs[i];
      if (in_class(c, regnum) &&
          (pass || (in_set(reload_reg_used_at_all, regnum) && !in_set(reload_reg_used_for_inherit, regnum))) &&
          hard_regno_holds_mode_p(regnum, reload_mode[r]) &&
          reload_reg_free_p(regnum, reload_opnum[r], reload_when_needed[r])) {
        int nr = hard_regno_nregs(regnum, reload_mode[r]);
        if (force_group) nr = class_max_nregs(c, reload_mode[r]);
        if (nr == 1) {
          if (!force_group) break;
        } else if (!in_set(counted_for_nongroups, regnum)) {
          while (nr > 1) {
            int regno = regnum + nr - 1;
            if (!(in_class(c, regno) && spill_reg_order[regno] >= 0 &&
                  reload_reg_free_p(regno, reload_opnum[r], reload_when_needed[r]) &&
                  !in_set(counted_for_nongroups, regno)))
              break;
            nr--;
          }
          if (nr == 1) break;
        }
      }
      i++;
      if (i >= n_spills) i -= n_spills;
    }
    if (count < n_spills) {
      new_ = reinterpret_cast<rtx>(1);
      break;
    }
  }

  bool failed = !new_;
  if (!failed) {
    new_ = spill_reg_rtx[i];
    if (!new_ || GET_MODE(new_) != reload_mode[r]) spill_reg_rtx[i] = new_ = gen_rtx(REG, reload_mode[r], spill_regs[i]);
    int regno = true_regnum(new_);
    if (!hard_regno_holds_mode_p(regno, reload_mode[r]) ||
        (reload_in[r] && GET_MODE(reload_in[r]) != VOIDmode && !hard_regno_holds_mode_p(regno, GET_MODE(reload_in[r]))) ||
        (reload_out[r] && !hard_regno_holds_mode_p(regno, GET_MODE(reload_out[r]))))
      failed = true;
  }

  if (!failed) {
    last_spill_reg = i;
    mark_reload_reg_in_use(spill_regs[i], reload_opnum[r], reload_when_needed[r], reload_mode[r]);
    reload_reg_rtx[r] = new_;
    reload_spill_index[r] = i;
    return 1;
  }

  if (noerror) return 0;
  if (asm_noperands(PATTERN(insn)) < 0) fatal_insn("Could not find a spill register", insn);
  error_for_asm(insn, "`asm' operand constraint incompatible with operand size");
  reload_in[r] = nullptr;
  reload_out[r] = nullptr;
  reload_reg_rtx[r] = nullptr;
  reload_optional[r] = 1;
  reload_secondary_p[r] = 1;
  return 1;
}

namespace {

// The state of one choose_reload_regs call: the widest group the insn's
// reloads need, whether values may be inherited, and the register tables
// as they were before the first attempt, for the attempt without
// inheritance. Each step of the choice is a function of the record.
struct reload_choice {
  rtx insn;
  rtx avoid_return_reg;
  int max_group_size = 1;
  reg_class group_class = NO_REGS;
  int inheritance = optimize > 0;

  reload_assignment saved_assignment;
  reload_usage saved_usage;

  reload_choice(rtx insn_, rtx avoid_return_reg_) : insn(insn_), avoid_return_reg(avoid_return_reg_) {}

  void clear_register_usage();
  void reserve_return_reg();
  void size_reloads();
  void save_register_usage();
  void assign_registers();
  void inherit(int r);
  void inherit_from_spill_reg(int r);
  void inherit_from_equiv_reg(int r);
  bool allocate_remaining();
  void restore_register_usage();
  void check_inheritances();
  void apply_overrides();
  void release_unused_regs();
  void record_output_reloads();
};

void reload_choice::clear_register_usage() {
  std::memset(reload_inherited, 0, sizeof reload_inherited);
  for (int j = 0; j < MAX_RELOADS; j++) {
    reload_inheritance_insn[j] = nullptr;
    reload_override_in[j] = nullptr;
  }
  reload_usage().install();
}

// The value register of a preceding call.
void reload_choice::reserve_return_reg() {
  if (avoid_return_reg && GET_CODE(avoid_return_reg) == REG && REGNO(avoid_return_reg) < FIRST_PSEUDO_REGISTER) {
    int regno = REGNO(avoid_return_reg);
    int nregs = hard_regno_nregs(regno, GET_MODE(avoid_return_reg));
    bool keep = false;
    for (int r = regno; r < regno + nregs && !keep; r++)
      if (spill_reg_order[r] >= 0)
        for (int j = 0; j < n_reloads; j++)
          if (!reload_optional[j] && (reload_in[j] || reload_out[j] || reload_secondary_p[j]) && !reload_reg_rtx[j] &&
              in_class(reload_reg_class[j], r)) {
            keep = true;
            break;
          }
    if (keep)
      for (int r = regno; r < regno + nregs; r++)
        if (spill_reg_order[r] >= 0) reload_reg_used |= 1u << r;
  }
}

// The mode and register count of each reload, the widest group, and the
// registers the analysis already gave.
void reload_choice::size_reloads() {
  for (int j = 0; j < n_reloads; j++) {
    reload_order[j] = static_cast<short>(j);
    reload_spill_index[j] = -1;
    reload_mode[j] = (reload_inmode[j] == VOIDmode ||
                      GET_MODE_SIZE(reload_outmode[j]) > GET_MODE_SIZE(reload_inmode[j]))
                         ? reload_outmode[j]
                         : reload_inmode[j];
    reload_nregs[j] = class_max_nregs(reload_reg_class[j], reload_mode[j]);
    if (reload_nregs[j] > 1) {
      max_group_size = std::max(reload_nregs[j], max_group_size);
      group_class = reg_class_superunion[reload_reg_class[j]][group_class];
    }
    if (reload_reg_rtx[j])
      mark_reload_reg_in_use(REGNO(reload_reg_rtx[j]), reload_opnum[j], reload_when_needed[j], reload_mode[j]);
  }
}

void reload_choice::save_register_usage() {
  // Only an attempt with inheritance can fail and need them back.
  if (!inheritance) return;
  saved_assignment = current_values<reload_assignment>();
  saved_usage = reload_usage::current();
}

// Attempts with inheritance, then without.
void reload_choice::assign_registers() {
  for (;;) {
    reload_reg_used_for_inherit = 0;
    for (int j = 0; j < n_reloads; j++) inherit(reload_order[j]);
    if (allocate_remaining()) break;
    restore_register_usage();
    if (!inheritance) reload_internal_error(insn);
    inheritance = 0;
  }
}

void reload_choice::inherit(int r) {
  if (!inheritance) return;
  if (!reload_in[r] && !reload_out[r] && !reload_secondary_p[r]) return;
  if (reload_in[r] && reload_reg_rtx[r] &&
      (rtx_equal_p(reload_in[r], reload_reg_rtx[r]) ||
       (reload_out[r] && rtx_equal_p(reload_out[r], reload_reg_rtx[r]))))
    return;
  inherit_from_spill_reg(r);
  inherit_from_equiv_reg(r);
}

// From a spill register that received the value earlier.
void reload_choice::inherit_from_spill_reg(int r) {
  int regno = -1;
  machine_mode mode = VOIDmode;
  if (!reload_in[r]) {
  } else if (GET_CODE(reload_in[r]) == REG) {
    regno = REGNO(reload_in[r]);
    mode = GET_MODE(reload_in[r]);
  } else if (reload_in_reg[r] && GET_CODE(reload_in_reg[r]) == REG) {
    regno = REGNO(reload_in_reg[r]);
    mode = GET_MODE(reload_in_reg[r]);
  }
  if (regno >= 0 && regno < max_regno && reg_last_reload_reg && reg_last_reload_reg[regno]) {
    int i = spill_reg_order[REGNO(reg_last_reload_reg[regno])];
    if (i >= 0 && reg_reloaded_contents[i] == regno &&
        GET_MODE_SIZE(GET_MODE(reg_last_reload_reg[regno])) >= GET_MODE_SIZE(mode) &&
        hard_regno_holds_mode_p(spill_regs[i], reload_mode[r]) && in_class(reload_reg_class[r], spill_regs[i]) &&
        (reload_nregs[r] == max_group_size || !in_class(group_class, spill_regs[i])) &&
        reload_reg_free_p(spill_regs[i], reload_opnum[r], reload_when_needed[r]) &&
        reload_reg_free_before_p(spill_regs[i], reload_opnum[r], reload_when_needed[r])) {
      int nr = hard_regno_nregs(spill_regs[i], reload_mode[r]);
      int k = 1;
      // Every register of the group, not only the first, must hold the
      // value and be free here.
      for (; k < nr; k++) {
        int further = spill_regs[i] + k;
        int so = spill_reg_order[further];
        if (so < 0 || reg_reloaded_contents[so] != regno ||
            !reload_reg_free_p(further, reload_opnum[r], reload_when_needed[r]) ||
            !reload_reg_free_before_p(further, reload_opnum[r], reload_when_needed[r]))
          break;
      }
      if (k == nr) {
        bool clobbered = false;
        for (int e = 0; e < n_earlyclobbers; e++)
          if (reg_overlap_mentioned_for_reload_p(reg_last_reload_reg[regno], reload_earlyclobbers[e]))
            clobbered = true;
        if (clobbered || GET_MODE_SIZE(reload_mode[r]) > GET_MODE_SIZE(mode)) {
          reload_override_in[r] = reg_last_reload_reg[regno];
        } else {
          mark_reload_reg_in_use(spill_regs[i], reload_opnum[r], reload_when_needed[r], reload_mode[r]);
          reload_reg_rtx[r] = reg_last_reload_reg[regno];
          reload_inherited[r] = 1;
          reload_inheritance_insn[r] = reg_reloaded_insn[i];
          reload_spill_index[r] = i;
          for (k = 0; k < nr; k++) reload_reg_used_for_inherit |= 1u << (spill_regs[i] + k);
        }
      }
    }
  }
}

// From any hard register that holds the value.
void reload_choice::inherit_from_equiv_reg(int r) {
  if (reload_in[r] && !reload_inherited[r] && !reload_out[r] &&
      (CONSTANT_P(reload_in[r]) || GET_CODE(reload_in[r]) == PLUS || GET_CODE(reload_in[r]) == REG ||
       GET_CODE(reload_in[r]) == MEM) &&
      (reload_nregs[r] == max_group_size || !reg_classes_intersect_p(reload_reg_class[r], group_class))) {
    rtx equiv = find_equiv_reg(reload_in[r], insn, reload_reg_class[r], -1, nullptr, 0, reload_mode[r]);
    int eregno = -1;
    if (equiv) {
      if (GET_CODE(equiv) == REG) {
        eregno = REGNO(equiv);
      } else if (GET_CODE(equiv) == SUBREG) {
        eregno = REGNO(SUBREG_REG(equiv)) + SUBREG_WORD(equiv);
        equiv = gen_rtx(REG, reload_mode[r], eregno);
      } else {
        reload_internal_error(insn);
      }
    }
    // Every register of a value that takes several is checked, not only
    // the first: another reload may use the second of a pair.
    int nr = equiv ? hard_regno_nregs(eregno, reload_mode[r]) : 0;
    bool spill = false;
    for (int k = 0; k < nr && equiv; k++) {
      int reg = eregno + k;
      if (spill_reg_order[reg] >= 0) spill = true;
      if ((spill_reg_order[reg] >= 0 && !reload_reg_free_before_p(reg, reload_opnum[r], reload_when_needed[r])) ||
          !in_class(reload_reg_class[r], reg) || in_set(reload_reg_used_at_all, reg))
        equiv = nullptr;
    }
    if (equiv && !hard_regno_holds_mode_p(eregno, reload_mode[r])) equiv = nullptr;
    if (equiv) {
      bool clobbered = regno_clobbered_p(eregno, insn) != 0;
      for (int e = 0; e < n_earlyclobbers; e++)
        if (reg_overlap_mentioned_for_reload_p(equiv, reload_earlyclobbers[e])) clobbered = true;
      if (clobbered) {
        reload_override_in[r] = equiv;
        equiv = nullptr;
      }
    }
    if (equiv && eregno != FRAME_POINTER_REGNUM) {
      reload_reg_rtx[r] = equiv;
      reload_inherited[r] = 1;
      if (spill) {
        mark_reload_reg_in_use(eregno, reload_opnum[r], reload_when_needed[r], reload_mode[r]);
        for (int k = 0; k < nr; k++) reload_reg_used_for_inherit |= 1u << (eregno + k);
      }
    }
  }
}

// A spill register for every reload still without one; false when one
// could not get one while inheriting.
bool reload_choice::allocate_remaining() {
  int j;
  for (j = 0; j < n_reloads; j++) {
    int r = reload_order[j];
    if (!reload_in[r] && !reload_out[r] && !reload_secondary_p[r]) continue;
    if (reload_reg_rtx[r] || reload_optional[r]) continue;
    if (!allocate_reload_reg(r, insn, j == n_reloads - 1, inheritance)) break;
  }
  return j == n_reloads;
}

// Start over without inheritance.
void reload_choice::restore_register_usage() {
  install_values(saved_assignment);
  saved_usage.install();
}

// Whether the registers of x (a hard register, or a subreg of one) are
// unused by the reloads of the parts of the insn before reload r; with
// spill_only, only its spill registers count.
bool free_before_reload(rtx x, int r, bool spill_only) {
  int regno = true_regnum(x);
  if (regno < 0 || regno >= FIRST_PSEUDO_REGISTER) return true;
  int nr = hard_regno_nregs(regno, GET_MODE(x));
  for (int k = regno; k < regno + nr && k < FIRST_PSEUDO_REGISTER; k++)
    if ((!spill_only || spill_reg_order[k] >= 0) &&
        !reload_reg_free_before_p(k, reload_opnum[r], reload_when_needed[r]))
      return false;
  return true;
}

// Check the inheritances now that all registers are known.
void reload_choice::check_inheritances() {
  for (int j = 0; j < n_reloads; j++) {
    int r = reload_order[j];
    if (reload_inherited[r] && reload_reg_rtx[r] && !free_before_reload(reload_reg_rtx[r], r, false))
      reload_inherited[r] = 0;
    if (reload_override_in[r] &&
        (GET_CODE(reload_override_in[r]) == REG || GET_CODE(reload_override_in[r]) == SUBREG) &&
        !free_before_reload(reload_override_in[r], r, true))
      reload_override_in[r] = nullptr;
  }
}

void reload_choice::apply_overrides() {
  for (int j = 0; j < n_reloads; j++)
    if (reload_override_in[j]) reload_in[j] = reload_override_in[j];
}

// An optional reload that inherited nothing, or a reload left with nothing
// to move, gives its register back.
void reload_choice::release_unused_regs() {
  for (int j = 0; j < n_reloads; j++)
    if (reload_reg_rtx[j] &&
        ((reload_optional[j] && !reload_inherited[j]) ||
         (!reload_in[j] && !reload_out[j] && !reload_secondary_p[j]))) {
      int regno = true_regnum(reload_reg_rtx[j]);
      if (regno >= 0 && regno < FIRST_PSEUDO_REGISTER && spill_reg_order[regno] >= 0)
        clear_reload_reg_in_use(regno, reload_opnum[j], reload_when_needed[j], reload_mode[j]);
      reload_reg_rtx[j] = nullptr;
    }
}

// Output records.
void reload_choice::record_output_reloads() {
  for (int j = 0; j < n_reloads; j++) {
    int r = reload_order[j];
    if (!reload_out[r] || GET_CODE(reload_out[r]) != REG || !reload_reg_rtx[r]) continue;
    int nregno = REGNO(reload_out[r]);
    int nr = 1;
    if (nregno < FIRST_PSEUDO_REGISTER) nr = hard_regno_nregs(nregno, reload_mode[r]);
    while (--nr >= 0)
      if (nregno + nr < max_regno && !reg_has_output_reload[nregno + nr]) {
        reg_has_output_reload[nregno + nr] = 1;
        output_reload_regnos.push_back(nregno + nr);
      }
    int i = reload_spill_index[r];
    if (i >= 0) {
      nr = hard_regno_nregs(spill_regs[i], reload_mode[r]);
      while (--nr >= 0) reg_is_output_reload |= 1u << (spill_regs[i] + nr);
    }
    if (reload_when_needed[r] != RELOAD_OTHER && reload_when_needed[r] != RELOAD_FOR_OUTPUT &&
        reload_when_needed[r] != RELOAD_FOR_INSN)
      reload_internal_error(insn);
  }
}

}  // namespace

void choose_reload_regs(rtx insn, rtx avoid_return_reg) {
  reload_choice choice(insn, avoid_return_reg);
  choice.clear_register_usage();
  choice.reserve_return_reg();
  choice.size_reloads();
  if (n_reloads > 1) std::qsort(reload_order, static_cast<size_t>(n_reloads), sizeof(short), reload_reg_class_lower);
  choice.save_register_usage();
  choice.assign_registers();
  choice.check_inheritances();
  choice.apply_overrides();
  choice.release_unused_regs();
  choice.record_output_reloads();
}

namespace {

// The hard registers x occupies: the first in *first, the count returned
// (0 when x is no hard register).
int hard_regs_of(rtx x, int *first) {
  if (!x || (GET_CODE(x) != REG && GET_CODE(x) != SUBREG)) return 0;
  int regno = true_regnum(x);
  if (regno < 0 || regno >= FIRST_PSEUDO_REGISTER) return 0;
  *first = regno;
  return hard_regno_nregs(regno, GET_MODE(x));
}

// Whether reload a, holding its register at the time its kind ka gives it,
// disturbs reload b at the time of kind kb: b holds one of those registers
// at an overlapping time, or b expects a value already there (it inherited
// its register, or loads from a hard register) that a's load may overwrite
// first. Only a is marked in the in-use sets while the question is asked.
bool reload_disturbs(int a, reload_type ka, int b, reload_type kb) {
  int afirst = 0;
  int an = hard_regs_of(reload_reg_rtx[a], &afirst);
  if (an == 0) return false;
  reload_usage().install();
  mark_reload_reg_in_use(afirst, reload_opnum[a], ka, GET_MODE(reload_reg_rtx[a]));
  struct use {
    rtx reg;
    bool value_before;
  };
  const use uses[] = {{reload_reg_rtx[b], reload_inherited[b] != 0}, {reload_in[b], true}};
  for (const use &u : uses) {
    int first = 0;
    int n = hard_regs_of(u.reg, &first);
    for (int r = std::max(first, afirst); r < std::min(first + n, afirst + an); r++) {
      if (!reload_reg_free_p(r, reload_opnum[b], kb)) return true;
      if (u.value_before && !reload_reg_free_before_p(r, reload_opnum[b], kb)) return true;
    }
  }
  return false;
}

// Whether loc is a place within x.
bool holds_place(rtx x, rtx *loc) {
  if (!x) return false;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int n = GET_RTX_LENGTH(GET_CODE(x)) - 1; n >= 0; n--) {
    if (fmt[n] == 'e') {
      if (&XEXP(x, n) == loc || holds_place(XEXP(x, n), loc)) return true;
    } else if (fmt[n] == 'E' && XVEC(x, n)) {
      for (int e = XVECLEN(x, n) - 1; e >= 0; e--)
        if (&XVECEXP(x, n, e) == loc || holds_place(XVECEXP(x, n, e), loc)) return true;
    }
  }
  return false;
}

// Whether the register of reload a replaces a part of what reload b loads:
// of b's input, or of the input of a reload merged into b.
bool reload_feeds(int a, int b, int merged_into, const bool *merged_away) {
  for (int r = 0; r < n_replacements; r++) {
    if (replacements[r].what != a) continue;
    if (holds_place(reload_in[b], replacements[r].where)) return true;
    if (b == merged_into)
      for (int j = 0; j < n_reloads; j++)
        if (merged_away[j] && holds_place(reload_in[j], replacements[r].where)) return true;
  }
  return false;
}

// Whether reloads a and b, of the kinds given, share a register that an
// address loaded before the insn (RELOAD_FOR_OTHER_ADDRESS) must keep
// while the RELOAD_OTHER loads are made, in the order of the reloads, up
// to the load that uses the address: only that load may take it.
bool other_address_overwritten(int a, reload_type ka, int b, reload_type kb, int merged_into,
                               const bool *merged_away) {
  if (ka != RELOAD_FOR_OTHER_ADDRESS || kb != RELOAD_OTHER) return false;
  int afirst = 0, bfirst = 0;
  int an = hard_regs_of(reload_reg_rtx[a], &afirst);
  int bn = hard_regs_of(reload_reg_rtx[b], &bfirst);
  if (an == 0 || bn == 0 || afirst >= bfirst + bn || bfirst >= afirst + an) return false;
  return !reload_feeds(a, b, merged_into, merged_away);
}

// Whether the value reload input x loads is mentioned in in. An input
// that is an expression (the sum of an address, with registers or memory
// in it) is mentioned when any part of it is.
bool input_mentioned_in(rtx x, rtx in) {
  rtx_code code = GET_CODE(x);
  if (code == REG || code == SUBREG || code == MEM || code == SCRATCH || code == PC || code == CC0 || CONSTANT_P(x))
    return reg_overlap_mentioned_for_reload_p(x, in) != 0;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int n = GET_RTX_LENGTH(code) - 1; n >= 0; n--) {
    if (fmt[n] == 'e' && XEXP(x, n) && input_mentioned_in(XEXP(x, n), in)) return true;
    if (fmt[n] == 'E' && XVEC(x, n))
      for (int e = XVECLEN(x, n) - 1; e >= 0; e--)
        if (input_mentioned_in(XVECEXP(x, n, e), in)) return true;
  }
  return false;
}

// Whether the kinds planned for the reloads of the insn keep every
// register to one reload at a time: each reload whose kind changes must
// neither disturb nor be disturbed by any other reload still in use (the
// ones merged into reload merged_into are not).
bool planned_kinds_fit(const reload_type *kinds, int merged_into, const bool *merged_away) {
  for (int c = 0; c < n_reloads; c++) {
    if (kinds[c] == reload_when_needed[c]) continue;
    for (int k = 0; k < n_reloads; k++) {
      if (k == c || merged_away[k] || (!reload_in[k] && !reload_out[k] && !reload_secondary_p[k])) continue;
      if (reload_disturbs(c, kinds[c], k, kinds[k]) || reload_disturbs(k, kinds[k], c, kinds[c]) ||
          other_address_overwritten(c, kinds[c], k, kinds[k], merged_into, merged_away) ||
          other_address_overwritten(k, kinds[k], c, kinds[c], merged_into, merged_away))
        return false;
    }
  }
  return true;
}

}  // namespace

// Input reloads of one value that ended up in one register become a single
// load before the insn (RELOAD_OTHER), and the reloads its input mentions
// move before it. A change of kind moves a reload's register to another
// time of the insn, where another reload may use the same register (a
// register chosen for an output address is free again during the insn's
// inputs, one inherited holds its value from the start); the merge is made
// only when every register stays with one reload at a time.
void merge_assigned_reloads(rtx insn) {
  reload_usage usage = reload_usage::current();
  for (int i = 0; i < n_reloads; i++) {
    if (!reload_in[i] || reload_when_needed[i] == RELOAD_OTHER || reload_out[i] || !reload_reg_rtx[i] ||
        reg_set_p(reload_reg_rtx[i], insn))
      continue;
    int j = 0;
    for (; j < n_reloads; j++) {
      if (i == j || !reload_reg_rtx[j] || !reg_overlap_mentioned_p(reload_reg_rtx[j], reload_reg_rtx[i])) continue;
      if (!rtx_equal_p(reload_reg_rtx[i], reload_reg_rtx[j]) || reload_out[j] || !reload_in[j] ||
          !rtx_equal_p(reload_in[i], reload_in[j]))
        break;
    }
    if (j != n_reloads) continue;

    reload_type kinds[MAX_RELOADS];
    bool merged_away[MAX_RELOADS] = {};
    std::copy(reload_when_needed, reload_when_needed + n_reloads, kinds);
    for (j = 0; j < n_reloads; j++)
      if (i != j && reload_reg_rtx[j] && rtx_equal_p(reload_reg_rtx[i], reload_reg_rtx[j])) {
        kinds[i] = RELOAD_OTHER;
        merged_away[j] = true;
      }
    if (kinds[i] != RELOAD_OTHER) continue;
    for (j = 0; j < n_reloads; j++)
      if (reload_in[j] && !merged_away[j] && kinds[j] != RELOAD_OTHER &&
          input_mentioned_in(reload_in[j], reload_in[i]))
        kinds[j] = kinds[j] == RELOAD_FOR_INPUT_ADDRESS ? RELOAD_FOR_OTHER_ADDRESS : RELOAD_OTHER;
    if (!planned_kinds_fit(kinds, i, merged_away)) continue;

    for (j = 0; j < n_reloads; j++) {
      reload_when_needed[j] = kinds[j];
      if (merged_away[j]) {
        reload_in[j] = nullptr;
        transfer_replacements(i, j);
      }
    }
  }
  usage.install();
}

}  // namespace compiler
