// Emitting reload insns: the second walk of the insn chain performs the
// eliminations for good, analyses every insn with replacement on, chooses
// the reload registers, emits the loads before and the stores after each
// insn, and remembers which value each spill register holds.
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/flow.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/expand/optabs.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

rtx spill_reg_store[FIRST_PSEUDO_REGISTER];

namespace {

// The insn of the current insn's output reload that stores each spill
// register.
rtx new_spill_reg_store[FIRST_PSEUDO_REGISTER];

// What the spill registers and the last reload registers hold from one
// insn to the next is asked only by inheritance and by the deletion of
// useless output stores, both of which need optimisation; without it those
// tables are not kept up to date.
bool keeping_contents() { return optimize > 0; }

void forget_spill_contents(bool only_call_used) {
  for (int i = 0; i < n_spills; i++)
    if (!only_call_used || call_used_regs[spill_regs[i]]) {
      reg_reloaded_contents[i] = -1;
      reg_reloaded_insn[i] = nullptr;
    }
}

int current_insn_has_reloads;

}  // namespace

rtx follow_call_value(rtx insn, rtx *after_call) {
  rtx avoid = nullptr;
  if (GET_CODE(insn) == CALL_INSN) {
    rtx pat = PATTERN(insn);
    if (GET_CODE(pat) == SET)
      *after_call = SET_DEST(pat);
    else if (GET_CODE(pat) == PARALLEL && GET_CODE(XVECEXP(pat, 0, 0)) == SET)
      *after_call = SET_DEST(XVECEXP(pat, 0, 0));
    else
      *after_call = nullptr;
  } else if (*after_call && !(GET_CODE(PATTERN(insn)) == SET && SET_DEST(PATTERN(insn)) == stack_pointer_rtx)) {
    if (reg_referenced_p(*after_call, PATTERN(insn))) avoid = *after_call;
    *after_call = nullptr;
  }
  return avoid;
}

void forget_old_reloads_1(rtx x, rtx) {
  int offset = 0;
  while (GET_CODE(x) == SUBREG) {
    offset += SUBREG_WORD(x);
    x = SUBREG_REG(x);
  }
  if (GET_CODE(x) != REG) return;
  int regno = REGNO(x) + offset;
  int nr;
  if (regno >= FIRST_PSEUDO_REGISTER) {
    nr = 1;
  } else {
    nr = hard_regno_nregs(regno, GET_MODE(x));
    for (int i = 0; i < nr; i++)
      if (regno + i < FIRST_PSEUDO_REGISTER && spill_reg_order[regno + i] >= 0 &&
          (!current_insn_has_reloads || !in_set(reg_is_output_reload, regno + i)))
        reg_reloaded_contents[spill_reg_order[regno + i]] = -1;
  }
  while (nr-- > 0)
    if (regno + nr < max_regno && reg_last_reload_reg &&
        (!current_insn_has_reloads || !reg_has_output_reload[regno + nr]))
      reg_last_reload_reg[regno + nr] = nullptr;
}

namespace {

// The state of one reload_as_needed walk: the block and the value register
// of the last call, and the tables of what the spill registers hold (the
// globals point into them during the walk). Each step of the walk is a
// function of the record.
struct reload_walk {
  rtx first;
  int live_known;
  int this_block = 0;
  rtx after_call = nullptr;
  std::vector<rtx> last_reload_reg;
  std::vector<char> has_output_reload;
  // Whether the need pass kept the classes needed in each basic block.
  bool block_needs_known = false;

  reload_walk(rtx first_, int live_known_) : first(first_), live_known(live_known_) {
    for (const char *needs : basic_block_needs) block_needs_known = block_needs_known || needs;
  }

  void init_spill_contents();
  bool reload_insn(rtx insn);
  void perform_reloads(rtx insn, rtx avoid_return_reg);
  void drop_impossible_asm_reloads(rtx insn, rtx prev, rtx after);
};

void reload_walk::init_spill_contents() {
  std::memset(spill_reg_rtx, 0, sizeof spill_reg_rtx);
  std::memset(spill_reg_store, 0, sizeof spill_reg_store);
  last_reload_reg.assign(static_cast<size_t>(max_regno), nullptr);
  has_output_reload.assign(static_cast<size_t>(max_regno), 0);
  reg_last_reload_reg = last_reload_reg.data();
  reg_has_output_reload = has_output_reload.data();
  output_reload_regnos.clear();
  for (int i = 0; i < FIRST_PSEUDO_REGISTER; i++) {
    reg_reloaded_contents[i] = -1;
    reg_reloaded_insn[i] = nullptr;
  }
}

// The spill registers in the order of their numbers.
void sort_spill_regs() {
  if (n_spills > 1) {
    std::qsort(spill_regs, static_cast<size_t>(n_spills), sizeof spill_regs[0], compare_spill_regs);
    for (int i = 0; i < n_spills; i++) spill_reg_order[spill_regs[i]] = static_cast<short>(i);
  }
}

// The address of a USE or CLOBBER of memory is eliminated.  The MEM may be
// the very rtx that later insns reference (the expander shares it), so a
// changed address goes into a MEM of the USE's own rather than into the
// shared one, which would give the later insns this insn's offset.
void eliminate_use_address(rtx oldpat) {
  if ((GET_CODE(oldpat) == USE || GET_CODE(oldpat) == CLOBBER) && GET_CODE(XEXP(oldpat, 0)) == MEM) {
    rtx m = XEXP(oldpat, 0);
    rtx addr = eliminate_regs(XEXP(m, 0), GET_MODE(m), nullptr);
    if (addr != XEXP(m, 0)) {
      rtx copy = gen_rtx(MEM, GET_MODE(m), addr);
      copy->flags = m->flags;
      XEXP(oldpat, 0) = copy;
    }
  }
}

// Eliminates, analyses and reloads one insn; false when the elimination
// deleted it.
bool reload_walk::reload_insn(rtx insn) {
  rtx next = NEXT_INSN(insn);
  rtx oldpat = PATTERN(insn);
  rtx avoid_return_reg = track_call_value(insn, &after_call);
  eliminate_use_address(oldpat);

  if (num_eliminable && GET_MODE(insn) == QImode) {
    eliminate_regs_in_insn(insn, 1);
    if (GET_CODE(insn) == NOTE) return false;
  }

  if (GET_MODE(insn) == VOIDmode) {
    n_reloads = 0;
  } else {
    for (int regno : output_reload_regnos) reg_has_output_reload[regno] = 0;
    output_reload_regnos.clear();
    reg_is_output_reload = 0;
    find_reloads(insn, 1, spill_indirect_levels, live_known, spill_reg_order);
  }

  current_insn_has_reloads = n_reloads > 0;
  if (n_reloads > 0) perform_reloads(insn, avoid_return_reg);

  if (keeping_contents()) {
    note_stores(oldpat, forget_old_reloads_1);
    // CLOBBER insns emitted after the insn while it was processed.
    for (rtx x = NEXT_INSN(insn); x && x != next; x = NEXT_INSN(x))
      if (GET_CODE(x) == INSN && GET_CODE(PATTERN(x)) == CLOBBER) note_stores(PATTERN(x), forget_old_reloads_1);
  }
  current_insn_has_reloads = 0;
  return true;
}

void reload_walk::perform_reloads(rtx insn, rtx avoid_return_reg) {
  rtx prev = PREV_INSN(insn);
  rtx after = NEXT_INSN(insn);
  if (block_needs_known)
    for (int c = 0; c < N_REG_CLASSES; c++)
      if (basic_block_needs[c] && !basic_block_needs[c][this_block])
        for (int j = 0; j < n_reloads; j++)
          if (reload_reg_class[j] == c && !reload_reg_rtx[j] && !reload_optional[j] &&
              (reload_in[j] || reload_out[j] || reload_secondary_p[j]))
            fatal_insn("Non-optional registers need a spill register", insn);

  choose_reload_regs(insn, avoid_return_reg);
  merge_assigned_reloads(insn);
  emit_reload_insns(insn);
  subst_reloads();
  drop_impossible_asm_reloads(insn, prev, after);
}

// A reload insn made for an asm that is not valid is dropped.
void reload_walk::drop_impossible_asm_reloads(rtx insn, rtx prev, rtx after) {
  if (asm_noperands(PATTERN(insn)) >= 0)
    for (rtx p = prev ? NEXT_INSN(prev) : first; p && p != after; p = NEXT_INSN(p))
      if (p != insn && GET_CODE(p) == INSN) {
        int code = recog_memoized(p);
        bool ok = code >= 0;
        if (ok) {
          insn_extract(p);
          ok = constrain_operands(code, 1);
        }
        if (!ok) {
          error_for_asm(insn, "`asm' operand requires impossible reload");
          turn_into_deleted_note(p);
        }
      }
}

}  // namespace

void reload_as_needed(rtx first, int live_known) {
  reload_walk walk(first, live_known);
  walk.init_spill_contents();
  reset_elimination_offsets();
  sort_spill_regs();

  for (rtx insn = first; insn;) {
    rtx next = NEXT_INSN(insn);

    if (live_known && walk.this_block + 1 < n_basic_blocks && insn == basic_block_head[walk.this_block + 1])
      ++walk.this_block;

    if (GET_CODE(insn) == CODE_LABEL) {
      set_offsets_for_label(insn);
    } else if (INSN_P(insn)) {
      if (!walk.reload_insn(insn)) {
        insn = next;
        continue;
      }
    }

    if (keeping_contents()) {
      if (GET_CODE(insn) == CODE_LABEL)
        forget_spill_contents(false);
      else if (GET_CODE(insn) == CALL_INSN)
        forget_spill_contents(true);
    }

    insn = next;
  }

  reg_last_reload_reg = nullptr;
  reg_has_output_reload = nullptr;
  output_reload_regnos.clear();
}

namespace {

// The insn sequences of one insn, by reload kind.
struct reload_sequences {
  rtx other_input_address = nullptr;
  rtx other_input = nullptr;
  rtx input_address[MAX_RELOAD_OPERANDS] = {};
  rtx input[MAX_RELOAD_OPERANDS] = {};
  rtx operand_address_reload = nullptr;
  rtx operand_address = nullptr;
  rtx output_address[MAX_RELOAD_OPERANDS] = {};
  rtx output[MAX_RELOAD_OPERANDS] = {};
  rtx other_output = nullptr;
};

rtx *input_sequence_for(reload_sequences *s, int j) {
  switch (reload_when_needed[j]) {
    case RELOAD_OTHER: return &s->other_input;
    case RELOAD_FOR_INPUT: return &s->input[reload_opnum[j]];
    case RELOAD_FOR_INPUT_ADDRESS: return &s->input_address[reload_opnum[j]];
    case RELOAD_FOR_OUTPUT_ADDRESS: return &s->output_address[reload_opnum[j]];
    case RELOAD_FOR_OPERAND_ADDRESS: return &s->operand_address;
    case RELOAD_FOR_OPADDR_ADDR: return &s->operand_address_reload;
    case RELOAD_FOR_OTHER_ADDRESS: return &s->other_input_address;
    default: reload_internal_error(this_insn);
  }
}

bool float_class_p(reg_class c) { return reg_class_subset_p(c, FLOAT_REGS); }

// The state of one emit_reload_insns call: the insn, the insn after it
// (where the output reloads go) and the sequences built for each reload
// kind. Each step of the emission is a function of the record.
struct reload_emission {
  rtx insn;
  rtx following_insn;
  reload_sequences seq;
  // The hard registers that input reloads emitted so far copy their values
  // from: an earlier insn may not be redirected to set one of them.
  HARD_REG_SET sources_read = 0;

  explicit reload_emission(rtx insn_) : insn(insn_), following_insn(NEXT_INSN(insn_)) {}

  void emit_input(int j);
  rtx input_source(int j, rtx old, machine_mode mode);
  bool redirect_setter(int j, rtx old, rtx reloadreg);
  void drop_inherited_store(int j);
  void emit_output(int j);
  void place_sequences();
  void record_spill_contents();
  void forget_unspilled_outputs();
};

// Emits, into the input sequence of its operand and time, the load of input
// reload J (unless inherited or already in place): from a register already
// holding the value when one is free (input_source), else from reload_in;
// an auto-increment is loaded and stepped by inc_for_reload. When the
// reloaded pseudo dies here and was set by the insn just before, that insn
// is made to set the reload register instead. May delete an earlier output
// store the value no longer needs. Internal error for an input reload timed
// as an output or as the insn itself.
void reload_emission::emit_input(int j) {
  rtx old = reload_in[j];
  if (old && !reload_inherited[j] && reload_reg_rtx[j] && !rtx_equal_p(reload_reg_rtx[j], old)) {
    rtx reloadreg = reload_reg_rtx[j];
    machine_mode mode = GET_MODE(old);
    if (mode == VOIDmode) mode = reload_inmode[j];
    rtx oldequiv = input_source(j, old, mode);
    // Noted once this reload is emitted: its own source does not stop it.
    HARD_REG_SET source = 0;
    if (GET_CODE(oldequiv) == REG && REGNO(oldequiv) < FIRST_PSEUDO_REGISTER)
      for (int r = 0; r < hard_regno_nregs(REGNO(oldequiv), GET_MODE(oldequiv)); r++)
        source |= 1u << (REGNO(oldequiv) + r);

    // A store of the value left by an earlier output reload may go.
    if (optimize && GET_CODE(oldequiv) == REG && REGNO(oldequiv) < FIRST_PSEUDO_REGISTER &&
        spill_reg_order[REGNO(oldequiv)] >= 0 && spill_reg_store[spill_reg_order[REGNO(oldequiv)]] &&
        find_reg_note(insn, REG_DEAD, reload_in[j]) && count_occurrences(PATTERN(insn), reload_in[j]) == 1)
      delete_output_reload(insn, j, spill_reg_store[spill_reg_order[REGNO(oldequiv)]]);

    if (GET_MODE(reloadreg) != mode) reloadreg = gen_rtx(REG, mode, REGNO(reloadreg));
    while (GET_CODE(oldequiv) == SUBREG && GET_MODE(oldequiv) != mode) oldequiv = SUBREG_REG(oldequiv);
    if (GET_MODE(oldequiv) != VOIDmode && mode != GET_MODE(oldequiv))
      oldequiv = gen_rtx(SUBREG, mode, oldequiv, 0);

    if (reload_when_needed[j] == RELOAD_FOR_OUTPUT || reload_when_needed[j] == RELOAD_FOR_INSN)
      reload_internal_error(insn);
    rtx *where = input_sequence_for(&seq, j);
    push_to_sequence(*where);

    bool special = false;
    rtx_code oc = GET_CODE(oldequiv);
    if (oc == POST_INC || oc == POST_DEC || oc == PRE_INC || oc == PRE_DEC) {
      if (reload_secondary_in_reload[j] >= 0) reload_internal_error(insn);
      inc_for_reload(reloadreg, oldequiv, reload_inc[j]);
      special = true;
    } else if (optimize && GET_CODE(old) == REG && REGNO(old) >= FIRST_PSEUDO_REGISTER &&
               dead_or_set_p(insn, old) &&
               reload_reg_free_before_p(REGNO(reloadreg), reload_opnum[j], reload_when_needed[j])) {
      special = redirect_setter(j, old, reloadreg);
    }
    if (!special && !rtx_equal_p(reloadreg, oldequiv)) gen_reload(reloadreg, oldequiv, reload_opnum[j],
                                                                   reload_when_needed[j]);
    if (!special) sources_read |= source;
    *where = get_insns();
    end_sequence();
  }
}

// Where the input is loaded from: a register that already holds the value
// when that is free for the reload, else the value itself.
rtx reload_emission::input_source(int j, rtx old, machine_mode mode) {
  rtx oldequiv = nullptr;

  if (optimize && (GET_CODE(old) == MEM || (GET_CODE(old) == REG && REGNO(old) >= FIRST_PSEUDO_REGISTER &&
                                             reg_renumber[REGNO(old)] < 0)))
    oldequiv = find_equiv_reg(old, insn, ALL_REGS, -1, nullptr, 0, mode);
  if (oldequiv) {
    int regno = true_regnum(oldequiv);
    if (regno < 0 || regno >= FIRST_PSEUDO_REGISTER) {
      oldequiv = nullptr;
    } else if (spill_reg_order[regno] >= 0) {
      if (!reload_reg_free_p(regno, reload_opnum[j], reload_when_needed[j]) ||
          !reload_reg_free_before_p(regno, reload_opnum[j], reload_when_needed[j]))
        oldequiv = nullptr;
    } else {
      for (int k = 0; k < n_reloads; k++)
        if (reload_reg_rtx[k] && k != j && reg_overlap_mentioned_for_reload_p(reload_reg_rtx[k], oldequiv)) {
          oldequiv = nullptr;
          break;
        }
    }
    if (oldequiv && float_class_p(regclass_map[regno]) != float_class_p(reload_reg_class[j])) oldequiv = nullptr;
  }
  if (!oldequiv) oldequiv = old;
  return oldequiv;
}

// Redirect the insn that set the pseudo to set the reload register; true
// when it was. Not when another reload of the insn reads its value from
// that register: the redirected set would overwrite it first.
bool reload_emission::redirect_setter(int j, rtx old, rtx reloadreg) {
  rtx temp = PREV_INSN(insn);
  while (temp && GET_CODE(temp) == NOTE) temp = PREV_INSN(temp);
  for (int r = 0; r < hard_regno_nregs(REGNO(reloadreg), GET_MODE(reloadreg)); r++)
    if (in_set(sources_read, REGNO(reloadreg) + r)) return false;
  if (temp && GET_CODE(temp) == INSN && GET_CODE(PATTERN(temp)) == SET && SET_DEST(PATTERN(temp)) == old &&
      asm_noperands(PATTERN(temp)) < 0 && recog_memoized(temp) >= 0 &&
      constraint_accepts_reg_p(insn_operand_constraint[recog_memoized(temp)][0], reloadreg) &&
      count_occurrences(PATTERN(insn), old) == 1 && !reg_mentioned_p(old, SET_SRC(PATTERN(temp)))) {
    int old_regno = REGNO(old);
    SET_DEST(PATTERN(temp)) = reloadreg;
    INSN_CODE(temp) = -1;
    if (reg_n_deaths[old_regno] == 1 && reg_n_sets[old_regno] == 1) {
      reg_renumber[old_regno] = static_cast<short>(REGNO(reload_reg_rtx[j]));
      alter_reg(old_regno, -1);
    }
    return true;
  }
  return false;
}

// An inherited value whose earlier output store is useless.
void reload_emission::drop_inherited_store(int j) {
  if (optimize && reload_inherited[j] && reload_spill_index[j] >= 0 && reload_in[j] &&
      GET_CODE(reload_in[j]) == REG && spill_reg_store[reload_spill_index[j]] &&
      reload_reg_free_before_p(spill_regs[reload_spill_index[j]], reload_opnum[j], reload_when_needed[j]) &&
      dead_or_set_p(insn, reload_in[j]) && count_occurrences(PATTERN(insn), reload_in[j]) == 1)
    delete_output_reload(insn, j, spill_reg_store[reload_spill_index[j]]);
}

// Emits the store of output reload J from its reload register into
// reload_out, in the output sequence of its operand (or the shared one for
// RELOAD_OTHER). An output the insn leaves unused only gets its REG_UNUSED
// note renamed, and a scratch nothing. When spill contents are kept, records
// in new_spill_reg_store which emitted insn stores the spill register. A constant
// output of an asm is an error (the store goes to the register itself);
// elsewhere a VOIDmode output is fatal and an output on a jump an internal
// error.
void reload_emission::emit_output(int j) {
  rtx old = reload_out[j];
  if (old && reload_reg_rtx[j] && reload_reg_rtx[j] != old) {
    rtx reloadreg = reload_reg_rtx[j];
    rtx note;
    if ((GET_CODE(old) == REG || GET_CODE(old) == SCRATCH) && (note = find_reg_note(insn, REG_UNUSED, old))) {
      XEXP(note, 0) = reload_reg_rtx[j];
      return;
    }
    if (GET_CODE(old) == SUBREG && GET_CODE(SUBREG_REG(old)) == REG &&
        (note = find_reg_note(insn, REG_UNUSED, SUBREG_REG(old)))) {
      XEXP(note, 0) = gen_lowpart_common(GET_MODE(old), reload_reg_rtx[j]);
      return;
    }
    if (GET_CODE(old) == SCRATCH) return;
    if (GET_CODE(insn) == JUMP_INSN) reload_internal_error(insn);

    if (reload_when_needed[j] == RELOAD_OTHER)
      start_sequence();
    else
      push_to_sequence(seq.output[reload_opnum[j]]);

    machine_mode mode = GET_MODE(old);
    if (mode == VOIDmode) {
      if (asm_noperands(PATTERN(insn)) < 0) fatal_insn("VOIDmode on an output", insn);
      error_for_asm(insn, "output operand is constant in `asm'");
      mode = word_mode;
      old = gen_rtx(REG, mode, REGNO(reloadreg));
    }
    if (GET_MODE(reloadreg) != mode) reloadreg = gen_rtx(REG, mode, REGNO(reloadreg));

    gen_reload(old, reloadreg, reload_opnum[j], reload_when_needed[j]);

    if (keeping_contents())
      for (rtx p = get_insns(); p; p = NEXT_INSN(p))
        if (INSN_P(p)) {
          note_stores(PATTERN(p), forget_old_reloads_1);
          if (reg_mentioned_p(reload_reg_rtx[j], PATTERN(p)) && reload_spill_index[j] >= 0)
            new_spill_reg_store[reload_spill_index[j]] = p;
        }

    if (reload_when_needed[j] == RELOAD_OTHER) {
      emit_insns(seq.other_output);
      seq.other_output = get_insns();
    } else {
      seq.output[reload_opnum[j]] = get_insns();
    }
    end_sequence();
  }
}

// Most sequences of an insn are empty.
void place_before(rtx sequence, rtx where) {
  if (sequence) emit_insns_before(sequence, where);
}

void place_after_last(rtx sequence) {
  if (sequence) emit_insns_after(sequence, get_last_insn());
}

// Emission in the fixed order.
void reload_emission::place_sequences() {
  place_before(seq.other_input_address, insn);
  place_before(seq.other_input, insn);
  for (int j = 0; j < reload_n_operands; j++) {
    place_before(seq.input_address[j], insn);
    place_before(seq.input[j], insn);
  }
  place_before(seq.operand_address_reload, insn);
  place_before(seq.operand_address, insn);
  for (int j = 0; j < reload_n_operands; j++) {
    if (following_insn) {
      place_before(seq.output_address[j], following_insn);
      place_before(seq.output[j], following_insn);
    } else {
      place_after_last(seq.output_address[j]);
      place_after_last(seq.output[j]);
    }
  }
  if (following_insn)
    place_before(seq.other_output, following_insn);
  else
    place_after_last(seq.other_output);
}

// What the spill registers hold after the insn.
void reload_emission::record_spill_contents() {
  for (int r = 0; r < n_reloads; r++) {
    int ro = reload_order[r];
    int i = reload_spill_index[ro];
    if (i < 0 || !reload_reg_rtx[ro] ||
        !reload_reg_reaches_end_p(spill_regs[i], reload_opnum[ro], reload_when_needed[ro]))
      continue;
    int nr = hard_regno_nregs(spill_regs[i], GET_MODE(reload_reg_rtx[ro]));
    for (int k = 0; k < nr; k++) {
      int so = spill_reg_order[spill_regs[i] + k];
      if (so >= 0) {
        reg_reloaded_contents[so] = -1;
        reg_reloaded_insn[so] = nullptr;
      }
    }

    int nregno = -1;
    bool record_store = false;
    if (reload_out[ro] && GET_CODE(reload_out[ro]) == REG) {
      nregno = REGNO(reload_out[ro]);
      record_store = true;
    } else if (!reload_out[ro] && reload_in[ro] && GET_CODE(reload_in[ro]) == REG &&
               REGNO(reload_in[ro]) < max_regno && !reg_has_output_reload[REGNO(reload_in[ro])]) {
      nregno = REGNO(reload_in[ro]);
    } else if (!reload_out[ro] && reload_in_reg[ro] && GET_CODE(reload_in_reg[ro]) == REG &&
               REGNO(reload_in_reg[ro]) < max_regno &&
               !reg_has_output_reload[REGNO(reload_in_reg[ro])]) {
      nregno = REGNO(reload_in_reg[ro]);
    }
    if (nregno < 0 || nregno >= max_regno) continue;

    if (record_store) spill_reg_store[i] = new_spill_reg_store[i];
    reg_last_reload_reg[nregno] = reload_reg_rtx[ro];
    int nnr = 1;
    if (nregno < FIRST_PSEUDO_REGISTER) {
      nnr = hard_regno_nregs(nregno, GET_MODE(reload_reg_rtx[ro]));
      for (int k = 1; k < nnr; k++)
        if (nregno + k < max_regno)
          reg_last_reload_reg[nregno + k] =
              nr == nnr ? gen_rtx(REG, reg_raw_mode[REGNO(reload_reg_rtx[ro]) + k], REGNO(reload_reg_rtx[ro]) + k)
                        : nullptr;
    }
    for (int k = 0; k < nr; k++) {
      int so = spill_reg_order[spill_regs[i] + k];
      if (so < 0) continue;
      reg_reloaded_contents[so] = (nregno >= FIRST_PSEUDO_REGISTER || nr != nnr) ? nregno : nregno + k;
      reg_reloaded_insn[so] = insn;
    }
    if (!record_store && !reload_inherited[ro]) spill_reg_store[i] = nullptr;
  }
}

// A register that an output reload stores from a register other than a
// spill register has no spill register holding its value any more.
void reload_emission::forget_unspilled_outputs() {
  for (int r = 0; r < n_reloads; r++)
    if (reload_spill_index[r] < 0 && reload_out[r] && GET_CODE(reload_out[r]) == REG) {
      int nregno = REGNO(reload_out[r]);
      int nnr = nregno < FIRST_PSEUDO_REGISTER ? hard_regno_nregs(nregno, GET_MODE(reload_out[r])) : 1;
      for (int k = 0; k < nnr; k++)
        if (nregno + k < max_regno) reg_last_reload_reg[nregno + k] = nullptr;
    }
}

}  // namespace

void emit_reload_insns(rtx insn) {
  reload_emission emission(insn);
  for (int j = 0; j < n_reloads; j++) {
    if (reload_spill_index[j] >= 0) new_spill_reg_store[reload_spill_index[j]] = nullptr;
    emission.emit_input(j);
    emission.drop_inherited_store(j);
    emission.emit_output(j);
  }
  emission.place_sequences();
  if (keeping_contents()) {
    emission.record_spill_contents();
    emission.forget_unspilled_outputs();
  }
}

// Emits at the end of the current sequence the insns that copy IN into OUT
// for a reload of operand OPNUM at time TYPE, and returns the first (or the
// one that decides). Paradoxical SUBREGs are narrowed; a sum becomes a set
// when the machine accepts it, else a move and an add (a scaled index in
// memory a load, shift and add); a move between register classes that must
// go through memory uses the secondary memory slot; anything else is a
// plain move.
rtx gen_reload(rtx out, rtx in, int opnum, reload_type type) {
  rtx last = get_last_insn();
  rtx tem;

  // A paradoxical SUBREG on either side.
  if (GET_CODE(in) == SUBREG && GET_MODE_SIZE(GET_MODE(SUBREG_REG(in))) < GET_MODE_SIZE(GET_MODE(in)) &&
      (tem = gen_lowpart_common(GET_MODE(SUBREG_REG(in)), out))) {
    in = SUBREG_REG(in);
    out = tem;
  } else if (GET_CODE(out) == SUBREG && GET_MODE_SIZE(GET_MODE(SUBREG_REG(out))) < GET_MODE_SIZE(GET_MODE(out)) &&
             (tem = gen_lowpart_common(GET_MODE(SUBREG_REG(out)), in))) {
    out = SUBREG_REG(out);
    in = tem;
  }

  // A scaled index living in memory plus a base, as an address reload sums
  // two pseudos living in memory: the index is loaded and shifted, the base
  // added. (With the index in a register the sum is a plain set below.)
  if (GET_CODE(in) == PLUS) {
    rtx *index = &XEXP(in, 0), *base = &XEXP(in, 1);
    if (scaled_index_shift(*index) < 0) std::swap(index, base);
    rtx term = scaled_index_shift(*index) >= 0 ? find_replacement(&XEXP(*index, 0)) : nullptr;
    if (term && (GET_CODE(term) == MEM || (GET_CODE(term) == REG && REGNO(term) >= FIRST_PSEUDO_REGISTER))) {
      rtx first = emit_insn(gen_move_insn(out, term));
      emit_insn(gen_ashlsi3(out, out, gen_int(scaled_index_shift(*index))));
      emit_insn(gen_add2_insn(out, find_replacement(base)));
      return first;
    }
  }

  // A sum: try the plain set, then a move and an add. A term that is a
  // SUBREG (the low word of a pseudo living in memory, say) counts as what
  // it holds: the move and the add take it as they take a MEM or REG.
  auto inner = [](rtx x) { return GET_CODE(x) == SUBREG ? SUBREG_REG(x) : x; };
  if (GET_CODE(in) == PLUS && (GET_CODE(inner(XEXP(in, 0))) == REG || GET_CODE(inner(XEXP(in, 0))) == MEM) &&
      (GET_CODE(inner(XEXP(in, 1))) == REG || CONSTANT_P(XEXP(in, 1)) || GET_CODE(inner(XEXP(in, 1))) == MEM)) {
    rtx op0 = find_replacement(&XEXP(in, 0));
    rtx op1 = find_replacement(&XEXP(in, 1));
    if (GET_CODE(XEXP(in, 1)) == REG && REGNO(out) == REGNO(XEXP(in, 1))) std::swap(op0, op1);
    if (op0 != XEXP(in, 0) || op1 != XEXP(in, 1)) in = gen_rtx(PLUS, GET_MODE(in), op0, op1);

    rtx insn = emit_insn(gen_rtx(SET, VOIDmode, out, in));
    int code = recog_memoized(insn);
    if (code >= 0) {
      insn_extract(insn);
      if (constrain_operands(code, 1)) return insn;
    }
    delete_insns_since(last);

    if (CONSTANT_P(op1) || GET_CODE(inner(op1)) == MEM ||
        (GET_CODE(inner(op1)) == REG && REGNO(inner(op1)) >= FIRST_PSEUDO_REGISTER))
      std::swap(op0, op1);
    emit_insn(gen_move_insn(out, op0));
    rtx add = emit_insn(gen_add2_insn(out, rtx_equal_p(op0, op1) ? out : op1));
    code = recog_memoized(add);
    if (code >= 0) {
      insn_extract(add);
      if (constrain_operands(code, 1)) return add;
    }
    delete_insns_since(last);
    emit_insn(gen_move_insn(out, op1));
    return emit_insn(gen_add2_insn(out, op0));
  }

  // Between a float register and another register through memory.
  int in_regno = true_regnum(in);
  int out_regno = true_regnum(out);
  if (in_regno >= 0 && in_regno < FIRST_PSEUDO_REGISTER && out_regno >= 0 && out_regno < FIRST_PSEUDO_REGISTER &&
      secondary_memory_needed(regclass_map[in_regno], regclass_map[out_regno])) {
    rtx loc = get_secondary_mem(in, GET_MODE(out), opnum, type);
    if (GET_MODE(loc) != GET_MODE(out)) out = gen_rtx(REG, GET_MODE(loc), out_regno);
    if (GET_MODE(loc) != GET_MODE(in)) in = gen_rtx(REG, GET_MODE(loc), in_regno);
    rtx first = emit_insn(gen_move_insn(loc, in));
    emit_insn(gen_move_insn(out, loc));
    return first;
  }

  // An object or a SUBREG through the move pattern, anything else as a plain set.
  if (GET_RTX_CLASS(GET_CODE(in)) == 'o' || GET_CODE(in) == SUBREG) return emit_insn(gen_move_insn(out, in));
  return emit_insn(gen_rtx(SET, VOIDmode, out, in));
}

void inc_for_reload(rtx reloadreg, rtx value, int inc_amount) {
  rtx incloc = XEXP(value, 0);
  int post = GET_CODE(value) == POST_DEC || GET_CODE(value) == POST_INC;
  rtx last = get_last_insn();

  if (GET_CODE(incloc) == REG && REGNO(incloc) < max_regno && reg_last_reload_reg)
    reg_last_reload_reg[REGNO(incloc)] = nullptr;
  if (GET_CODE(value) == PRE_DEC || GET_CODE(value) == POST_DEC) inc_amount = -inc_amount;
  rtx inc = gen_rtx(CONST_INT, VOIDmode, inc_amount);

  if (post) emit_insn(gen_move_insn(reloadreg, incloc));

  rtx add_insn = emit_insn(gen_rtx(SET, VOIDmode, incloc, gen_rtx(PLUS, GET_MODE(incloc), incloc, inc)));
  int code = recog_memoized(add_insn);
  if (code >= 0) {
    insn_extract(add_insn);
    if (constrain_operands(code, 1)) {
      if (!post) emit_insn(gen_move_insn(reloadreg, incloc));
      return;
    }
  }
  delete_insns_since(last);

  if (!post) {
    emit_insn(gen_move_insn(reloadreg, incloc));
    emit_insn(gen_add2_insn(reloadreg, inc));
    emit_insn(gen_move_insn(incloc, reloadreg));
  } else {
    emit_insn(gen_add2_insn(reloadreg, inc));
    emit_insn(gen_move_insn(incloc, reloadreg));
    emit_insn(gen_add2_insn(reloadreg, gen_rtx(CONST_INT, VOIDmode, -inc_amount)));
  }
}

// Deletes OUTPUT_RELOAD_INSN, the store of reload J's register into its
// pseudo made for an earlier insn, when INSN (which reloads that pseudo
// again) makes it useless: nothing between them reads the pseudo, jumps,
// ends a block or is a call whose landing reads the pseudo, and its stores
// may be omitted; a reload whose output is its input is deleted outright.
// When INSN is the pseudo's only death in a block, the pseudo's other sets
// there go too and it lives in the reload register from then on.
void delete_output_reload(rtx insn, int j, rtx output_reload_insn) {
  rtx reg = reload_in[j];
  while (GET_CODE(reg) == SUBREG) reg = SUBREG_REG(reg);

  // A call in between may land where the pseudo is read from its home.
  bool read_where_calls_land = GET_CODE(reg) == REG && live_at_call_landings && REGNO(reg) < max_regno &&
                               live_at_call_landings[REGNO(reg)];
  for (rtx i1 = NEXT_INSN(output_reload_insn); i1 && i1 != insn; i1 = NEXT_INSN(i1)) {
    if (GET_CODE(i1) == CODE_LABEL || GET_CODE(i1) == JUMP_INSN) return;
    if (GET_CODE(i1) == CALL_INSN && read_where_calls_land) return;
    if ((GET_CODE(i1) == INSN || GET_CODE(i1) == CALL_INSN) && reg_mentioned_p(reg, PATTERN(i1))) return;
  }
  if (GET_CODE(reg) == REG && cannot_omit_stores && REGNO(reg) < max_regno &&
      cannot_omit_stores[REGNO(reg)])
    return;

  if (reload_out[j] == reload_in[j]) {
    delete_insn(output_reload_insn);
    return;
  }
  if (GET_CODE(reg) != REG) return;
  int regno = REGNO(reg);
  if (regno >= FIRST_PSEUDO_REGISTER && reg_n_deaths[regno] == 1 && reg_basic_block[regno] >= 0 &&
      find_regno_note(insn, REG_DEAD, regno)) {
    for (rtx i2 = PREV_INSN(insn); i2 && GET_CODE(i2) != CODE_LABEL && GET_CODE(i2) != JUMP_INSN;
         i2 = PREV_INSN(i2)) {
      rtx set = single_set(i2);
      if (set && SET_DEST(set) == reg) continue;
      if ((GET_CODE(i2) == INSN || GET_CODE(i2) == CALL_INSN) && reg_mentioned_p(reg, PATTERN(i2))) return;
    }
    for (rtx i2 = PREV_INSN(insn); i2 && GET_CODE(i2) != CODE_LABEL && GET_CODE(i2) != JUMP_INSN;) {
      rtx prev = PREV_INSN(i2);
      rtx set = single_set(i2);
      if (set && SET_DEST(set) == reg) delete_insn(i2);
      i2 = prev;
    }
    reg_renumber[regno] = static_cast<short>(REGNO(reload_reg_rtx[j]));
    alter_reg(regno, -1);
  }
}

int constraint_accepts_reg_p(const char *string, rtx reg) {
  int regno = true_regnum(reg);
  if (regno < 0 || regno >= FIRST_PSEUDO_REGISTER) return 0;
  int value = 0;
  for (const char *p = string;; p++) {
    char c = *p;
    if (c == 0 || c == ',') {
      if (!value) return 0;
      if (c == 0) return 1;
      value = 0;
      continue;
    }
    // Only r, g and the class letters name a class.
    reg_class cl = constraint_class(c);
    if (cl != NO_REGS && ((reg_class_contents[cl] >> regno) & 1u)) value = 1;
  }
}

int count_occurrences(rtx x, rtx find) {
  if (x == find) return 1;
  if (!x) return 0;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG:
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case CODE_LABEL:
    case PC:
    case CC0:
    case QUEUED:
      return 0;
    case SET:
      if (SET_DEST(x) == find) return count_occurrences(SET_SRC(x), find);
      break;
    default:
      break;
  }
  int count = 0;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    if (fmt[i] == 'e') {
      count += count_occurrences(XEXP(x, i), find);
    } else if (fmt[i] == 'E' && XVEC(x, i)) {
      for (int j = 0; j < XVECLEN(x, i); j++) count += count_occurrences(XVECEXP(x, i, j), find);
    }
  }
  return count;
}

}  // namespace compiler
