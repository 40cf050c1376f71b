// Reload as the other passes see it: the reload records of the insn last
// analysed, the per-pseudo equivalences and the spill tables of the reload
// pass, register elimination, and the queries the reload analysis offers to
// the register-stack pass, caller-save and the jump optimizer.
#pragma once

#include <cstdio>
#include <vector>

#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/upcalls.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/target/i386.h"

namespace compiler {

// Whether X is a pseudo register.
inline bool pseudo_p(rtx x) { return GET_CODE(x) == REG && REGNO(x) >= FIRST_PSEUDO_REGISTER; }

// Whether position-independent code refuses the constant X as an immediate
// operand: a label, a symbol outside the constant pool, or a constant
// expression that mentions a symbol.
bool pic_refuses(rtx x);

// Whether OP meets the constant test of constraint letter C (E F G H s i n
// I-P, and g) as operand reload and register classing read it: under
// position-independent code a symbolic constant is no immediate.
inline bool constant_fits_letter(rtx op, char c) {
  const constraint_letter &l = constraint_letter_of(c);
  if (!constant_fits(l, op)) return false;
  return !(l.constant == constant_form::any || l.constant == constant_form::symbolic) || !pic_refuses(op);
}

// ---------------------------------------------------------------------------
// Reload records of one insn.

constexpr int MAX_RELOADS = 60;
constexpr int MAX_REPLACEMENTS = 50;
constexpr int MAX_RELOAD_OPERANDS = 10;

enum reload_type : int {
  RELOAD_FOR_INPUT,
  RELOAD_FOR_OUTPUT,
  RELOAD_FOR_INSN,
  RELOAD_FOR_INPUT_ADDRESS,
  RELOAD_FOR_OUTPUT_ADDRESS,
  RELOAD_FOR_OPERAND_ADDRESS,
  RELOAD_FOR_OPADDR_ADDR,
  RELOAD_OTHER,
  RELOAD_FOR_OTHER_ADDRESS,
};
extern const char *const reload_when_needed_name[9];

extern int n_reloads;
extern rtx reload_in[MAX_RELOADS];
extern rtx reload_out[MAX_RELOADS];
extern reg_class reload_reg_class[MAX_RELOADS];
extern machine_mode reload_inmode[MAX_RELOADS];
extern machine_mode reload_outmode[MAX_RELOADS];
extern rtx reload_reg_rtx[MAX_RELOADS];
extern char reload_optional[MAX_RELOADS];
extern int reload_inc[MAX_RELOADS];
extern int reload_opnum[MAX_RELOADS];
extern reload_type reload_when_needed[MAX_RELOADS];
extern char reload_nocombine[MAX_RELOADS];
extern rtx reload_in_reg[MAX_RELOADS];
extern int reload_secondary_in_reload[MAX_RELOADS];
extern int reload_secondary_out_reload[MAX_RELOADS];
extern int reload_secondary_in_icode[MAX_RELOADS];
extern int reload_secondary_out_icode[MAX_RELOADS];
extern int reload_secondary_p[MAX_RELOADS];

struct replacement {
  rtx *where;
  rtx *subreg_loc;
  int what;
  machine_mode mode;
};
extern replacement replacements[MAX_REPLACEMENTS];
extern int n_replacements;

// Per-insn state of the analysis.
extern rtx this_insn;
extern int this_insn_is_asm;
extern int replace_reloads;
extern int hard_regs_live_known;
extern short *static_reload_reg_p;
// Counts what the analysis of an insn does beyond the insn itself and the
// per-pseudo tables: constants put in the constant pool and searches of
// earlier insns for a register holding a value. The needs count reuses an
// insn's earlier reloads only when its analysis did none of these.
extern unsigned reload_outside_effects;
extern int reload_n_operands;
extern int output_reloadnum;
extern rtx reload_earlyclobbers[MAX_RELOAD_OPERANDS];
extern int n_earlyclobbers;

extern rtx secondary_memlocs[MAX_MACHINE_MODE];
extern rtx secondary_memlocs_elim[MAX_MACHINE_MODE][MAX_RELOAD_OPERANDS];
// Forgets the slots of the previous insn (find_reloads calls it first).
void clear_secondary_memlocs_elim();

// Internal inconsistency in reload: an internal error naming the insn being
// worked on.
[[noreturn]] void reload_internal_error(rtx insn);

int push_reload(rtx in, rtx out, rtx *inloc, rtx *outloc, reg_class class_, machine_mode inmode,
                machine_mode outmode, int strict_low, int optional, int opnum, reload_type type);
void push_replacement(rtx *loc, int reloadnum, machine_mode mode);
void transfer_replacements(int to, int from);
void subst_reloads();
rtx find_replacement(rtx *loc);
rtx get_secondary_mem(rtx x, machine_mode mode, int opnum, reload_type type);
void clear_secondary_mem();
rtx find_dummy_reload(rtx real_in, rtx real_out, rtx *inloc, rtx *outloc, machine_mode inmode,
                      machine_mode outmode, reg_class class_, int for_real);
void combine_reloads();
// Between these two calls the insn being analysed does not change, and
// find_dummy_reload keeps what it finds of the insn's registers.
void keep_dummy_reload_walks();
void forget_dummy_reload_walks();
int earlyclobber_operand_p(rtx x);
int hard_reg_set_here_p(int beg_regno, int end_regno, rtx x);
// Prints the records to f (standard error for debug_reload).
void debug_reload_to_file(FILE *f);
void debug_reload();

// ---------------------------------------------------------------------------
// Addresses and equivalences.

extern int subst_reg_equivs_changed;

int find_reloads_address(machine_mode mode, rtx *memrefloc, rtx ad, rtx *loc, int opnum, reload_type type,
                         int ind_levels);
int find_reloads_address_1(rtx x, int context, rtx *loc, int opnum, reload_type type, int ind_levels);
void find_reloads_address_part(rtx x, rtx *loc, reg_class class_, machine_mode mode, int opnum,
                               reload_type type, int ind_levels);
rtx make_memloc(rtx ad, int regno);
rtx subst_reg_equivs(rtx ad);
rtx form_sum(rtx x, rtx y);
rtx subst_indexed_address(rtx addr);
// The shift that a MULT by 2, 4 or 8 (a scaled index) stands for, else -1.
int scaled_index_shift(rtx x);
// An insn whose needs cannot be met has the base and the index of its
// memory operands summed into one register where both live in memory
// (step 1). When its needs still cannot be met (step 2), a memory operand
// also counts as offsettable where it will be once its address, or the
// memory references and pseudos in it, are reloaded
// (offsettable_once_reloaded), and a pseudo's slot that elimination put
// in the place of the pseudo counts as a term in memory.
// sum_address_terms_of marks the insn for the step (false when it took
// that step already), and reset_address_sums forgets the marks before
// reload runs on a function.
bool sum_address_terms_of(rtx insn, int step);
void reset_address_sums();
bool offsettable_once_reloaded(rtx insn, rtx mem, bool whole_address_reloaded);
int refers_to_regno_for_reload_p(int regno, int endregno, rtx x, rtx *loc);
int reg_overlap_mentioned_for_reload_p(rtx x, rtx in);
int refers_to_mem_for_reload_p(rtx x);
int find_inc_amount(rtx x, rtx inced);
int regno_clobbered_p(int regno, rtx insn);
int regno_ok_for_base_p(int regno);
int regno_ok_for_index_p(int regno);

// ---------------------------------------------------------------------------
// Operand analysis.

void find_reloads(rtx insn, int replace, int ind_levels, int live_known, short *reload_reg_p);
// How many times the character C occurs in the string S.
int n_occurrences(int c, const char *s);

struct decomposition {
  int reg_flag;
  int safe;
  rtx base;
  int start;
  int end;
};
decomposition decompose(rtx x);
int immune_p(rtx x, rtx y, decomposition ydata);
int alternative_allows_memconst(const char *constraint, int altnum);
rtx find_reloads_toplev(rtx x, int opnum, reload_type type, int ind_levels, int is_set_dest);

// ---------------------------------------------------------------------------
// The reload pass.

extern rtx *reg_equiv_constant;
extern rtx *reg_equiv_memory_loc;
extern rtx *reg_equiv_mem;
extern rtx *reg_equiv_address;
extern rtx *reg_equiv_init;
extern int *reg_max_ref_width;
extern char *cannot_omit_stores;
// The pseudos live where a call may land other than by returning (an
// exception handler, a nonlocal-goto label), one flag each; null when no
// call lands anywhere else. The code there reads such a pseudo's home.
extern char *live_at_call_landings;

extern rtx spill_stack_slot[FIRST_PSEUDO_REGISTER];
extern int spill_stack_slot_width[FIRST_PSEUDO_REGISTER];
extern signed char spill_indirect_levels;
extern char indirect_symref_ok;
extern char double_reg_address_ok;
extern int reload_first_uid;
extern obstack reload_obstack;
extern char *reload_firstobj;

// The SCRATCH operands that local allocation gave hard registers.
extern rtx *scratch_list;
extern int *scratch_block;
extern int scratch_list_length;

// 1 when some insn of the chain is a set without a value or a destination
// (left so by a routine that is not implemented yet, after its "sorry"; a
// chain is not searched while no error or sorry has been reported).
int incomplete_chain_p(rtx first);
void mark_home_live(int regno);
void alter_reg(int i, int from_reg);
void delete_dead_insn(rtx insn);

// ---------------------------------------------------------------------------
// Register elimination.

struct elim_table {
  int from;
  int to;
  int initial_offset;
  int can_eliminate;
  int can_eliminate_previous;
  int offset;
  int previous_offset;
  int ref_outside_mem;
  rtx from_rtx;
  rtx to_rtx;
};
constexpr int NUM_ELIMINABLE_REGS = 3;
extern elim_table reg_eliminate[NUM_ELIMINABLE_REGS];
extern int num_eliminable;
extern int num_not_at_initial_offset;
extern char *offsets_known_at;
extern int (*offsets_at)[NUM_ELIMINABLE_REGS];
extern int num_labels;

// X with eliminable registers replaced by their targets plus the current
// offsets, copying what changes (MEM_MODE is the mode of the memory X is the
// address of); then the same for INSN's pattern and notes, 1 when changed.
rtx eliminate_regs(rtx x, machine_mode mem_mode, rtx insn);
int eliminate_regs_in_insn(rtx insn, int replace);

// Whether eliminate_regs, meeting x, could change x or the elimination
// table by what it finds at x itself (x's operands are asked on their
// own): x is the source of a possible elimination or a register with a
// memory equivalent, or x stores into, moves or clobbers the target of an
// elimination, or x is an asm's operands.
[[gnu::always_inline]] inline bool elimination_touches(rtx x) {
  rtx target;
  switch (GET_CODE(x)) {
    case REG:
      if (reg_equiv_memory_loc && reg_equiv_memory_loc[REGNO(x)]) return true;
      for (const elim_table &ep : reg_eliminate)
        if (ep.can_eliminate && ep.from_rtx == x) return true;
      return false;
    case SUBREG:
      return GET_CODE(SUBREG_REG(x)) == REG && reg_equiv_memory_loc && reg_equiv_memory_loc[REGNO(SUBREG_REG(x))];
    case SET:
      target = SET_DEST(x);
      if (GET_CODE(target) != REG || target == hard_frame_pointer_rtx) return false;
      break;
    case CLOBBER:
    case PRE_INC:
    case POST_INC:
    case PRE_DEC:
    case POST_DEC:
      target = XEXP(x, 0);
      break;
    case ASM_OPERANDS:
      return true;
    default:
      return false;
  }
  for (const elim_table &ep : reg_eliminate)
    if (ep.to_rtx == target) return true;
  return false;
}
// eliminate_regs_in_insn (insn, 0) for an insn whose pattern has no
// expression that elimination_touches: the pattern stays as it is and only
// the offset bookkeeping is done.
int eliminate_regs_in_untouched_insn(rtx insn);
void set_label_offsets(rtx x, rtx insn, int initial_p);
// Permanent elimination at a label: the offsets recorded for it.
void set_offsets_for_label(rtx label);
void mark_not_eliminable(rtx dest, rtx x);
// The target's offset between the two registers of an entry at the start
// of the function.
int initial_elimination_offset(int from, int to);
// Every entry at its initial offset.
void reset_elimination_offsets();
// The set-up of the elimination table for a function (before the first
// iteration of reload).
void init_elim_table();
// The decisions at the end of an iteration; 1 when an elimination was lost.
int update_eliminables(int global, FILE *dumpfile);

// ---------------------------------------------------------------------------
// Reload needs and spill registers.

// Whether hard register r is in the set s, or in class c; false for any r
// that is no hard register.
inline bool in_set(HARD_REG_SET s, int r) { return r >= 0 && r < FIRST_PSEUDO_REGISTER && ((s >> r) & 1u); }
inline bool in_class(int c, int r) { return in_set(reg_class_contents[c], r); }

extern short spill_regs[FIRST_PSEUDO_REGISTER];
extern int n_spills;
extern short spill_reg_order[FIRST_PSEUDO_REGISTER];
extern short potential_reload_regs[FIRST_PSEUDO_REGISTER];
extern HARD_REG_SET bad_spill_regs;
extern HARD_REG_SET counted_for_groups;
extern HARD_REG_SET counted_for_nongroups;
extern HARD_REG_SET forbidden_regs;
extern char regs_explicitly_used[FIRST_PSEUDO_REGISTER];
extern char *basic_block_needs[N_REG_CLASSES];
extern int last_spill_reg;

// The iteration state of the reload pass that the counting and spilling
// steps share.
struct reload_iteration {
  int global;
  FILE *dumpfile;
  int something_changed;
  int something_needs_reloads;
  int something_needs_elimination;
  int new_basic_block_needs;
  int this_block;
  reg_class caller_save_spill_class;
  int caller_save_group_size;
  int failure;
  int max_needs[N_REG_CLASSES];
  int max_groups[N_REG_CLASSES];
  int max_nongroups[N_REG_CLASSES];
  rtx max_needs_insn[N_REG_CLASSES];
  rtx max_groups_insn[N_REG_CLASSES];
  rtx max_nongroups_insn[N_REG_CLASSES];
  int group_size[N_REG_CLASSES];
  machine_mode group_mode[N_REG_CLASSES];
};

void order_regs_for_reload();
// The counting step of one iteration.
void count_reload_needs(rtx first, reload_iteration *it);
// Forgets the reloads the counting step keeps between iterations and the
// insns marked to sum their address terms; called before the first
// iteration of every function.
void reset_reload_needs_cache();
// Empties the cache once the needs are counted for good, giving back the
// storage that a large function grew it to.
void release_reload_needs_cache();
// The spilling step; 0 when a spill failure was reported.
int choose_spill_regs(reload_iteration *it);
int new_spill_reg(int i, reg_class class_, int *max_needs, int *max_nongroups, int global, FILE *dumpfile);
int spill_hard_reg(int regno, int global, FILE *dumpfile, int cant_eliminate);
void count_possible_groups(int *group_size, machine_mode *group_mode, int *max_groups, int class_);
int possible_group_p(int regno, int *max_groups);
int modes_equiv_for_class_p(machine_mode allocate_mode, machine_mode other_mode, reg_class class_);
void spill_failure(rtx insn);
int compare_spill_regs(const void *r1p, const void *r2p);

// ---------------------------------------------------------------------------
// Choosing reload registers.

extern machine_mode reload_mode[MAX_RELOADS];
extern int reload_nregs[MAX_RELOADS];
extern short reload_order[MAX_RELOADS];
extern int reload_spill_index[MAX_RELOADS];
extern char reload_inherited[MAX_RELOADS];
extern rtx reload_inheritance_insn[MAX_RELOADS];
extern rtx reload_override_in[MAX_RELOADS];
extern int reg_reloaded_contents[FIRST_PSEUDO_REGISTER];
extern rtx reg_reloaded_insn[FIRST_PSEUDO_REGISTER];
extern rtx *reg_last_reload_reg;
extern rtx spill_reg_rtx[FIRST_PSEUDO_REGISTER];
extern char *reg_has_output_reload;
// The register numbers set in reg_has_output_reload since it was last
// cleared, so that the clear before each insn touches only those.
extern std::vector<int> output_reload_regnos;
extern HARD_REG_SET reg_is_output_reload;
extern HARD_REG_SET reload_reg_used;
extern HARD_REG_SET reload_reg_used_at_all;

int reloads_conflict(int r1, int r2);
// The same test on the kinds and operand numbers of two reloads.
int reload_kinds_conflict(reload_type r1_type, int r1_opnum, reload_type r2_type, int r2_opnum);
int reload_reg_free_p(int regno, int opnum, reload_type type);
int reload_reg_free_before_p(int regno, int opnum, reload_type type);
int reload_reg_reaches_end_p(int regno, int opnum, reload_type type);
void mark_reload_reg_in_use(int regno, int opnum, reload_type type, machine_mode mode);
void clear_reload_reg_in_use(int regno, int opnum, reload_type type, machine_mode mode);
int allocate_reload_reg(int r, rtx insn, int last_reload, int noerror);
void choose_reload_regs(rtx insn, rtx avoid_return_reg);
void merge_assigned_reloads(rtx insn);
int reload_reg_class_lower(const void *r1p, const void *r2p);

// The function keeps its frame pointer: without -fomit-frame-pointer, when
// it calls alloca, and when a nested function may go to one of its labels
// (the goto loads the frame pointer with the function's frame, which would
// otherwise overwrite a value of the caller kept in that register).
bool frame_pointer_required();

// ---------------------------------------------------------------------------
// Emitting reload insns.

extern rtx spill_reg_store[FIRST_PSEUDO_REGISTER];

void reload_as_needed(rtx first, int live_known);
void emit_reload_insns(rtx insn);
rtx gen_reload(rtx out, rtx in, int opnum, reload_type type);
void inc_for_reload(rtx reloadreg, rtx value, int inc_amount);
void delete_output_reload(rtx insn, int j, rtx output_reload_insn);
int constraint_accepts_reg_p(const char *string, rtx reg);
int count_occurrences(rtx x, rtx find);
void forget_old_reloads_1(rtx x, rtx setter);
// Follows the value register of the last call in *after_call (kept by the
// caller over the walk of the chain); returns it when insn reads it, for
// the reloads of insn to keep off it.
rtx follow_call_value(rtx insn, rtx *after_call);
// The same, with the common case (no call seen, none being followed) in
// line.
inline rtx track_call_value(rtx insn, rtx *after_call) {
  if (GET_CODE(insn) != CALL_INSN && !*after_call) return nullptr;
  return follow_call_value(insn, after_call);
}

// ---------------------------------------------------------------------------
// Caller-save: the save slots of the current function.

extern rtx regno_save_mem[FIRST_PSEUDO_REGISTER][2];
void init_save_areas();
int setup_save_areas(int *pchanged);
void save_call_clobbered_regs(machine_mode insn_mode);

// Global allocation, called back by reload after an optimising allocation.
void retry_global_alloc(int regno, HARD_REG_SET forbidden_regs);
void mark_elimination(int from, int to);

}  // namespace compiler
