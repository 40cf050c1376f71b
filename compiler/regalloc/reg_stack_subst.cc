// The register-stack pass, second half: the forward walk over the stack
// blocks that replaces every virtual stack register by its current stack
// position, brings operands to the top with exchanges, pops values that
// die unconsumed, and makes the stack order agree at every block edge,
// call, return and at the end of the function.
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/regalloc/reg_stack.h"
#include "compiler/core/flow.h"

namespace compiler {

namespace {

// Makes the REG at loc stack position regno, keeping its mode.
void replace_reg(rtx *loc, int regno) {
  if (regno < FIRST_STACK_REG || regno > LAST_STACK_REG || !STACK_REG_P(*loc) || !float_mode_p(GET_MODE(*loc)))
    stack_internal_error("stack register replaced by a non-stack one:", *loc);
  *loc = fp_mode_reg(regno, GET_MODE(*loc));
}

// The location of the register or operand that an operand stands for:
// conversions are looked through, and a SUBREG of a stack register is
// made the stack register it names.
rtx *get_true_reg(rtx *loc) {
  for (;;) {
    switch (GET_CODE(*loc)) {
      case SUBREG: {
        rtx inner = SUBREG_REG(*loc);
        if (STACK_REG_P(inner)) {
          *loc = fp_mode_reg(REGNO(inner) + SUBREG_WORD(*loc), GET_MODE(inner));
          return loc;
        }
        loc = &SUBREG_REG(*loc);
        break;
      }
      case FLOAT:
      case FIX:
      case FLOAT_EXTEND:
        loc = &XEXP(*loc, 0);
        break;
      default:
        return loc;
    }
  }
}

void remove_regno_note(rtx insn, reg_note kind, int regno) {
  for (rtx *link = &REG_NOTES(insn); *link; link = &XEXP(*link, 1)) {
    rtx note = *link;
    if (REG_NOTE_KIND(note) == kind && GET_CODE(XEXP(note, 0)) == REG && REGNO(XEXP(note, 0)) == regno) {
      *link = XEXP(note, 1);
      return;
    }
  }
  stack_internal_error("missing register note:", insn);
}

void swap_rtx_condition(rtx x) {
  rtx_code code = GET_CODE(x);
  if (GET_RTX_CLASS(code) == '<') {
    PUT_CODE(x, swap_condition(code));
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) swap_rtx_condition(XEXP(x, i));
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++) swap_rtx_condition(XVECEXP(x, i, j));
  }
}

rtx dead_note(rtx insn, rtx reg) { return find_regno_note(insn, REG_DEAD, REGNO(reg)); }

// The exchange of st(0) with the register at position regno.
rtx swap_pattern(int regno) { return gen_swapdf(fp_mode_reg(regno, DFmode), fp_mode_reg(FIRST_STACK_REG, DFmode)); }

void push_reg(reg_stack_state *state, rtx *dest, rtx insn) {
  if (state->top >= REG_STACK_SIZE - 1) stack_internal_error("push onto a full register stack:", insn);
  state->top++;
  state->reg[state->top] = static_cast<unsigned char>(REGNO(*dest));
  state->reg_set |= hard_reg_bit(REGNO(*dest));
  replace_reg(dest, FIRST_STACK_REG);
}

// A move into, out of or between stack registers.
void move_for_stack_reg(rtx insn, reg_stack_state *state, rtx set) {
  rtx *src = get_true_reg(&SET_SRC(set));
  rtx *dest = get_true_reg(&SET_DEST(set));

  if (STACK_REG_P(*src) && STACK_REG_P(*dest)) {
    rtx note = dead_note(insn, *src);
    if (note) {
      // The dying source's slot simply takes the destination's number.
      if (REGNO(*src) == REGNO(*dest) || get_hard_regnum(state, *src) < 0 || get_hard_regnum(state, *dest) >= 0)
        stack_internal_error("move between stack registers out of step with the stack:", insn);
      if (find_regno_note(insn, REG_UNUSED, REGNO(*dest))) {
        emit_pop_insn(insn, state, *src, emit_insn_after);
      } else {
        int k = get_hard_regnum(state, *src);
        state->reg[state->top - (k - FIRST_STACK_REG)] = static_cast<unsigned char>(REGNO(*dest));
        state->reg_set |= hard_reg_bit(REGNO(*dest));
        state->reg_set &= ~hard_reg_bit(REGNO(*src));
      }
      turn_into_deleted_note(insn);
      return;
    }
    if (REGNO(*src) == REGNO(*dest)) {
      if (find_regno_note(insn, REG_UNUSED, REGNO(*dest))) emit_pop_insn(insn, state, *dest, emit_insn_after);
      turn_into_deleted_note(insn);
      return;
    }
    if (get_hard_regnum(state, *dest) >= 0)
      stack_internal_error("copy into a stack register that is already in the stack:", insn);
    replace_reg(src, get_hard_regnum(state, *src));
    push_reg(state, dest, insn);
    return;
  }

  if (STACK_REG_P(*src)) {
    // A store from the top: it pops when the value dies.
    emit_swap_insn(insn, state, *src);
    rtx note = dead_note(insn, *src);
    if (note) {
      replace_reg(&XEXP(note, 0), FIRST_STACK_REG);
      state->top--;
      state->reg_set &= ~hard_reg_bit(REGNO(*src));
    } else if (GET_MODE(*src) == XFmode && state->top < REG_STACK_SIZE - 1) {
      // An extended value can only be stored with a pop: store a copy.
      rtx top = fp_mode_reg(FIRST_STACK_REG, XFmode);
      rtx copy = emit_insn_before(gen_movxf(top, top), insn);
      PUT_MODE(copy, QImode);
      REG_NOTES(insn) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), top, REG_NOTES(insn));
    }
    replace_reg(src, FIRST_STACK_REG);
    return;
  }

  // A load from memory, a constant or a non-stack register.
  if (!STACK_REG_P(*dest) || get_hard_regnum(state, *dest) >= 0)
    stack_internal_error("load into a stack register that is already in the stack:", insn);
  push_reg(state, dest, insn);
}

// Rewrites the compare SET of INSN for the register stack: the first operand
// must be a stack register at the top, so the operands are swapped (and the
// condition of the cc0 user reversed) when the first is not a stack register
// or the second already is the top, unless the swapped form has no pattern.
// Brings the first operand to the top, renames both operands to stack
// positions and pops the dying ones: both at once when they lie on top of
// each other, else by an extra pop after the compare. Updates STATE; an
// internal error when no insn uses the condition code.
void compare_for_stack_reg(rtx insn, reg_stack_state *state, rtx set) {
  rtx compare = SET_SRC(set);
  rtx *src1 = get_true_reg(&XEXP(compare, 0));
  rtx *src2 = get_true_reg(&XEXP(compare, 1));

  if (!STACK_REG_P(*src1) || (STACK_REG_P(*src2) && get_hard_regnum(state, *src2) == FIRST_STACK_REG)) {
    bool must_swap = !STACK_REG_P(*src1);
    auto swap_operands = [&]() {
      rtx tmp = XEXP(compare, 0);
      XEXP(compare, 0) = XEXP(compare, 1);
      XEXP(compare, 1) = tmp;
      src1 = get_true_reg(&XEXP(compare, 0));
      src2 = get_true_reg(&XEXP(compare, 1));
      INSN_CODE(insn) = -1;
    };
    swap_operands();
    // Only some compares exist with the operands either way round (an
    // extended operand of an extended-precision compare comes second):
    // when the swapped form has no pattern, the first operand is brought
    // to the top instead.
    if (!must_swap && recog_memoized(insn) < 0) {
      swap_operands();
    } else {
      rtx user = next_cc0_user(insn);
      if (!user) stack_internal_error("compare without a user of the condition code:", insn);
      swap_rtx_condition(PATTERN(user));
      INSN_CODE(user) = -1;
    }
  }

  rtx src1_note = dead_note(insn, *src1);
  rtx src2_note = STACK_REG_P(*src2) ? dead_note(insn, *src2) : nullptr;

  emit_swap_insn(insn, state, *src1);
  replace_reg(src1, FIRST_STACK_REG);
  if (STACK_REG_P(*src2)) replace_reg(src2, get_hard_regnum(state, *src2));

  if (src1_note) {
    state->reg_set &= ~hard_reg_bit(REGNO(XEXP(src1_note, 0)));
    replace_reg(&XEXP(src1_note, 0), FIRST_STACK_REG);
    state->top--;
  }
  if (!src2_note) return;
  if (REGNO(*src1) == REGNO(*src2)) return;
  int dying = REGNO(XEXP(src2_note, 0));
  if (src1_note && state->top >= 0 && state->reg[state->top] == dying) {
    // Both operands die and the second lies just below the first: the
    // compare pops both.
    state->reg_set &= ~hard_reg_bit(dying);
    replace_reg(&XEXP(src2_note, 0), FIRST_STACK_REG + 1);
    state->top--;
    return;
  }
  link_cc0_insns(insn);
  remove_regno_note(insn, REG_DEAD, dying);
  emit_pop_insn(insn, state, XEXP(src2_note, 0), emit_insn_after);
}

// An operation with one stack operand, which must be at the top.
void one_operand_rule(rtx insn, reg_stack_state *state, rtx *dest, rtx *src1) {
  emit_swap_insn(insn, state, *src1);
  rtx note = dead_note(insn, *src1);
  if (STACK_REG_P(*dest)) replace_reg(dest, FIRST_STACK_REG);
  if (note) {
    replace_reg(&XEXP(note, 0), FIRST_STACK_REG);
    state->top--;
    state->reg_set &= ~hard_reg_bit(REGNO(*src1));
  }
  replace_reg(src1, FIRST_STACK_REG);
}

void two_operand_rule(rtx insn, reg_stack_state *state, rtx *dest, rtx source) {
  rtx *src1 = get_true_reg(&XEXP(source, 0));
  rtx *src2 = get_true_reg(&XEXP(source, 1));
  rtx src1_note = STACK_REG_P(*src1) ? dead_note(insn, *src1) : nullptr;
  rtx src2_note = STACK_REG_P(*src2) ? dead_note(insn, *src2) : nullptr;

  if (!STACK_REG_P(*src1) || !STACK_REG_P(*src2)) {
    emit_swap_insn(insn, state, *dest);
  } else {
    int k1 = get_hard_regnum(state, *src1), k2 = get_hard_regnum(state, *src2);
    if (k1 < 0 || k2 < 0) stack_internal_error("operand not in the register stack:", insn);
    if (k1 != FIRST_STACK_REG && k2 != FIRST_STACK_REG) emit_swap_insn(insn, state, *dest);
  }

  if (STACK_REG_P(*src1)) replace_reg(src1, get_hard_regnum(state, *src1));
  if (STACK_REG_P(*src2)) replace_reg(src2, get_hard_regnum(state, *src2));

  rtx note = src1_note ? src1_note : src2_note;
  int dest_regno = REGNO(*dest);
  if (note) {
    int dying = REGNO(XEXP(note, 0));
    int k = get_hard_regnum(state, XEXP(note, 0));
    if (k < 0) stack_internal_error("dying operand not in the register stack:", insn);
    state->reg_set |= hard_reg_bit(dest_regno);
    if (state->reg[state->top] == dying) {
      replace_reg(dest, get_hard_regnum(state, *dest));
    } else {
      // The result is written over the dying operand and the top popped.
      replace_reg(dest, k);
      state->reg[state->top - (k - FIRST_STACK_REG)] = state->reg[state->top];
    }
    state->reg_set &= ~hard_reg_bit(dying);
    replace_reg(&XEXP(note, 0), FIRST_STACK_REG);
    state->top--;
    return;
  }
  state->reg_set |= hard_reg_bit(dest_regno);
  replace_reg(dest, get_hard_regnum(state, *dest));
}

// Rewrites one SET of INSN's pattern (PAT; other codes are left alone) from
// flat stack registers to positions in STATE, by its shape: moves, compares,
// call values (pushed), unary operations with the operand brought to the top
// and binary operations. Updates STATE and emits the swaps and pops needed;
// an internal error for a shape no floating-point insn has.
void subst_stack_regs_pat(rtx insn, reg_stack_state *state, rtx pat) {
  if (GET_CODE(pat) != SET) return;
  rtx *dest = get_true_reg(&SET_DEST(pat));
  rtx *src = get_true_reg(&SET_SRC(pat));

  if (*dest != cc0_rtx &&
      (STACK_REG_P(*src) || (STACK_REG_P(*dest) && (GET_CODE(*src) == REG || GET_CODE(*src) == MEM ||
                                                    GET_CODE(*src) == CONST_DOUBLE)))) {
    move_for_stack_reg(insn, state, pat);
    return;
  }

  rtx source = SET_SRC(pat);
  switch (GET_CODE(source)) {
    case COMPARE:
      compare_for_stack_reg(insn, state, pat);
      return;
    case CALL:
      if (!STACK_REG_P(*dest)) stack_internal_error("call value in a non-stack register:", insn);
      push_reg(state, dest, insn);
      return;
    case REG:
      if (*dest != cc0_rtx) stack_internal_error("stack-register insn of an unknown shape:", insn);
      one_operand_rule(insn, state, dest, src);
      return;
    case UNSPEC:
      if (XINT(source, 1) != 1 && XINT(source, 1) != 2)
        stack_internal_error("stack-register insn of an unknown shape:", insn);
      one_operand_rule(insn, state, dest, get_true_reg(&XVECEXP(source, 0, 0)));
      return;
    case NEG:
    case FLOAT_TRUNCATE:
    case ABS:
    case SQRT:
      one_operand_rule(insn, state, dest, get_true_reg(&XEXP(source, 0)));
      return;
    case PLUS:
    case MINUS:
    case MULT:
    case DIV:
      two_operand_rule(insn, state, dest, source);
      return;
    default:
      stack_internal_error("stack-register insn of an unknown shape:", insn);
  }
}

// A note of the insn that names a stack register, with where that
// register stands in the note.
struct stack_note {
  reg_note kind;
  rtx reg;
  rtx *loc;
};

// Rewrites an asm INSN with N_INPUTS inputs and N_OUTPUTS outputs (OPERANDS,
// their locations OPERAND_LOCS and CONSTRAINTS) for the register stack: the
// inputs constrained to one stack position are moved there first, inputs,
// clobbers and dying notes renamed to positions, inputs matched to an output
// or clobbered popped, outputs pushed, and unused outputs and inputs dying
// but not popped popped after the insn. Updates STATE. An input asked for
// below the values on the stack is reported as an error for the asm; no
// matching alternative or an input not on the stack is an internal error.
void subst_asm_stack_regs(rtx insn, reg_stack_state *state, rtx *operands, rtx **operand_locs,
                          const char **constraints, int n_inputs, int n_outputs) {
  int n_operands = n_inputs + n_outputs;
  int matches[MAX_RECOG_OPERANDS];
  reg_class classes[MAX_RECOG_OPERANDS];
  if (constrain_asm_operands(n_operands, operands, constraints, matches, classes) < 0)
    stack_internal_error("asm operands without a matching alternative:", insn);

  for (int i = 0; i < n_operands; i++)
    if (GET_CODE(operands[i]) == SUBREG && GET_CODE(SUBREG_REG(operands[i])) == REG) {
      operand_locs[i] = &SUBREG_REG(operands[i]);
      operands[i] = SUBREG_REG(operands[i]);
    }

  std::vector<stack_note> notes;
  for (rtx note = REG_NOTES(insn); note; note = XEXP(note, 1)) {
    if (REG_NOTE_KIND(note) != REG_DEAD && REG_NOTE_KIND(note) != REG_UNUSED) continue;
    rtx *loc = &XEXP(note, 0);
    if (GET_CODE(*loc) == SUBREG) loc = &SUBREG_REG(*loc);
    if (STACK_REG_P(*loc)) notes.push_back({REG_NOTE_KIND(note), *loc, loc});
  }
  std::vector<rtx *> clobbers;
  rtx body = PATTERN(insn);
  if (GET_CODE(body) == PARALLEL)
    for (int i = 0; i < XVECLEN(body, 0); i++) {
      rtx elt = XVECEXP(body, 0, i);
      if (GET_CODE(elt) != CLOBBER) continue;
      rtx *loc = &XEXP(elt, 0);
      if (GET_CODE(*loc) == SUBREG) loc = &SUBREG_REG(*loc);
      if (STACK_REG_P(*loc)) clobbers.push_back(loc);
    }

  // Inputs constrained to one register (t or u) go to that position.
  reg_stack_state temp = *state;
  for (int i = n_outputs; i < n_operands; i++) {
    if (!STACK_REG_P(operands[i]) || !reg_class_subset_p(classes[i], FLOAT_REGS) || classes[i] == FLOAT_REGS)
      continue;
    int k = get_hard_regnum(&temp, operands[i]);
    if (k < 0) stack_internal_error("asm input not in the register stack:", insn);
    int want = REGNO(operands[i]);
    if (k != want) {
      int a = temp.top - (k - FIRST_STACK_REG), b = temp.top - (want - FIRST_STACK_REG);
      // An input asked for at a place below what the stack holds there
      // (u with a single value on the stack) cannot be put in place.
      if (b < 0) {
        error_for_asm(insn, "asm input constrained below the values of the register stack");
        continue;
      }
      unsigned char t = temp.reg[a];
      temp.reg[a] = temp.reg[b];
      temp.reg[b] = t;
    }
  }
  change_stack(insn, state, &temp, emit_insn_before);

  // Popped inputs are found by comparing positions, so the clobbers are
  // rewritten first.
  std::vector<bool> popped(n_operands, false);
  for (rtx *loc : clobbers) {
    int k = get_hard_regnum(state, *loc);
    if (k >= 0) *loc = fp_mode_reg(k, DFmode);
  }
  for (int i = n_outputs; i < n_operands; i++) {
    if (!STACK_REG_P(operands[i])) continue;
    int k = get_hard_regnum(state, operands[i]);
    if (k < 0) stack_internal_error("asm input not in the register stack:", insn);
    replace_reg(operand_locs[i], k);
    operands[i] = *operand_locs[i];
    bool pops = matches[i] >= 0 && matches[i] < n_outputs;
    for (rtx *loc : clobbers)
      if (operands_match_p(*loc, operands[i])) pops = true;
    popped[i] = pops;
  }
  for (stack_note &n : notes)
    if (n.kind == REG_DEAD) {
      int k = get_hard_regnum(state, n.reg);
      if (k < 0) stack_internal_error("dying asm operand not in the register stack:", insn);
      replace_reg(n.loc, k);
    }

  for (int i = n_outputs; i < n_operands; i++)
    if (popped[i]) {
      state->reg_set &= ~hard_reg_bit(state->reg[state->top]);
      state->top--;
    }

  for (int r = LAST_STACK_REG; r >= FIRST_STACK_REG; r--)
    for (int i = 0; i < n_outputs; i++)
      if (STACK_REG_P(operands[i]) && REGNO(operands[i]) == r) {
        if (state->top >= REG_STACK_SIZE - 1) stack_internal_error("push onto a full register stack:", insn);
        state->top++;
        state->reg[state->top] = static_cast<unsigned char>(r);
        state->reg_set |= hard_reg_bit(r);
        break;
      }

  rtx after = insn;
  for (stack_note &n : notes)
    if (n.kind == REG_UNUSED) after = emit_pop_insn(after, state, n.reg, emit_insn_after);
  for (stack_note &n : notes)
    if (n.kind == REG_DEAD && (state->reg_set & hard_reg_bit(REGNO(n.reg))))
      after = emit_pop_insn(after, state, n.reg, emit_insn_after);
}

// Gives every label a jump refers to the stack order at the jump,
// through a block of its own when the label's order is already another.
void goto_block_pat(rtx insn, reg_stack_state *state, rtx x) {
  rtx_code code = GET_CODE(x);
  if (code == RETURN) {
    straighten_stack(PREV_INSN(insn), state);
    return;
  }
  if (code == LABEL_REF) {
    rtx label = XEXP(x, 0);
    if (GET_CODE(label) != CODE_LABEL) stack_internal_error("label reference to a non-label:", insn);
    if (INSN_UID(label) <= 0) return;
    if (INSN_UID(label) > max_uid) stack_internal_error("jump to a label the pass did not number:", insn);
    int target_block = block_number[INSN_UID(label)];
    if (target_block < 0) {
      // A label outside the chain: a jump left by a statement that a
      // syntax error cut short (the function is not written). Without an
      // error it is the pass's own fault.
      if (errorcount) return;
      stack_internal_error("jump to a label outside the function's blocks:", insn);
    }
    reg_stack_state *target = &block_stack_in[target_block];

    if (target->top == -2 && (state->reg_set & ~target->reg_set) == 0) {
      change_stack(label, state, target, emit_insn_after);
      return;
    }
    if (target->top == state->top) {
      bool same = true;
      for (int i = 0; i <= state->top; i++)
        if (target->reg[i] != state->reg[i]) same = false;
      if (same) return;
    }

    // The edge gets a block of its own between a new label and a new jump
    // to the old label.
    rtx jump = emit_jump_insn_before(gen_jump(label), label);
    record_label_references(jump, PATTERN(jump));
    JUMP_LABEL(jump) = label;
    rtx barrier = emit_barrier_after(jump);
    rtx new_label = gen_label_rtx();
    emit_label_after(new_label, barrier);
    LABEL_REFS(new_label) = new_label;

    rtx *ref = &LABEL_REFS(label);
    while (*ref != x) {
      if (*ref == label) stack_internal_error("label reference not on its label's chain:", insn);
      ref = &LABEL_NEXTREF(*ref);
    }
    *ref = LABEL_NEXTREF(x);
    XEXP(x, 0) = new_label;
    record_label_references(insn, PATTERN(insn));
    if (JUMP_LABEL(insn) == label) JUMP_LABEL(insn) = new_label;

    reg_stack_state copy = *state;
    change_stack(new_label, &copy, target, emit_insn_after);
    return;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i)) goto_block_pat(insn, state, XEXP(x, i));
    if (fmt[i] == 'E' && XVEC(x, i))
      for (int j = 0; j < XVECLEN(x, i); j++) goto_block_pat(insn, state, XVECEXP(x, i, j));
  }
}

}  // namespace

int get_hard_regnum(const reg_stack_state *state, rtx reg) {
  if (!STACK_REG_P(reg)) stack_internal_error("not a stack register:", reg);
  for (int i = state->top; i >= 0; i--)
    if (state->reg[i] == REGNO(reg)) return FIRST_STACK_REG + state->top - i;
  return -1;
}

rtx emit_pop_insn(rtx insn, reg_stack_state *state, rtx reg, emit_fn when) {
  int k = get_hard_regnum(state, reg);
  if (k < FIRST_STACK_REG) stack_internal_error("pop of a register not in the stack:", insn);
  rtx top = fp_mode_reg(FIRST_STACK_REG, DFmode);
  rtx pop = when(gen_rtx(SET, VOIDmode, fp_mode_reg(k, DFmode), top), insn);
  PUT_MODE(pop, QImode);
  REG_NOTES(pop) = gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), top, REG_NOTES(pop));
  state->reg[state->top - (k - FIRST_STACK_REG)] = state->reg[state->top];
  state->top--;
  state->reg_set &= ~hard_reg_bit(REGNO(reg));
  return pop;
}

void emit_swap_insn(rtx insn, reg_stack_state *state, rtx reg) {
  int k = get_hard_regnum(state, reg);
  if (k < FIRST_STACK_REG) stack_internal_error("exchange of a register not in the stack:", insn);
  if (k == FIRST_STACK_REG) return;
  int other = state->top - (k - FIRST_STACK_REG);
  unsigned char t = state->reg[other];
  state->reg[other] = state->reg[state->top];
  state->reg[state->top] = t;

  // The exchange goes right after the last earlier insn that touches the
  // stack (or a jump, call, label or barrier), not necessarily before insn.
  rtx i1 = PREV_INSN(insn);
  while (i1 && (GET_CODE(i1) == NOTE || (GET_CODE(i1) == INSN && GET_MODE(i1) != QImode))) i1 = PREV_INSN(i1);

  if (i1) {
    if (rtx i1set = single_set(i1)) {
      rtx *src = get_true_reg(&SET_SRC(i1set));
      rtx *dest = get_true_reg(&SET_DEST(i1set));
      bool top_lives = !find_regno_note(i1, REG_DEAD, FIRST_STACK_REG);
      // A load of st(k-1), or a non-popping store into st(k), leaves the
      // two registers equal: only the names change places.
      if (top_lives && GET_CODE(*dest) == REG && GET_CODE(*src) == REG &&
          ((REGNO(*dest) == FIRST_STACK_REG && REGNO(*src) == k - 1) ||
           (REGNO(*dest) == k && REGNO(*src) == FIRST_STACK_REG)))
        return;
    }
  }

  rtx place = i1;
  if (place && INSN_P(place) && sets_cc0_p(PATTERN(place))) {
    place = next_nonnote_insn(place);
    if (place == insn) stack_internal_error("exchange needed between a compare and its user:", insn);
  }
  rtx swap = place ? emit_insn_after(swap_pattern(k), place) : emit_insn_before(swap_pattern(k), insn);
  PUT_MODE(swap, QImode);
}

void change_stack(rtx insn, reg_stack_state *old, reg_stack_state *new_, emit_fn when) {
  if (when == emit_insn_after) {
    if (!NEXT_INSN(insn)) emit_note_after(NOTE_INSN_DELETED, insn);
    insn = NEXT_INSN(insn);
  }

  for (int i = old->top; i >= 0; i--)
    if (!(new_->reg_set & hard_reg_bit(old->reg[i])))
      emit_pop_insn(insn, old, fp_mode_reg(old->reg[i], DFmode), emit_insn_before);

  if (new_->top == -2) {
    new_->top = old->top;
    for (int i = 0; i < REG_STACK_SIZE; i++) new_->reg[i] = old->reg[i];
    return;
  }

  if (old->reg_set != new_->reg_set || old->top != new_->top)
    stack_internal_error("stack orders of different registers at a block edge:", insn);

  int top = old->top;
  for (;;) {
    while (top >= 0 && old->reg[top] != new_->reg[top]) {
      int i = top;
      while (i >= 0 && new_->reg[i] != old->reg[top]) i--;
      if (i < 0) stack_internal_error("register missing from the target stack order:", insn);
      emit_swap_insn(insn, old, fp_mode_reg(old->reg[i], DFmode));
    }
    int i = top;
    while (i >= 0 && old->reg[i] == new_->reg[i]) i--;
    if (i < 0) break;
    emit_swap_insn(insn, old, fp_mode_reg(old->reg[i], DFmode));
  }
  for (int i = 0; i <= top; i++)
    if (old->reg[i] != new_->reg[i]) stack_internal_error("stack order not reached at a block edge:", insn);
}

void straighten_stack(rtx insn, reg_stack_state *state) {
  reg_stack_state target{};
  target.top = state->top;
  target.reg_set = state->reg_set;
  for (int i = 0; i <= state->top; i++)
    target.reg[i] = static_cast<unsigned char>(FIRST_STACK_REG + state->top - i);
  change_stack(insn, state, &target, emit_insn_after);
}

// Converts one insn to the register stack, updating STATE: before a call the
// stack is put in register order and emptied (the call consumes it); an insn
// marked QImode is rewritten as an asm or per SET of its pattern; stack
// registers in REG_UNUSED notes are popped right after the insn (the notes
// removed).
void subst_stack_regs(rtx insn, reg_stack_state *state) {
  if (GET_CODE(insn) == CALL_INSN && state->top >= 0) {
    straighten_stack(PREV_INSN(insn), state);
    // The registers live at a call are consumed by it.
    state->top = -1;
    state->reg_set = 0;
  }

  if (GET_MODE(insn) == QImode) {
    rtx body = PATTERN(insn);
    int n_operands = asm_noperands(body);
    if (n_operands >= 0) {
      rtx operands[MAX_RECOG_OPERANDS];
      rtx *operand_locs[MAX_RECOG_OPERANDS];
      const char *constraints[MAX_RECOG_OPERANDS];
      if (n_operands > MAX_RECOG_OPERANDS) stack_internal_error("too many asm operands:", insn);
      decode_asm_operands(body, operands, operand_locs, constraints, nullptr);
      int n_inputs, n_outputs;
      get_asm_operand_lengths(body, n_operands, &n_inputs, &n_outputs);
      subst_asm_stack_regs(insn, state, operands, operand_locs, constraints, n_inputs, n_outputs);
      return;
    }
    if (GET_CODE(body) == PARALLEL) {
      for (int i = 0; i < XVECLEN(body, 0); i++)
        if (stack_regs_mentioned_p(XVECEXP(body, 0, i))) subst_stack_regs_pat(insn, state, XVECEXP(body, 0, i));
    } else {
      subst_stack_regs_pat(insn, state, body);
    }
  }

  if (GET_CODE(insn) == NOTE) return;

  rtx after = insn;
  rtx *link = &REG_NOTES(insn);
  while (*link) {
    rtx note = *link;
    if (REG_NOTE_KIND(note) == REG_UNUSED && STACK_REG_P(XEXP(note, 0))) {
      *link = XEXP(note, 1);
      after = emit_pop_insn(after, state, XEXP(note, 0), emit_insn_after);
    } else {
      link = &XEXP(note, 1);
    }
  }
}

// Converts every block's insns to the register stack in order, starting each
// from its block_stack_in order (filled in lowest register on top when no
// edge set it yet), and checks the exit set against block_out_reg_set. At
// jumps and fall-throughs the order is changed to the target's entry order,
// an edge of its own being made when the target's order differs. At the
// function's end everything but the returned value is popped and the stack
// put in register order. Mismatches are internal errors.
void convert_regs() {
  reg_stack_state state{};
  for (int b = 0; b < blocks; b++) {
    reg_stack_state *in = &block_stack_in[b];
    if (in->top == -2) {
      // Nothing reached the block yet: the lowest live register goes on top.
      in->top = -1;
      for (int r = LAST_STACK_REG; r >= FIRST_STACK_REG; r--)
        if (in->reg_set & hard_reg_bit(r)) in->reg[++in->top] = static_cast<unsigned char>(r);
    }
    state = *in;

    rtx insn = block_begin[b];
    for (;;) {
      rtx next = NEXT_INSN(insn);
      bool last = insn == block_end[b];
      if (GET_MODE(insn) == QImode || GET_CODE(insn) == CALL_INSN) subst_stack_regs(insn, &state);
      if (last) {
        // The pops of values the last insn leaves unused follow it; the
        // changes at the end of the block must come after them.
        while (NEXT_INSN(block_end[b]) != next) block_end[b] = NEXT_INSN(block_end[b]);
        break;
      }
      if (!next) break;
      insn = next;
    }

    if (state.reg_set != block_out_reg_set[b])
      stack_internal_error("live stack registers at the end of a block differ from its exit set:", block_end[b]);
    if (GET_CODE(block_end[b]) == JUMP_INSN) goto_block_pat(block_end[b], &state, PATTERN(block_end[b]));
    if (b + 1 < blocks && block_drops_in[b + 1])
      change_stack(block_end[b], &state, &block_stack_in[b + 1], emit_insn_after);
  }

  // At the end of the function only the returned value stays.
  rtx retvalue = stack_result(current_function_decl);
  int value_low = retvalue ? REGNO(retvalue) : -1;
  int value_high = retvalue ? value_low + hard_regno_nregs(value_low, GET_MODE(retvalue)) - 1 : -1;
  rtx insn = block_end[blocks - 1];
  for (int i = state.top; i >= 0; i--)
    if (state.reg[i] < value_low || state.reg[i] > value_high)
      insn = emit_pop_insn(insn, &state, fp_mode_reg(state.reg[i], DFmode), emit_insn_after);
  straighten_stack(insn, &state);
}

}  // namespace compiler
