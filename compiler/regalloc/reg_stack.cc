// The register-stack pass, first half: the marks it keeps in the insns,
// the division of the function into stack blocks, the backward life
// analysis of the stack registers (which places the REG_DEAD and
// REG_UNUSED notes the substitution relies on and checks inline assembly
// with stack operands), and the ".stack" dump of the blocks.
#include <cstdlib>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/tree.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/core/lowering.h"
#include "compiler/optimize/optimize.h"
#include "compiler/regalloc/reg_stack.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/regalloc.h"
#include "compiler/regalloc/rtx_slots.h"

namespace compiler {

int blocks;
rtx *block_begin;
rtx *block_end;
char *block_drops_in;
reg_stack_state *block_stack_in;
HARD_REG_SET *block_out_reg_set;
int *block_number;
int max_uid;

namespace {

// The REG of each stack register in each floating and complex floating
// mode; rebuilt for every function, whose RTL is gone afterwards.
rtx FP_mode_reg[REG_STACK_SIZE][MAX_MACHINE_MODE];

// Whether an element opens a stack block, given the code of the last
// element before it that is not a note.
bool opens_block(rtx insn, rtx_code last_code) {
  if (GET_CODE(insn) == CODE_LABEL) return true;
  return INSN_P(insn) && last_code != INSN && last_code != CALL_INSN && last_code != CODE_LABEL;
}

bool return_jump_p(rtx insn) { return GET_CODE(insn) == JUMP_INSN && GET_CODE(PATTERN(insn)) == RETURN; }

// Adds x (a REG or a SUBREG of one) to the set: one register for a stack
// register, else one per word of its mode.
void mark_regs_pat(rtx x, HARD_REG_SET *set) {
  int regno;
  if (GET_CODE(x) == SUBREG) {
    regno = REGNO(SUBREG_REG(x)) + SUBREG_WORD(x);
    x = SUBREG_REG(x);
  } else {
    regno = REGNO(x);
  }
  if (regno >= FIRST_STACK_REG && regno <= LAST_STACK_REG) {
    *set |= hard_reg_bit(regno);
    return;
  }
  int words = (GET_MODE_SIZE(GET_MODE(x)) + UNITS_PER_WORD - 1) / UNITS_PER_WORD;
  for (int i = 0; i < words && regno + i < FIRST_PSEUDO_REGISTER; i++) *set |= hard_reg_bit(regno + i);
}

bool stack_reg_or_subreg_p(rtx x) {
  return STACK_REG_P(x) || (GET_CODE(x) == SUBREG && STACK_REG_P(SUBREG_REG(x)));
}

// Adds the stack registers that x reads to used and those it writes to
// set (either may be null).
void record_reg_life_pat(rtx x, HARD_REG_SET *used, HARD_REG_SET *set, int count_uses) {
  if (stack_reg_or_subreg_p(x)) {
    if (used) mark_regs_pat(x, used);
    if (set) mark_regs_pat(x, set);
    return;
  }
  switch (GET_CODE(x)) {
    case SET:
      record_reg_life_pat(SET_DEST(x), nullptr, set, 0);
      record_reg_life_pat(SET_SRC(x), used, nullptr, 0);
      return;
    case CLOBBER:
      return;
    case USE:
      if (!count_uses) return;
      break;
    default:
      break;
  }
  rtx_code code = GET_CODE(x);
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) record_reg_life_pat(XEXP(x, i), used, set, 0);
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++) record_reg_life_pat(XVECEXP(x, i, j), used, set, 0);
  }
}

void add_stack_note(rtx insn, reg_note kind, int regno) {
  REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(kind), fp_mode_reg(regno, DFmode), REG_NOTES(insn));
}

// Removes the REG_DEAD and REG_UNUSED notes of the insn that name a
// stack register.
void remove_stack_notes(rtx insn) {
  rtx *link = &REG_NOTES(insn);
  while (*link) {
    rtx note = *link;
    if ((REG_NOTE_KIND(note) == REG_DEAD || REG_NOTE_KIND(note) == REG_UNUSED) && STACK_REG_P(XEXP(note, 0)))
      *link = XEXP(note, 1);
    else
      link = &XEXP(note, 1);
  }
}

// Whether a memory letter of form F takes OP in an asm operand.
bool asm_memory_fits(memory_form f, rtx op) {
  switch (f) {
    case memory_form::any: return GET_CODE(op) == MEM;
    case memory_form::offsettable: return offsettable_memref_p(op);
    case memory_form::not_offsettable: return GET_CODE(op) == MEM && !offsettable_memref_p(op);
    case memory_form::auto_dec:
    case memory_form::auto_inc: return auto_address_fits(f, op);
    case memory_form::none: return false;
  }
  return false;
}

// Replaces a SUBREG of a REG among the operands by the REG itself.
void strip_subregs(rtx *operands, int n) {
  for (int i = 0; i < n; i++)
    if (GET_CODE(operands[i]) == SUBREG && GET_CODE(SUBREG_REG(operands[i])) == REG)
      operands[i] = SUBREG_REG(operands[i]);
}

// The stack registers named by the CLOBBER elements of a PARALLEL body.
std::vector<rtx> asm_clobbered_stack_regs(rtx body) {
  std::vector<rtx> regs;
  if (GET_CODE(body) != PARALLEL) return regs;
  for (int i = 0; i < XVECLEN(body, 0); i++) {
    rtx elt = XVECEXP(body, 0, i);
    if (GET_CODE(elt) != CLOBBER) continue;
    rtx x = XEXP(elt, 0);
    if (GET_CODE(x) == SUBREG && GET_CODE(SUBREG_REG(x)) == REG) x = SUBREG_REG(x);
    if (STACK_REG_P(x)) regs.push_back(x);
  }
  return regs;
}

// Whether the stack registers marked in used form one group starting at
// the top register 8.
bool grouped_at_top(const bool used[FIRST_PSEUDO_REGISTER]) {
  int r = FIRST_STACK_REG;
  while (r <= LAST_STACK_REG && used[r]) r++;
  for (; r <= LAST_STACK_REG; r++)
    if (used[r]) return false;
  return true;
}

// Checks an asm with stack-register operands and records its life.  A
// malformed asm becomes a no-operation after its errors are reported.
void record_asm_reg_life(rtx insn, reg_stack_state *state, rtx *operands, const char **constraints, int n_inputs,
                         int n_outputs) {
  int n_operands = n_inputs + n_outputs;
  int matches[MAX_RECOG_OPERANDS];
  reg_class classes[MAX_RECOG_OPERANDS];
  bool malformed = false;

  int alt = constrain_asm_operands(n_operands, operands, constraints, matches, classes);
  if (alt < 0) {
    // Reload has already checked the operands strictly, so no alternative
    // here is a fault of the asm: report it rather than drop it silently.
    error_for_asm(insn, "impossible register constraint in `asm'");
    malformed = true;
  }
  strip_subregs(operands, n_operands);
  std::vector<rtx> clobbers = asm_clobbered_stack_regs(PATTERN(insn));

  if (!malformed) {
    bool output_used[FIRST_PSEUDO_REGISTER] = {};
    for (int i = 0; i < n_outputs; i++) {
      if (!STACK_REG_P(operands[i])) continue;
      if (reg_class_size[classes[i]] != 1) {
        error_for_asm(insn, "Output constraint %d must specify a single register", i);
        malformed = true;
      } else {
        output_used[REGNO(operands[i])] = true;
      }
    }
    if (!grouped_at_top(output_used)) {
      error_for_asm(insn, "Output regs must be grouped at top of stack");
      malformed = true;
    }

    bool implicitly_popped[FIRST_PSEUDO_REGISTER] = {};
    for (int i = n_outputs; i < n_operands; i++) {
      if (!STACK_REG_P(operands[i])) continue;
      bool popped = matches[i] >= 0 && matches[i] < n_outputs;
      for (rtx c : clobbers)
        if (operands_match_p(c, operands[i])) popped = true;
      if (popped) implicitly_popped[REGNO(operands[i])] = true;
    }
    if (!grouped_at_top(implicitly_popped)) {
      error_for_asm(insn, "Implicitly popped regs must be grouped at top of stack");
      malformed = true;
    }

    for (int i = n_outputs; i < n_operands; i++) {
      if (matches[i] >= 0) continue;
      for (int j = 0; j < n_outputs; j++)
        if (operands_match_p(operands[j], operands[i])) {
          error_for_asm(insn, "Output operand %d must use `&' constraint", j);
          malformed = true;
        }
    }
  }

  if (malformed) {
    PATTERN(insn) = gen_rtx(USE, VOIDmode, const0_rtx);
    INSN_CODE(insn) = -1;
    PUT_MODE(insn, VOIDmode);
    return;
  }

  for (int i = 0; i < n_outputs; i++) {
    rtx op = operands[i];
    if (!STACK_REG_P(op)) {
      if (stack_regs_mentioned_p(op)) stack_internal_error("asm output mentions a stack register:", insn);
      continue;
    }
    if (!(state->reg_set & hard_reg_bit(REGNO(op)))) add_stack_note(insn, REG_UNUSED, REGNO(op));
    state->reg_set &= ~hard_reg_bit(REGNO(op));
  }
  for (int i = n_outputs; i < n_operands; i++) {
    rtx op = operands[i];
    if (!STACK_REG_P(op)) {
      if (stack_regs_mentioned_p(op)) stack_internal_error("asm input mentions a stack register:", insn);
      continue;
    }
    int regno = REGNO(op);
    if (!(state->reg_set & hard_reg_bit(regno)) && matches[i] < 0 && !find_regno_note(insn, REG_DEAD, regno))
      add_stack_note(insn, REG_DEAD, regno);
    state->reg_set |= hard_reg_bit(regno);
  }
}

// Records the life of the stack registers in insn, state->reg_set
// holding those live after it: places the death and unused notes and
// leaves the set live before it.
void record_reg_life(rtx insn, int block, reg_stack_state *state) {
  if ((GET_CODE(insn) != INSN && GET_CODE(insn) != CALL_INSN) || INSN_DELETED_P(insn)) return;
  remove_stack_notes(insn);

  rtx body = PATTERN(insn);
  int n_operands = asm_noperands(body);
  if (n_operands >= 0) {
    rtx operands[MAX_RECOG_OPERANDS];
    const char *constraints[MAX_RECOG_OPERANDS];
    if (n_operands > MAX_RECOG_OPERANDS) stack_internal_error("too many asm operands:", insn);
    decode_asm_operands(body, operands, nullptr, constraints, nullptr);
    int n_inputs, n_outputs;
    get_asm_operand_lengths(body, n_operands, &n_inputs, &n_outputs);
    record_asm_reg_life(insn, state, operands, constraints, n_inputs, n_outputs);
    return;
  }

  HARD_REG_SET used = 0, set = 0;
  if (GET_CODE(insn) == CALL_INSN)
    for (rtx link = CALL_INSN_FUNCTION_USAGE(insn); link; link = XEXP(link, 1))
      if (GET_CODE(XEXP(link, 0)) == USE) record_reg_life_pat(XEXP(XEXP(link, 0), 0), &used, nullptr, 0);
  record_reg_life_pat(body, &used, &set, 0);

  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++) {
    if (state->reg_set & hard_reg_bit(r)) continue;
    if (set & hard_reg_bit(r))
      add_stack_note(insn, REG_UNUSED, r);
    else if (used & hard_reg_bit(r))
      add_stack_note(insn, REG_DEAD, r);
  }

  if (GET_CODE(insn) == CALL_INSN) {
    // No stack register stays live across a call: one that would be live
    // after it without being set by it gets the value 0.0 there.
    for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++) {
      if (!(state->reg_set & hard_reg_bit(r)) || (set & hard_reg_bit(r))) continue;
      rtx zero = emit_insn_after(gen_rtx(SET, VOIDmode, fp_mode_reg(r, DFmode), const_tiny_rtx[0][DFmode]), insn);
      PUT_MODE(zero, QImode);
      if (block_end[block] == insn) block_end[block] = zero;
      state->reg_set &= ~hard_reg_bit(r);
    }
    state->reg_set &= ~call_used_reg_set;
  }

  state->reg_set = (state->reg_set & ~set) | used;
}

// Divides the chain into the stack blocks counted by reg_to_stack and
// records every jump on the reference chain of the labels it reaches.
void find_blocks(rtx first) {
  int block = -1;
  rtx_code last_code = BARRIER;
  std::vector<rtx> address_taken;

  for (rtx insn = first; insn; insn = NEXT_INSN(insn)) {
    if (opens_block(insn, last_code)) {
      block++;
      if (block >= blocks) stack_internal_error("more stack blocks than counted:", insn);
      block_begin[block] = insn;
      block_end[block] = insn;
      block_drops_in[block] = last_code != BARRIER;
    } else if (INSN_P(insn)) {
      block_end[block] = insn;
    }
    if (INSN_P(insn))
      for (rtx note = REG_NOTES(insn); note; note = XEXP(note, 1))
        if (REG_NOTE_KIND(note) == REG_LABEL) address_taken.push_back(XEXP(note, 0));
    block_number[INSN_UID(insn)] = block;
    if (GET_CODE(insn) != NOTE) last_code = GET_CODE(insn);
  }
  if (block + 1 != blocks) stack_internal_error("fewer stack blocks than counted:", first);

  for (block = 0; block < blocks; block++) {
    rtx insn = block_end[block];
    if (GET_CODE(insn) != JUMP_INSN) continue;
    rtx pattern = PATTERN(insn);
    if (computed_jump_p(pattern)) {
      for (rtx label : address_taken) record_label_references(insn, new_label_ref(label));
      for (rtx x = forced_labels; x; x = XEXP(x, 1)) record_label_references(insn, new_label_ref(XEXP(x, 0)));
    }
    record_label_references(insn, pattern);
  }
}

// Backward data flow of the stack registers over the blocks.
void stack_reg_life_analysis(rtx first, HARD_REG_SET entry_set) {
  if (rtx retvalue = stack_result(current_function_decl)) {
    for (int b = 0; b < blocks; b++) {
      bool last = b == blocks - 1;
      if (return_jump_p(block_end[b]) || (last && GET_CODE(block_end[b]) != JUMP_INSN))
        mark_regs_pat(retvalue, &block_out_reg_set[b]);
    }
  }

  int block = blocks - 1;
  while (block >= 0) {
    reg_stack_state state{};
    state.reg_set = block_out_reg_set[block];
    for (rtx insn = block_end[block];; ) {
      rtx prev = PREV_INSN(insn);
      if (GET_MODE(insn) == QImode || GET_CODE(insn) == CALL_INSN) record_reg_life(insn, block, &state);
      if (insn == block_begin[block] || !prev) break;
      insn = prev;
    }
    block_stack_in[block].reg_set = state.reg_set;
    block_stack_in[block].top = -2;

    bool restart = false;
    rtx head = block_begin[block];
    if (GET_CODE(head) == CODE_LABEL) {
      for (rtx ref = LABEL_REFS(head); ref != head; ref = LABEL_NEXTREF(ref)) {
        rtx jump = CONTAINING_INSN(ref);
        if (INSN_UID(jump) > max_uid) stack_internal_error("label reference from an unnumbered jump:", jump);
        int j = block_number[INSN_UID(jump)];
        if (j < 0) stack_internal_error("label reference from a jump outside the function's blocks:", jump);
        HARD_REG_SET in = block_stack_in[block].reg_set;
        if (j < block) {
          block_out_reg_set[j] |= in;
        } else if (in & ~block_out_reg_set[j]) {
          block_out_reg_set[j] |= in;
          block = j;
          restart = true;
        }
      }
    }
    if (restart) continue;
    if (block_drops_in[block]) block_out_reg_set[block - 1] |= block_stack_in[block].reg_set;
    block--;
  }

  // Registers live on entry to the function are read before they are set:
  // they start as 0.0.
  HARD_REG_SET undefined = block_stack_in[0].reg_set & ~entry_set;
  for (int r = LAST_STACK_REG; r >= FIRST_STACK_REG; r--) {
    if (!(undefined & hard_reg_bit(r))) continue;
    rtx zero = emit_insn_after(gen_rtx(SET, VOIDmode, fp_mode_reg(r, DFmode), const_tiny_rtx[0][DFmode]), first);
    PUT_MODE(zero, QImode);
    // The first insn is a note before the first block in every function;
    // when it is itself the block's first insn the block still starts there.
    if (!INSN_P(first) && GET_CODE(first) != CODE_LABEL) block_begin[0] = zero;
    block_stack_in[0].reg_set &= ~hard_reg_bit(r);
  }
}

void print_blocks(FILE *file, rtx insn, rtx pat) {
  if (!pat) return;
  rtx_code code = GET_CODE(pat);
  if (code == LABEL_REF) {
    rtx label = XEXP(pat, 0);
    if (GET_CODE(label) != CODE_LABEL) stack_internal_error("label reference to a non-label:", insn);
    std::fprintf(file, " %d", block_number[INSN_UID(label)]);
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') print_blocks(file, insn, XEXP(pat, i));
    if (fmt[i] == 'E' && XVEC(pat, i))
      for (int j = 0; j < XVECLEN(pat, i); j++) print_blocks(file, insn, XVECEXP(pat, i, j));
  }
}

void print_reg_set(FILE *file, HARD_REG_SET set) {
  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++)
    if (set & hard_reg_bit(r)) std::fprintf(file, "%d ", r);
}

}  // namespace

void stack_internal_error(const char *what, rtx insn) { fatal_insn(what, insn); }

rtx fp_mode_reg(int regno, machine_mode mode) {
  rtx x = FP_mode_reg[regno - FIRST_STACK_REG][mode];
  if (!x) stack_internal_error("no stack register in this mode:", gen_rtx(REG, mode, regno));
  return x;
}

namespace {

bool stack_regno_p(rtx x) { return REGNO(x) >= FIRST_STACK_REG && REGNO(x) <= LAST_STACK_REG; }

// stack_regs_mentioned_p below, for an expression that is not null, with
// the slot table in hand.  The answer does not depend on the order of the
// walk.  Registers and expressions without operands among the operands
// are looked at in place; the last operand that needs a walk of its own
// is followed in the loop rather than by a call.
bool mentions_stack_reg(rtx x, const rtx_slots *slots) {
  for (;;) {
    rtx_code code = GET_CODE(x);
    if (code == REG) return stack_regno_p(x);
    const rtx_slots &s = slots[code];
    for (unsigned v = s.vecs; v; v &= v - 1) {
      rtvec vec = XVEC(x, std::countr_zero(v));
      if (vec)
        for (int j = 0; j < GET_NUM_ELEM(vec); j++)
          if (RTVEC_ELT(vec, j) && mentions_stack_reg(RTVEC_ELT(vec, j), slots)) return true;
    }
    rtx next = nullptr;
    for (unsigned e = s.exprs; e; e &= e - 1) {
      rtx y = XEXP(x, std::countr_zero(e));
      if (!y) continue;
      rtx_code ycode = GET_CODE(y);
      if (ycode == REG) {
        if (stack_regno_p(y)) return true;
        continue;
      }
      if (!(slots[ycode].exprs | slots[ycode].vecs)) continue;
      if (next && mentions_stack_reg(next, slots)) return true;
      next = y;
    }
    if (!next) return false;
    x = next;
  }
}

}  // namespace

int stack_regs_mentioned_p(rtx x) { return x && mentions_stack_reg(x, rtx_slots_table()); }

void record_label_references(rtx insn, rtx x) {
  rtx_code code = GET_CODE(x);
  if (code == LABEL_REF) {
    rtx label = XEXP(x, 0);
    if (GET_CODE(label) != CODE_LABEL) stack_internal_error("label reference to a non-label:", insn);
    for (rtx ref = LABEL_REFS(label); ref != label; ref = LABEL_NEXTREF(ref))
      if (CONTAINING_INSN(ref) == insn) return;
    CONTAINING_INSN(x) = insn;
    LABEL_NEXTREF(x) = LABEL_REFS(label);
    LABEL_REFS(label) = x;
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) record_label_references(insn, XEXP(x, i));
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++) record_label_references(insn, XVECEXP(x, i, j));
  }
}

rtx stack_result(tree decl) {
  if (!decl) return nullptr;
  tree result = DECL_RESULT(decl);
  if (!result) return nullptr;
  rtx x = DECL_RTL(result);
  if (!x || GET_CODE(x) != REG || REGNO(x) >= FIRST_PSEUDO_REGISTER) {
    machine_mode mode = static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(result)));
    bool floating = GET_MODE_CLASS(mode) == MCLASS_FLOAT;
    x = gen_rtx(REG, mode, floating && (target_flags & MASK_FLOAT_RETURNS) ? FIRST_STACK_REG : 0);
  }
  return STACK_REG_P(x) ? x : nullptr;
}

void get_asm_operand_lengths(rtx body, int n_operands, int *n_inputs, int *n_outputs) {
  rtx asmop;
  if (GET_CODE(body) == SET && GET_CODE(SET_SRC(body)) == ASM_OPERANDS)
    asmop = SET_SRC(body);
  else if (GET_CODE(body) == ASM_OPERANDS)
    asmop = body;
  else if (GET_CODE(body) == PARALLEL && GET_CODE(XVECEXP(body, 0, 0)) == SET &&
           GET_CODE(SET_SRC(XVECEXP(body, 0, 0))) == ASM_OPERANDS)
    asmop = SET_SRC(XVECEXP(body, 0, 0));
  else if (GET_CODE(body) == PARALLEL && GET_CODE(XVECEXP(body, 0, 0)) == ASM_OPERANDS)
    asmop = XVECEXP(body, 0, 0);
  else
    stack_internal_error("asm body of an unexpected shape:", body);
  // The input vector of an ASM_OPERANDS is its operand 3.
  *n_inputs = XVECLEN(asmop, 3);
  *n_outputs = n_operands - *n_inputs;
}

// Finds the first alternative of an asm's CONSTRAINTS that the hard-register
// OPERANDS satisfy, strictly (registers must already fit their classes).
// Writes per operand the operand it must match (MATCHES, -1 for none; digits
// 0 to 5 only) and the union of the register classes it was accepted in
// (CLASSES, a matching operand taking its partner's). Returns the
// alternative's number, -1 when none fits (and 0 for an asm without operands).
int constrain_asm_operands(int n_operands, rtx *operands, const char **constraints, int *matches,
                           reg_class *classes) {
  if (n_operands == 0) return 0;
  const char *p[MAX_RECOG_OPERANDS];
  for (int i = 0; i < n_operands; i++) p[i] = constraints[i];
  int n_alternatives = 1;
  for (const char *q = constraints[0]; *q; q++)
    if (*q == ',') n_alternatives++;

  for (int alt = 0; alt < n_alternatives; alt++) {
    bool lose = false;
    for (int i = 0; i < n_operands; i++) {
      matches[i] = -1;
      classes[i] = NO_REGS;
    }
    for (int opno = 0; opno < n_operands; opno++) {
      machine_mode mode = GET_MODE(operands[opno]);
      int offset;
      rtx op = letter_operand(operands[opno], offset);
      bool win = *p[opno] == 0 || *p[opno] == ',';
      char c;
      while ((c = *p[opno]) != 0 && c != ',') {
        p[opno]++;
        const constraint_letter &l = constraint_letter_of(c);
        // This pass takes the digits 0 to 5 as matching constraints.
        if (l.digit >= 0 && l.digit <= 5) {
          if (l.digit < n_operands && operands_match_p(operands[l.digit], operands[opno])) {
            matches[opno] = l.digit;
            win = true;
          }
          continue;
        }
        switch (l.role) {
          case constraint_role::modifier:
            if (l.modifier == constraint_modifier::skip_rest)
              while (*p[opno] && *p[opno] != ',') p[opno]++;
            break;
          case constraint_role::memory:
            if (asm_memory_fits(l.memory, op)) win = true;
            break;
          case constraint_role::constant:
            if (constant_fits(l, op)) win = true;
            break;
          case constraint_role::anything:
            win = true;
            break;
          case constraint_role::address:
            if (memory_address_p(SImode, op)) win = true;
            break;
          case constraint_role::general:
            if (GET_CODE(op) != REG || reg_fits_class_p(op, constraint_class(l), offset, mode)) win = true;
            break;
          case constraint_role::register_class: {
            reg_class cls = constraint_class(l);
            if (cls != NO_REGS && GET_CODE(op) == REG && reg_fits_class_p(op, cls, offset, mode)) {
              classes[opno] = reg_class_subunion[classes[opno]][cls];
              win = true;
            }
            break;
          }
          case constraint_role::matching:
          case constraint_role::separator:
            break;
        }
      }
      if (*p[opno] == ',') p[opno]++;
      if (!win) lose = true;
    }
    if (!lose) {
      for (int i = 0; i < n_operands; i++)
        if (matches[i] >= 0) classes[i] = classes[matches[i]];
      return alt;
    }
  }
  return -1;
}

void dump_stack_info(FILE *file) {
  std::fprintf(file, "\n%d stack blocks.\n", blocks);
  for (int block = 0; block < blocks; block++) {
    rtx head = block_begin[block];
    rtx end = block_end[block];
    std::fprintf(file, "\nStack block %d: first insn %d, last %d.\n", block, INSN_UID(head), INSN_UID(end));
    std::fprintf(file, "Reached from blocks: ");
    if (GET_CODE(head) == CODE_LABEL)
      for (rtx ref = LABEL_REFS(head); ref != head; ref = LABEL_NEXTREF(ref))
        std::fprintf(file, " %d", block_number[INSN_UID(CONTAINING_INSN(ref))]);
    if (block_drops_in[block]) std::fprintf(file, " previous");
    std::fprintf(file, "\nlive stack registers on block entry: ");
    print_reg_set(file, block_stack_in[block].reg_set);
    std::fprintf(file, "\nlive stack registers on block exit: ");
    print_reg_set(file, block_out_reg_set[block]);
    std::fprintf(file, "\nJumps to blocks: ");
    if (GET_CODE(end) == JUMP_INSN) print_blocks(file, end, PATTERN(end));
    if (block + 1 < blocks && block_drops_in[block + 1])
      std::fprintf(file, " next");
    else if (block + 1 == blocks || return_jump_p(end))
      std::fprintf(file, " return");
    std::fprintf(file, "\n");
  }
}

// Converts the flat floating-point registers of the insns FIRST into the
// register stack: marks (insn mode QImode) every insn mentioning a stack
// register, finds the blocks, runs the stack registers' life analysis from
// the values live at entry, dumps to FILE when given, and rewrites every
// marked insn through convert_regs, running jump optimization after when
// optimizing. A function mentioning no stack register is left untouched. The
// block tables and label chains live only for the call.
void reg_to_stack(rtx first, FILE *file) {
  // One scan: the highest uid, the number of blocks, the marks and the
  // stack registers that hold incoming values.
  const rtx_slots *slots = rtx_slots_table();
  bool need_pass = false;
  bool before_function_start = true;
  HARD_REG_SET entry_set = 0;
  rtx_code last_code = BARRIER;
  max_uid = 0;
  blocks = 0;
  for (rtx insn = first; insn; insn = NEXT_INSN(insn)) {
    if (INSN_UID(insn) > max_uid) max_uid = INSN_UID(insn);
    if (opens_block(insn, last_code)) blocks++;
    if (GET_CODE(insn) != NOTE) last_code = GET_CODE(insn);
    if (GET_CODE(insn) == NOTE && NOTE_LINE_NUMBER(insn) == NOTE_INSN_FUNCTION_BEG) before_function_start = false;
    if (INSN_P(insn) && PATTERN(insn) && mentions_stack_reg(PATTERN(insn), slots)) {
      PUT_MODE(insn, QImode);
      need_pass = true;
      if (before_function_start && GET_CODE(insn) == INSN && GET_CODE(PATTERN(insn)) == USE)
        record_reg_life_pat(PATTERN(insn), nullptr, &entry_set, 1);
    } else {
      PUT_MODE(insn, VOIDmode);
    }
  }
  // A function without stack registers is left as it is; nothing reads
  // the stack registers' rtxes or the label chains then.
  if (!need_pass) return;

  for (int r = FIRST_STACK_REG; r <= LAST_STACK_REG; r++) {
    for (machine_mode_class mclass : {MCLASS_FLOAT, MCLASS_COMPLEX_FLOAT})
      for (machine_mode m = class_narrowest_mode[mclass]; m != VOIDmode; m = GET_MODE_WIDER_MODE(m))
        FP_mode_reg[r - FIRST_STACK_REG][m] = gen_rtx(REG, m, r);
  }
  // The chains of earlier passes and functions are dead; every label of
  // this function starts with an empty one.
  clear_label_refs();
  for (rtx insn = first; insn; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == CODE_LABEL) LABEL_REFS(insn) = insn;
  if (blocks == 0) stack_internal_error("no stack blocks in a function that uses stack registers:", first);

  std::vector<rtx> begin(blocks), end(blocks);
  std::vector<char> drops_in(blocks);
  std::vector<reg_stack_state> stack_in(blocks, reg_stack_state{});
  std::vector<HARD_REG_SET> out_set(blocks, 0);
  std::vector<int> number(max_uid + 1, -1);
  block_begin = begin.data();
  block_end = end.data();
  block_drops_in = drops_in.data();
  block_stack_in = stack_in.data();
  block_out_reg_set = out_set.data();
  block_number = number.data();

  find_blocks(first);
  stack_reg_life_analysis(first, entry_set);
  if (file) dump_stack_info(file);
  convert_regs();

  if (optimize) jump_optimize(first, 2, 0, 0);

  // The reference chains live beside the labels; nothing after this pass
  // reads them, and the labels go with the function.
  clear_label_refs();
  block_begin = block_end = nullptr;
  block_drops_in = nullptr;
  block_stack_in = nullptr;
  block_out_reg_set = nullptr;
  block_number = nullptr;
  blocks = 0;
}

}  // namespace compiler
