// The reload pass: equivalences of pseudo registers, stack slots for the
// pseudos without a hard register, the iteration that counts the reload
// needs and spills hard registers until nothing changes, and the final
// substitution of the pseudos that live in memory.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/flow.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/regalloc/reload.h"
#include "compiler/regalloc/rtx_slots.h"

namespace compiler {

bool frame_pointer_required() {
  return !flag_omit_frame_pointer || current_function_calls_alloca || current_function_has_nonlocal_label;
}

rtx *reg_equiv_constant;
rtx *reg_equiv_memory_loc;
rtx *reg_equiv_mem;
rtx *reg_equiv_address;
rtx *reg_equiv_init;
int *reg_max_ref_width;
char *cannot_omit_stores;
char *live_at_call_landings;

rtx spill_stack_slot[FIRST_PSEUDO_REGISTER];
int spill_stack_slot_width[FIRST_PSEUDO_REGISTER];
signed char spill_indirect_levels;
char indirect_symref_ok;
char double_reg_address_ok;
int reload_first_uid;
obstack reload_obstack;
char *reload_firstobj;

rtx *scratch_list;
int *scratch_block;
int scratch_list_length;
int caller_save_needed;
int frame_pointer_needed;

rtx regno_save_mem[FIRST_PSEUDO_REGISTER][2];

void init_save_areas() {
  for (auto &slot : regno_save_mem) slot[0] = slot[1] = nullptr;
}

namespace {

bool symbolic_for_pic(rtx x) {
  return GET_CODE(x) == LABEL_REF || GET_CODE(x) == SYMBOL_REF ||
         (GET_CODE(x) == CONST && symbolic_reference_mentioned_p(x));
}

// Walks X for two facts reload needs before spilling: a paradoxical SUBREG
// (wider than its register) raises reg_max_ref_width of that register, so
// its stack slot is made wide enough, and a hard register that is a user
// variable is added to forbidden_regs, never to be spilled. USEs, CLOBBERs
// and constants are not entered.
void scan_paradoxical_subregs(rtx x) {
  const rtx_slots *table = rtx_slots_table();
  // The operands are visited from the last to the first; the very last visit
  // is made by the loop instead of a call.
  for (;;) {
    rtx_code code = GET_CODE(x);
    switch (code) {
      case REG:
        if (REGNO(x) < FIRST_PSEUDO_REGISTER && REG_USERVAR_P(x)) forbidden_regs |= 1u << REGNO(x);
        return;
      case CONST_INT:
      case CONST:
      case SYMBOL_REF:
      case LABEL_REF:
      case CONST_DOUBLE:
      case CC0:
      case PC:
      case USE:
      case CLOBBER:
        return;
      case SUBREG:
        if (GET_CODE(SUBREG_REG(x)) == REG &&
            GET_MODE_SIZE(GET_MODE(x)) > GET_MODE_SIZE(GET_MODE(SUBREG_REG(x))))
          reg_max_ref_width[REGNO(SUBREG_REG(x))] = GET_MODE_SIZE(GET_MODE(x));
        return;
      default:
        break;
    }
    const rtx_slots &slots = table[code];
    rtx last = nullptr;
    for (unsigned rest = slots.exprs | slots.vecs; rest;) {
      int i = last_slot(rest);
      rest &= ~(1u << i);
      if ((slots.vecs >> i) & 1u) {
        if (!XVEC(x, i)) continue;
        for (int j = XVECLEN(x, i) - 1; j >= 0; j--) {
          if (!rest && j == 0)
            last = XVECEXP(x, i, 0);
          else
            scan_paradoxical_subregs(XVECEXP(x, i, j));
        }
      } else if (XEXP(x, i)) {
        if (!rest)
          last = XEXP(x, i);
        else
          scan_paradoxical_subregs(XEXP(x, i));
      }
    }
    if (!last) return;
    x = last;
  }
}

void mark_scratch_live(rtx scratch) {
  int regno = REGNO(scratch);
  int lim = regno + hard_regno_nregs(regno, GET_MODE(scratch));
  for (int i = regno; i < lim && i < FIRST_PSEUDO_REGISTER; i++) regs_ever_live[i] = 1;
}

void print_needs(reload_iteration *it) {
  FILE *f = it->dumpfile;
  for (int c = 0; c < N_REG_CLASSES; c++) {
    if (it->max_needs[c] > 0)
      std::fprintf(f, ";; Need %d reg%s of class %s (for insn %d).\n", it->max_needs[c],
                   it->max_needs[c] == 1 ? "" : "s", reg_class_names[c], INSN_UID(it->max_needs_insn[c]));
    if (it->max_nongroups[c] > 0)
      std::fprintf(f, ";; Need %d nongroup reg%s of class %s (for insn %d).\n", it->max_nongroups[c],
                   it->max_nongroups[c] == 1 ? "" : "s", reg_class_names[c], INSN_UID(it->max_nongroups_insn[c]));
    if (it->max_groups[c] > 0)
      std::fprintf(f, ";; Need %d group%s (%smode) of class %s (for insn %d).\n", it->max_groups[c],
                   it->max_groups[c] == 1 ? "" : "s", GET_MODE_NAME(it->group_mode[c]), reg_class_names[c],
                   INSN_UID(it->max_groups_insn[c]));
  }
}

}  // namespace

namespace {

bool incomplete_set_p(rtx x) {
  if (!x) return true;
  if (GET_CODE(x) == SET) return !SET_DEST(x) || !SET_SRC(x);
  if (GET_CODE(x) == USE || GET_CODE(x) == CLOBBER) return !XEXP(x, 0);
  if (GET_CODE(x) == PARALLEL)
    for (int i = 0; i < XVECLEN(x, 0); i++)
      if (incomplete_set_p(XVECEXP(x, 0, i))) return true;
  return false;
}

}  // namespace

int incomplete_chain_p(rtx first) {
  // Only a routine that is not implemented leaves such sets, and it has
  // reported so.
  if (!sorrycount && !errorcount) return 0;
  for (rtx insn = first; insn; insn = NEXT_INSN(insn))
    if (INSN_P(insn) && incomplete_set_p(PATTERN(insn))) return 1;
  return 0;
}

void init_reload() {
  // How many levels of memory an address may wrap.
  rtx tem = gen_rtx(MEM, SImode, gen_rtx(PLUS, SImode, gen_rtx(REG, SImode, LAST_VIRTUAL_REGISTER + 1),
                                         gen_rtx(CONST_INT, VOIDmode, 4)));
  spill_indirect_levels = 0;
  while (memory_address_p(QImode, tem) && spill_indirect_levels < 10) {
    spill_indirect_levels++;
    tem = gen_rtx(MEM, SImode, tem);
  }
  tem = gen_rtx(MEM, SImode, gen_rtx(SYMBOL_REF, SImode, "foo"));
  indirect_symref_ok = static_cast<char>(memory_address_p(QImode, tem));

  double_reg_address_ok = 0;
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    tem = gen_rtx(PLUS, SImode, gen_rtx(REG, SImode, FRAME_POINTER_REGNUM), gen_rtx(REG, SImode, i));
    tem = plus_constant_wide(tem, 4);
    if (memory_address_p(QImode, tem)) {
      double_reg_address_ok = 1;
      break;
    }
  }
  kiv_obstack_init(&reload_obstack);
  reload_firstobj = static_cast<char *>(obstack_alloc(&reload_obstack, 0));
}

void mark_home_live(int regno) {
  int i = reg_renumber[regno];
  if (i < 0) return;
  int lim = i + hard_regno_nregs(i, GET_MODE(regno_reg_rtx[regno]));
  while (i < lim && i < FIRST_PSEUDO_REGISTER) regs_ever_live[i++] = 1;
}

void alter_reg(int i, int from_reg) {
  rtx reg = regno_reg_rtx[i];
  if (!reg || GET_CODE(reg) != REG) return;
  REGNO(reg) = reg_renumber[i] >= 0 ? reg_renumber[i] : i;

  if (reg_renumber[i] < 0 && reg_n_refs && reg_n_refs[i] > 0 && !reg_equiv_constant[i] && !reg_equiv_memory_loc[i]) {
    machine_mode mode = GET_MODE(reg);
    int inherent_size = GET_MODE_SIZE(mode);
    int total_size = std::max(inherent_size, reg_max_ref_width[i]);
    rtx x;
    if (from_reg == -1) {
      x = assign_stack_local(mode, total_size, -1);
      set_rtx_flag(x, RTX_U_FLAG, RTX_UNCHANGING_P(reg));
    } else if (spill_stack_slot[from_reg] && spill_stack_slot_width[from_reg] >= total_size &&
               GET_MODE_SIZE(GET_MODE(spill_stack_slot[from_reg])) >= inherent_size) {
      x = spill_stack_slot[from_reg];
    } else {
      machine_mode slot_mode = mode;
      if (spill_stack_slot[from_reg]) {
        if (GET_MODE_SIZE(GET_MODE(spill_stack_slot[from_reg])) > inherent_size)
          slot_mode = GET_MODE(spill_stack_slot[from_reg]);
        if (spill_stack_slot_width[from_reg] > total_size) total_size = spill_stack_slot_width[from_reg];
      }
      x = assign_stack_local(slot_mode, total_size, -1);
      set_rtx_flag(x, RTX_U_FLAG, RTX_UNCHANGING_P(reg));
      spill_stack_slot[from_reg] = x;
      spill_stack_slot_width[from_reg] = total_size;
    }
    if (GET_MODE(x) != mode) {
      x = gen_rtx(MEM, mode, XEXP(x, 0));
      set_rtx_flag(x, RTX_U_FLAG, RTX_UNCHANGING_P(reg));
    }
    reg_equiv_memory_loc[i] = x;
  }
}

void delete_dead_insn(rtx insn) {
  rtx prev = prev_real_insn(insn);
  rtx prev_dest;
  if (prev && GET_CODE(PATTERN(prev)) == SET && GET_CODE(prev_dest = SET_DEST(PATTERN(prev))) == REG &&
      reg_mentioned_p(prev_dest, PATTERN(insn)) && find_regno_note(insn, REG_DEAD, REGNO(prev_dest)))
    delete_dead_insn(prev);
  turn_into_deleted_note(insn);
}

namespace {

// The state of one reload call: the per-pseudo tables and the other tables
// the pass owns (the globals point into them until the pass ends) and the
// record of the iteration. Each step of the pass is a function of the
// record.
struct reload_run {
  rtx first;
  int global;
  FILE *dumpfile;
  // Set only for the pseudos with an equivalence, a paradoxical subreg or
  // a store that must stay.
  zeroed_table<rtx> equiv_constant, equiv_memory_loc, equiv_mem, equiv_address, equiv_init;
  zeroed_table<int> max_ref_width;
  zeroed_table<char> omit_stores;
  std::vector<char> live_at_landings;
  std::vector<char> known_at;
  std::vector<int> offsets_space;
  std::vector<char> block_needs_space;
  std::vector<char> fresh_slot;
  reload_iteration it{};

  reload_run(rtx first_, int global_, FILE *dumpfile_) : first(first_), global(global_), dumpfile(dumpfile_) {}

  void init_tables();
  void save_registers_for_landings();
  void mark_homes_live();
  void allocate_pseudo_tables();
  void find_equivalences();
  void init_elimination();
  void assign_stack_slots();
  void note_eliminable_stores();
  void note_live_at_call_landings();
  void init_spills();
  void allocate_block_needs();
  void begin_iterations();
  void iterate();
  void start_iteration();
  void settle_memory_equivalents();
  bool count_and_spill(int starting_frame_size);
  void mark_eliminations();
  void save_call_clobbered();
  void delete_equivalence_inits();
  void reload_insns();
  void forget_frame_pointer();
  void substitute_memory_homes();
  void release_tables();
};

void reload_run::init_tables() {
  init_recog();
  reload_first_uid = get_max_uid();
  for (auto &needs : basic_block_needs) needs = nullptr;
  clear_secondary_mem();
  std::memcpy(regs_explicitly_used, regs_ever_live, sizeof regs_explicitly_used);
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    spill_stack_slot[i] = nullptr;
    spill_stack_slot_width[i] = 0;
  }
  init_save_areas();
}

// Whether a call of this function may come back elsewhere than by
// returning: to a label a nested function's goto lands on, or to an
// exception handler (its label is forced and preserved).
bool calls_may_land() {
  if (current_function_has_nonlocal_label) return true;
  for (rtx x = forced_labels; x; x = XEXP(x, 1))
    if (LABEL_PRESERVE_P(XEXP(x, 0))) return true;
  return false;
}

// A nonlocal goto into this function, or a throw that passes frames built
// without exception handling, skips the epilogues of the frames it leaves,
// which would have restored the call-saved registers they used: the
// function saves every call-saved register itself and restores them for
// its own caller when it returns.
void reload_run::save_registers_for_landings() {
  if (!calls_may_land()) return;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if (!call_used_regs[r] && !fixed_regs[r] && r != FRAME_POINTER_REGNUM) regs_ever_live[r] = 1;
}

void reload_run::mark_homes_live() {
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) mark_home_live(i);
  for (int i = 0; i < scratch_list_length; i++)
    if (scratch_list[i]) mark_scratch_live(scratch_list[i]);
}

// The per-pseudo tables, zero at the start.
void reload_run::allocate_pseudo_tables() {
  size_t n = static_cast<size_t>(max_regno);
  reg_equiv_constant = equiv_constant.assign(n);
  reg_equiv_memory_loc = equiv_memory_loc.assign(n);
  reg_equiv_mem = equiv_mem.assign(n);
  reg_equiv_address = equiv_address.assign(n);
  reg_equiv_init = equiv_init.assign(n);
  reg_max_ref_width = max_ref_width.assign(n);
  cannot_omit_stores = omit_stores.assign(n);
  forbidden_regs = 0;
}

void reload_run::find_equivalences() {
  for (rtx insn = first; insn; insn = NEXT_INSN(insn)) {
    rtx set = single_set(insn);
    if (set && GET_CODE(SET_DEST(set)) == REG) {
      rtx note = find_reg_note(insn, REG_EQUIV, nullptr);
      if (note) {
        rtx x = XEXP(note, 0);
        int i = REGNO(SET_DEST(set));
        if (i > LAST_VIRTUAL_REGISTER) {
          if (GET_CODE(x) == MEM) {
            reg_equiv_memory_loc[i] = x;
          } else if (CONSTANT_P(x)) {
            if (!flag_pic || !symbolic_for_pic(x) || (GET_CODE(x) == SYMBOL_REF && CONSTANT_POOL_ADDRESS_P(x)))
              reg_equiv_constant[i] = x;
          } else {
            continue;
          }
          if (reg_equiv_constant[i] || reg_equiv_memory_loc[i]) {
            if (reg_equiv_constant[i] || rtx_equal_p(SET_SRC(set), x)) reg_equiv_init[i] = insn;
          }
        }
      }
    } else if (set && GET_CODE(SET_DEST(set)) == MEM && GET_CODE(SET_SRC(set)) == REG &&
               REGNO(SET_SRC(set)) < max_regno &&
               reg_equiv_memory_loc[REGNO(SET_SRC(set))] &&
               rtx_equal_p(SET_DEST(set), reg_equiv_memory_loc[REGNO(SET_SRC(set))])) {
      reg_equiv_init[REGNO(SET_SRC(set))] = insn;
    }
    if (INSN_P(insn)) scan_paradoxical_subregs(PATTERN(insn));
  }
}

// The frame pointer and the elimination table.
void reload_run::init_elimination() {
  frame_pointer_needed = frame_pointer_required();
  init_elim_table();
  num_labels = max_label_num() - get_first_label_num();
  known_at.assign(static_cast<size_t>(num_labels) + 1, 0);
  offsets_space.assign((static_cast<size_t>(num_labels) + 1) * NUM_ELIMINABLE_REGS, 0);
  offsets_known_at = known_at.data();
  offsets_at = reinterpret_cast<int(*)[NUM_ELIMINABLE_REGS]>(offsets_space.data());
}

// Stack slots, and the frame rounded to its alignment.
void reload_run::assign_stack_slots() {
  for (int i = LAST_VIRTUAL_REGISTER + 1; i < max_regno; i++) alter_reg(i, -1);
  assign_stack_local(BLKmode, 0, 0);
}

void reload_run::note_eliminable_stores() {
  for (rtx insn = first; insn && num_eliminable; insn = NEXT_INSN(insn))
    if (INSN_P(insn)) note_stores(PATTERN(insn), mark_not_eliminable);
}

// The pseudos live at the start of a block headed by a label that every call
// may reach (life analysis counts what is live there as live after each
// call): a throw or a nonlocal goto from a call lands there and reads the
// pseudo from its home, so a store into the home must not be left out on
// the way to a call.
void reload_run::note_live_at_call_landings() {
  live_at_landings = live_where_calls_land();
  if (!live_at_landings.empty()) live_at_call_landings = live_at_landings.data();
}

void reload_run::init_spills() {
  order_regs_for_reload();
  n_spills = 0;
  for (short &o : spill_reg_order) o = -1;
  last_spill_reg = -1;
  for (const elim_table &ep : reg_eliminate)
    if (!ep.can_eliminate) spill_hard_reg(ep.from, global, dumpfile, 1);
}

void reload_run::allocate_block_needs() {
  if (global) {
    block_needs_space.assign(static_cast<size_t>(N_REG_CLASSES) * static_cast<size_t>(n_basic_blocks + 1), 0);
    for (int c = 0; c < N_REG_CLASSES; c++)
      basic_block_needs[c] = block_needs_space.data() + static_cast<size_t>(c) * static_cast<size_t>(n_basic_blocks + 1);
  }
}

void reload_run::begin_iterations() {
  reload_in_progress = 1;
  it.global = global;
  it.dumpfile = dumpfile;
  it.something_changed = 1;
  it.caller_save_spill_class = NO_REGS;
  it.caller_save_group_size = 1;
}

// Iterate until nothing changes.
void reload_run::iterate() {
  fresh_slot.assign(static_cast<size_t>(max_regno), 0);
  reset_reload_needs_cache();
  while (it.something_changed) {
    int starting_frame_size = get_frame_size();
    start_iteration();
    settle_memory_equivalents();
    if (it.something_changed) continue;
    if (!count_and_spill(starting_frame_size)) break;
  }
  release_reload_needs_cache();
}

void reload_run::start_iteration() {
  it.something_changed = 0;
  for (int c = 0; c < N_REG_CLASSES; c++) {
    it.max_needs[c] = it.max_groups[c] = it.max_nongroups[c] = 0;
    it.max_needs_insn[c] = it.max_groups_insn[c] = it.max_nongroups_insn[c] = nullptr;
    it.group_size[c] = 0;
    it.group_mode[c] = VOIDmode;
  }
  it.this_block = 0;
  it.new_basic_block_needs = 0;

  reset_elimination_offsets();
  std::memset(offsets_known_at, 0, static_cast<size_t>(num_labels) + 1);
  for (rtx x = forced_labels; x; x = XEXP(x, 1))
    if (XEXP(x, 0)) set_label_offsets(XEXP(x, 0), nullptr, 1);
}

// The memory equivalents after elimination.
void reload_run::settle_memory_equivalents() {
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    if (reg_renumber[i] >= 0 || !reg_equiv_memory_loc[i]) continue;
    rtx x = eliminate_regs(reg_equiv_memory_loc[i], VOIDmode, nullptr);
    if (strict_memory_address_p(GET_MODE(regno_reg_rtx[i]), XEXP(x, 0))) {
      reg_equiv_mem[i] = x;
      reg_equiv_address[i] = nullptr;
    } else {
      rtx a = XEXP(x, 0);
      if (CONSTANT_P(a) || (GET_CODE(a) == REG && REGNO(a) < FIRST_PSEUDO_REGISTER) ||
          (GET_CODE(a) == PLUS && GET_CODE(XEXP(a, 0)) == REG && REGNO(XEXP(a, 0)) < FIRST_PSEUDO_REGISTER &&
           CONSTANT_P(XEXP(a, 1)))) {
        reg_equiv_address[i] = a;
        reg_equiv_mem[i] = nullptr;
      } else {
        // A pseudo whose own fresh stack slot still has no valid address
        // after elimination would get another such slot on every pass.
        if (fresh_slot[static_cast<size_t>(i)])
          fatal_insn("stack slot address invalid after elimination:", x);
        fresh_slot[static_cast<size_t>(i)] = 1;
        reg_equiv_memory_loc[i] = nullptr;
        reg_equiv_init[i] = nullptr;
        alter_reg(i, -1);
        it.something_changed = 1;
      }
    }
  }
}

// The needs of this iteration and the spills that meet them; false when
// the iteration ends the loop (nothing more is needed, or a spill failed).
bool reload_run::count_and_spill(int starting_frame_size) {
  if (it.caller_save_group_size > 1) {
    it.group_size[it.caller_save_spill_class] = it.caller_save_group_size;
    it.group_mode[it.caller_save_spill_class] = SImode;
  }

  count_reload_needs(first, &it);

  if (get_frame_size() != starting_frame_size) it.something_changed = 1;
  if (dumpfile) print_needs(&it);

  if (caller_save_needed && !setup_save_areas(&it.something_changed) &&
      it.caller_save_spill_class == NO_REGS) {
    it.caller_save_spill_class = double_reg_address_ok ? INDEX_REGS : GENERAL_REGS;
    it.caller_save_group_size = class_max_nregs(it.caller_save_spill_class, SImode);
    it.something_changed = 1;
  }

  if (update_eliminables(global, dumpfile)) it.something_changed = 1;

  bool any_need = false;
  for (int c = 0; c < N_REG_CLASSES; c++)
    if (it.max_needs[c] > 0 || it.max_groups[c] > 0 || it.max_nongroups[c] > 0) any_need = true;
  if (!any_need && !it.new_basic_block_needs && !it.something_changed) return false;

  if (!choose_spill_regs(&it)) {
    it.failure = 1;
    return false;
  }
  return true;
}

void reload_run::mark_eliminations() {
  if (global)
    for (const elim_table &ep : reg_eliminate)
      if (ep.can_eliminate) mark_elimination(ep.from, ep.to);
}

void reload_run::save_call_clobbered() {
  if (caller_save_needed)
    save_call_clobbered_regs(num_eliminable                         ? QImode
                             : it.caller_save_spill_class != NO_REGS ? HImode
                                                                     : VOIDmode);
}

// The insns that established an equivalence no longer needed.
void reload_run::delete_equivalence_inits() {
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++)
    if (reg_renumber[i] < 0 && reg_equiv_init[i] && GET_CODE(reg_equiv_init[i]) != NOTE) {
      if (reg_set_p(regno_reg_rtx[i], PATTERN(reg_equiv_init[i])))
        delete_dead_insn(reg_equiv_init[i]);
      else
        turn_into_deleted_note(reg_equiv_init[i]);
    }
}

void reload_run::reload_insns() {
  if (it.something_needs_reloads || it.something_needs_elimination || (caller_save_needed && num_eliminable) ||
      it.caller_save_spill_class != NO_REGS)
    reload_as_needed(first, global);
}

void reload_run::forget_frame_pointer() {
  if (!frame_pointer_needed)
    for (int b = 0; b < n_basic_blocks; b++)
      if (basic_block_live_at_start)
        CLEAR_REGNO_REG_SET(basic_block_live_at_start[b], FRAME_POINTER_REGNUM);
}

// Pseudos without a hard register become their memory homes.
void reload_run::substitute_memory_homes() {
  for (int i = FIRST_PSEUDO_REGISTER; i < max_regno; i++) {
    rtx addr = nullptr;
    bool in_struct = false;
    if (reg_equiv_mem[i]) {
      addr = XEXP(reg_equiv_mem[i], 0);
      in_struct = MEM_IN_STRUCT_P(reg_equiv_mem[i]);
    }
    if (reg_equiv_address[i]) addr = reg_equiv_address[i];
    if (!addr) continue;
    if (reg_renumber[i] < 0) {
      rtx reg = regno_reg_rtx[i];
      XEXP(reg, 0) = addr;
      set_rtx_flag(reg, RTX_V_FLAG, false);
      set_rtx_flag(reg, RTX_S_FLAG, in_struct);
      PUT_CODE(reg, MEM);
    } else if (reg_equiv_mem[i]) {
      XEXP(reg_equiv_mem[i], 0) = addr;
    }
  }
}

void reload_run::release_tables() {
  reg_equiv_constant = nullptr;
  reg_equiv_memory_loc = nullptr;
  reg_equiv_mem = nullptr;
  reg_equiv_address = nullptr;
  reg_equiv_init = nullptr;
  reg_max_ref_width = nullptr;
  cannot_omit_stores = nullptr;
  live_at_call_landings = nullptr;
  offsets_known_at = nullptr;
  offsets_at = nullptr;
  for (auto &needs : basic_block_needs) needs = nullptr;
  // Local allocation made the scratch lists with the C allocator.
  std::free(scratch_list);
  std::free(scratch_block);
  scratch_list = nullptr;
  scratch_block = nullptr;
  scratch_list_length = 0;
}

}  // namespace

int reload(rtx first, int global, FILE *dumpfile) {
  check_flow_results("reload");
  // A routine not implemented yet may have left sets without a value in
  // the chain (its "sorry" has been reported); such a function is not
  // allocated and not written.
  if (incomplete_chain_p(first)) return 1;

  reload_run run(first, global, dumpfile);
  run.init_tables();
  run.save_registers_for_landings();
  run.mark_homes_live();
  // The chain never ends with an insn that needs reloads.
  emit_note(nullptr, NOTE_INSN_DELETED);
  run.allocate_pseudo_tables();
  run.find_equivalences();
  run.init_elimination();
  run.assign_stack_slots();
  run.note_eliminable_stores();
  run.note_live_at_call_landings();
  run.init_spills();
  run.allocate_block_needs();
  run.begin_iterations();
  run.iterate();
  if (!run.it.failure) {
    run.mark_eliminations();
    run.save_call_clobbered();
    run.delete_equivalence_inits();
    run.reload_insns();
    run.forget_frame_pointer();
  }
  reload_in_progress = 0;
  run.substitute_memory_homes();
  run.release_tables();
  return run.it.failure;
}

}  // namespace compiler
