// Register elimination: the argument pointer and the frame pointer are
// replaced by the stack or frame pointer plus the offset known at each point
// of the function; the offsets are followed along the insn chain and across
// labels, and an elimination that cannot be kept is given up.
#include <vector>

#include "compiler/core/flow.h"
#include "compiler/core/obstacks.h"
#include "compiler/expand/function.h"
#include "compiler/core/lowering.h"
#include "compiler/core/jump_utils.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

elim_table reg_eliminate[NUM_ELIMINABLE_REGS] = {
    {ARG_POINTER_REGNUM, STACK_POINTER_REGNUM, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
    {ARG_POINTER_REGNUM, FRAME_POINTER_REGNUM, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
    {FRAME_POINTER_REGNUM, STACK_POINTER_REGNUM, 0, 0, 0, 0, 0, 0, nullptr, nullptr},
};
int num_eliminable;
int num_not_at_initial_offset;
char *offsets_known_at;
int (*offsets_at)[NUM_ELIMINABLE_REGS];
int num_labels;

namespace {

rtvec old_asm_operands_vec;
rtvec new_asm_operands_vec;

bool note_list_p(rtx insn) { return insn && (GET_CODE(insn) == EXPR_LIST || GET_CODE(insn) == INSN_LIST); }

// The first possible entry whose source is the rtx x.
elim_table *entry_for(rtx x) {
  for (elim_table &ep : reg_eliminate)
    if (ep.can_eliminate && ep.from_rtx == x) return &ep;
  return nullptr;
}

void mark_outside_use(elim_table *ep, machine_mode mem_mode, rtx insn) {
  if (mem_mode == VOIDmode && !note_list_p(insn)) ep->ref_outside_mem = 1;
}

int label_index(rtx label) { return CODE_LABEL_NUMBER(label) - get_first_label_num(); }

// Every entry whose offset differs from its starting one is lost (a jump
// whose target is not known).
void computed_jump_rule() {
  for (elim_table &ep : reg_eliminate)
    if (ep.offset != ep.initial_offset) ep.can_eliminate = 0;
}

void set_label_offsets_of_arm(rtx arm, rtx insn, bool *stop) {
  switch (GET_CODE(arm)) {
    case LABEL_REF:
      set_label_offsets(XEXP(arm, 0), insn, 0);
      break;
    case PC:
    case RETURN:
      break;
    default:
      computed_jump_rule();
      *stop = true;
  }
}

}  // namespace

int initial_elimination_offset(int from, int to) {
  if (from == ARG_POINTER_REGNUM && to == FRAME_POINTER_REGNUM) return 8;
  int nregs = 0;
  for (int r = 0; r < FIRST_PSEUDO_REGISTER; r++)
    if ((regs_ever_live[r] && !call_used_regs[r]) ||
        (r == PIC_OFFSET_TABLE_REGNUM && current_function_uses_pic_offset_table))
      nregs++;
  int offset = nregs * UNITS_PER_WORD + get_frame_size();
  if (from == ARG_POINTER_REGNUM && to == STACK_POINTER_REGNUM) offset += UNITS_PER_WORD;
  return offset;
}

void reset_elimination_offsets() {
  for (elim_table &ep : reg_eliminate) {
    ep.initial_offset = initial_elimination_offset(ep.from, ep.to);
    ep.previous_offset = ep.offset = ep.initial_offset;
  }
  num_not_at_initial_offset = 0;
}

void init_elim_table() {
  num_eliminable = 0;
  for (elim_table &ep : reg_eliminate) {
    ep.can_eliminate = ep.can_eliminate_previous =
        !(ep.to == STACK_POINTER_REGNUM && frame_pointer_needed);
    ep.ref_outside_mem = 0;
  }
  // Made before reload_in_progress is set, so these are the unique rtxs of
  // the frame, stack and argument pointers.
  for (elim_table &ep : reg_eliminate) {
    num_eliminable += ep.can_eliminate;
    ep.from_rtx = gen_rtx(REG, SImode, ep.from);
    ep.to_rtx = gen_rtx(REG, SImode, ep.to);
  }
}

void mark_not_eliminable(rtx dest, rtx x) {
  if (GET_CODE(dest) == SUBREG) dest = SUBREG_REG(dest);
  if (dest == hard_frame_pointer_rtx) return;
  for (elim_table &ep : reg_eliminate)
    if (ep.can_eliminate && dest == ep.to_rtx &&
        !(GET_CODE(x) == SET && GET_CODE(SET_SRC(x)) == PLUS && XEXP(SET_SRC(x), 0) == dest &&
          GET_CODE(XEXP(SET_SRC(x), 1)) == CONST_INT)) {
      ep.can_eliminate_previous = ep.can_eliminate = 0;
      num_eliminable--;
    }
}

namespace {

// A copy of x with the same operands, made at the first operand that
// elimination changes.
rtx copy_for_change(rtx x) {
  rtx n = rtx_alloc(GET_CODE(x));
  n->mode = x->mode;
  n->flags = x->flags;
  for (int k = 0; k < GET_RTX_LENGTH(GET_CODE(x)); k++) n->fld[k] = x->fld[k];
  return n;
}

// Any other code: copy x once at its first changed operand.
rtx eliminate_in_operands(rtx x, machine_mode mem_mode, rtx insn) {
  rtx new_;
  bool copied = false;
  rtx_code code = GET_CODE(x);
  const char *fmt = GET_RTX_FORMAT(code);
  int len = GET_RTX_LENGTH(code);
  for (int i = 0; i < len; i++) {
    if (fmt[i] == 'e') {
      new_ = eliminate_regs(XEXP(x, i), mem_mode, insn);
      if (new_ != XEXP(x, i)) {
        if (!copied) {
          x = copy_for_change(x);
          copied = true;
        }
        XEXP(x, i) = new_;
      }
    } else if (fmt[i] == 'E') {
      bool copied_vec = false;
      for (int j = 0; j < XVECLEN(x, i); j++) {
        new_ = eliminate_regs(XVECEXP(x, i, j), mem_mode, insn);
        if (new_ != XVECEXP(x, i, j)) {
          if (!copied_vec) {
            rtvec v = gen_rtvec_v(XVECLEN(x, i), &XVECEXP(x, i, 0));
            if (!copied) {
              x = copy_for_change(x);
              copied = true;
            }
            XVEC(x, i) = v;
            copied_vec = true;
          }
          XVECEXP(x, i, j) = new_;
        }
      }
    }
  }
  return x;
}

// Eliminates in both operands of X (the second may be missing), copying X
// only when one of them changed.
rtx eliminate_in_two_operands(rtx x, machine_mode mem_mode, rtx insn) {
  rtx new0 = eliminate_regs(XEXP(x, 0), mem_mode, insn);
  rtx new1 = XEXP(x, 1) ? eliminate_regs(XEXP(x, 1), mem_mode, insn) : nullptr;
  if (new0 != XEXP(x, 0) || new1 != XEXP(x, 1)) return gen_rtx(GET_CODE(x), GET_MODE(x), new0, new1);
  return x;
}

}  // namespace

// Returns X with every eliminable register (the first usable reg_eliminate
// entry for it) replaced by its target plus the entry's previous_offset, and
// spilled pseudos with a reg_equiv_memory_loc replaced by that memory with
// its address eliminated. X itself is never changed; changed parts are
// copied, unchanged ones shared. MEM_MODE is the mode of the memory
// reference X is the address of (VOIDmode outside an address, where a use
// sets ref_outside_mem). Along the way it follows the offsets: auto-increment
// and sets of a target register move an entry's offset, other sets and
// clobbers lose it (can_eliminate = 0). INSN, when a real insn, receives the
// USEs and CLOBBERs needed for spilled pseudos turned into memory.
rtx eliminate_regs(rtx x, machine_mode mem_mode, rtx insn) {
  if (!x) return x;
  rtx_code code = GET_CODE(x);
  rtx new_;

  if (two_operand_walk_code(code)) return eliminate_in_two_operands(x, mem_mode, insn);
  switch (code) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case SYMBOL_REF:
    case CODE_LABEL:
    case PC:
    case CC0:
    case ASM_INPUT:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
    case RETURN:
      return x;

    case REG: {
      int regno = REGNO(x);
      if (regno < FIRST_PSEUDO_REGISTER) {
        if (elim_table *ep = entry_for(x)) {
          mark_outside_use(ep, mem_mode, insn);
          return plus_constant_wide(ep->to_rtx, ep->previous_offset);
        }
      } else if (reg_equiv_memory_loc && reg_equiv_memory_loc[regno] &&
                 ((reg_equiv_address && reg_equiv_address[regno]) || num_not_at_initial_offset)) {
        new_ = eliminate_regs(reg_equiv_memory_loc[regno], mem_mode, insn);
        if (new_ != reg_equiv_memory_loc[regno]) {
          cannot_omit_stores[regno] = 1;
          return copy_rtx(new_);
        }
      }
      return x;
    }

    case PLUS:
      if (GET_CODE(XEXP(x, 0)) == REG && REGNO(XEXP(x, 0)) < FIRST_PSEUDO_REGISTER && CONSTANT_P(XEXP(x, 1))) {
        if (elim_table *ep = entry_for(XEXP(x, 0))) {
          mark_outside_use(ep, mem_mode, insn);
          if (mem_mode != VOIDmode && GET_CODE(XEXP(x, 1)) == CONST_INT && wrap_add(INTVAL(XEXP(x, 1)), ep->previous_offset) == 0)
            return ep->to_rtx;
          return gen_rtx(PLUS, SImode, ep->to_rtx, plus_constant_wide(XEXP(x, 1), ep->previous_offset));
        }
        return x;
      }
      {
        rtx new0 = eliminate_regs(XEXP(x, 0), mem_mode, insn);
        rtx new1 = eliminate_regs(XEXP(x, 1), mem_mode, insn);
        if (new0 == XEXP(x, 0) && new1 == XEXP(x, 1)) return x;
        if (reg_equiv_constant) {
          if (GET_CODE(new0) == PLUS && GET_CODE(new1) == REG && REGNO(new1) >= FIRST_PSEUDO_REGISTER &&
              reg_renumber[REGNO(new1)] < 0 && reg_equiv_constant[REGNO(new1)])
            new1 = reg_equiv_constant[REGNO(new1)];
          else if (GET_CODE(new1) == PLUS && GET_CODE(new0) == REG && REGNO(new0) >= FIRST_PSEUDO_REGISTER &&
                   reg_renumber[REGNO(new0)] < 0 && reg_equiv_constant[REGNO(new0)])
            new0 = reg_equiv_constant[REGNO(new0)];
        }
        new_ = form_sum(new0, new1);
        if (mem_mode == VOIDmode && GET_CODE(new_) != PLUS) return gen_rtx(PLUS, GET_MODE(x), new_, const0_rtx);
        return new_;
      }

    case MULT:
      if (GET_CODE(XEXP(x, 0)) == REG && REGNO(XEXP(x, 0)) < FIRST_PSEUDO_REGISTER &&
          GET_CODE(XEXP(x, 1)) == CONST_INT)
        if (elim_table *ep = entry_for(XEXP(x, 0))) {
          mark_outside_use(ep, mem_mode, insn);
          unsigned product = static_cast<unsigned>(ep->previous_offset) * static_cast<unsigned>(INTVAL(XEXP(x, 1)));
          return plus_constant_wide(gen_rtx(MULT, SImode, ep->to_rtx, XEXP(x, 1)), static_cast<int>(product));
        }
      return eliminate_in_two_operands(x, mem_mode, insn);

    case EXPR_LIST:
      if (XEXP(x, 0)) {
        new_ = eliminate_regs(XEXP(x, 0), mem_mode, insn);
        if (new_ != XEXP(x, 0)) x = gen_rtx(EXPR_LIST, GET_MODE(x), new_, XEXP(x, 1));
      }
      [[fallthrough]];
    case INSN_LIST:
      if (XEXP(x, 1)) {
        new_ = eliminate_regs(XEXP(x, 1), mem_mode, insn);
        if (new_ != XEXP(x, 1)) return gen_rtx(GET_CODE(x), GET_MODE(x), XEXP(x, 0), new_);
      }
      return x;

    case PRE_INC:
    case POST_INC:
    case PRE_DEC:
    case POST_DEC:
      for (elim_table &ep : reg_eliminate)
        if (ep.to_rtx == XEXP(x, 0)) {
          int size = GET_MODE_SIZE(mem_mode);
          if (ep.to_rtx == stack_pointer_rtx) size = (size + 1) & ~1;
          if (code == PRE_DEC || code == POST_DEC)
            ep.offset += size;
          else
            ep.offset -= size;
        }
      [[fallthrough]];
    case USE:
    case STRICT_LOW_PART:
    case NEG:
    case NOT:
    case SIGN_EXTEND:
    case ZERO_EXTEND:
    case TRUNCATE:
    case FLOAT_EXTEND:
    case FLOAT_TRUNCATE:
    case FLOAT:
    case FIX:
    case UNSIGNED_FIX:
    case UNSIGNED_FLOAT:
    case ABS:
    case SQRT:
    case FFS:
      new_ = eliminate_regs(XEXP(x, 0), mem_mode, insn);
      if (new_ != XEXP(x, 0)) return gen_rtx(code, GET_MODE(x), new_);
      return x;

    case SUBREG: {
      rtx inner = SUBREG_REG(x);
      if (GET_CODE(inner) == REG && GET_MODE_SIZE(GET_MODE(inner)) >= GET_MODE_SIZE(GET_MODE(x)) &&
          reg_equiv_memory_loc && reg_equiv_memory_loc[REGNO(inner)]) {
        new_ = eliminate_regs(reg_equiv_memory_loc[REGNO(inner)], mem_mode, insn);
        if (new_ == reg_equiv_memory_loc[REGNO(inner)]) {
          new_ = inner;
        } else {
          new_ = copy_rtx(new_);
          if (real_insn_p(insn)) emit_insn_before(gen_rtx(USE, VOIDmode, inner), insn);
        }
      } else {
        new_ = eliminate_regs(inner, mem_mode, insn);
      }
      if (new_ != inner) {
        if (GET_CODE(new_) == MEM && GET_MODE_SIZE(GET_MODE(x)) <= GET_MODE_SIZE(GET_MODE(new_))) {
          PUT_MODE(new_, GET_MODE(x));
          XEXP(new_, 0) = plus_constant_wide(XEXP(new_, 0), SUBREG_WORD(x) * UNITS_PER_WORD);
          return new_;
        }
        return gen_rtx(SUBREG, GET_MODE(x), new_, SUBREG_WORD(x));
      }
      return x;
    }

    case CLOBBER:
      for (elim_table &ep : reg_eliminate)
        if (ep.to_rtx == XEXP(x, 0)) ep.can_eliminate = 0;
      new_ = eliminate_regs(XEXP(x, 0), mem_mode, insn);
      if (new_ != XEXP(x, 0)) return gen_rtx(code, GET_MODE(x), new_);
      return x;

    case ASM_OPERANDS: {
      rtvec inputs = XVEC(x, 3);
      if (inputs != old_asm_operands_vec) {
        old_asm_operands_vec = inputs;
        int n = GET_NUM_ELEM(inputs);
        std::vector<rtx> temp(static_cast<size_t>(n));
        bool changed = false;
        for (int i = 0; i < n; i++) {
          temp[static_cast<size_t>(i)] = eliminate_regs(RTVEC_ELT(inputs, i), mem_mode, insn);
          if (temp[static_cast<size_t>(i)] != RTVEC_ELT(inputs, i)) changed = true;
        }
        new_asm_operands_vec = changed ? gen_rtvec_v(n, temp.data()) : old_asm_operands_vec;
      }
      if (new_asm_operands_vec == old_asm_operands_vec) return x;
      rtx n = gen_rtx(ASM_OPERANDS, VOIDmode, XSTR(x, 0), XSTR(x, 1), XINT(x, 2), new_asm_operands_vec, XVEC(x, 4),
                      XSTR(x, 5), XINT(x, 6));
      set_rtx_flag(n, RTX_V_FLAG, MEM_VOLATILE_P(x));
      return n;
    }

    case SET: {
      if (GET_CODE(SET_DEST(x)) == REG) {
        for (elim_table &ep : reg_eliminate)
          if (ep.to_rtx == SET_DEST(x) && SET_DEST(x) != hard_frame_pointer_rtx) {
            rtx src = SET_SRC(x);
            if (GET_CODE(src) == PLUS && XEXP(src, 0) == SET_DEST(x) && GET_CODE(XEXP(src, 1)) == CONST_INT)
              ep.offset = wrap_sub(ep.offset, INTVAL(XEXP(src, 1)));
            else
              ep.can_eliminate = 0;
          }
        for (elim_table &ep : reg_eliminate)
          if (ep.can_eliminate && ep.from_rtx == SET_DEST(x)) ep.can_eliminate = 0;
      }
      rtx new0 = eliminate_regs(SET_DEST(x), VOIDmode, insn);
      rtx new1 = eliminate_regs(SET_SRC(x), VOIDmode, insn);
      if (GET_CODE(SET_DEST(x)) == REG && GET_CODE(new0) == MEM && real_insn_p(insn))
        emit_insn_after(gen_rtx(CLOBBER, VOIDmode, SET_DEST(x)), insn);
      if (new0 != SET_DEST(x) || new1 != SET_SRC(x)) return gen_rtx(SET, VOIDmode, new0, new1);
      return x;
    }

    case MEM:
      new_ = eliminate_regs(XEXP(x, 0), GET_MODE(x), insn);
      if (new_ != XEXP(x, 0)) {
        rtx m = gen_rtx(MEM, GET_MODE(x), new_);
        set_rtx_flag(m, RTX_V_FLAG, MEM_VOLATILE_P(x));
        set_rtx_flag(m, RTX_U_FLAG, RTX_UNCHANGING_P(x));
        set_rtx_flag(m, RTX_S_FLAG, MEM_IN_STRUCT_P(x));
        return m;
      }
      return x;

    default:
      break;
  }

  return eliminate_in_operands(x, mem_mode, insn);
}

// Eliminates registers in INSN's pattern and notes. With REPLACE the insn is
// rewritten for good (a set of an eliminable register is deleted); without,
// only the offsets are tracked and the new rtl goes on reload_obstack,
// INSN's pattern being replaced but expected to be restored by the caller.
// Updates every reg_eliminate entry's previous_offset and ref_outside_mem,
// gives up entries whose offset changed within an insn that also used them
// outside an address, and recounts num_not_at_initial_offset. Returns 1 when
// anything changed (pattern or an offset), 0 when INSN is untouched.
int eliminate_regs_in_insn(rtx insn, int replace) {
  rtx old_body = PATTERN(insn);
  rtx old_set = single_set(insn);
  int val = 0;

  if (!replace) push_obstacks(&reload_obstack, &reload_obstack);

  if (old_set && GET_CODE(SET_DEST(old_set)) == REG && REGNO(SET_DEST(old_set)) < FIRST_PSEUDO_REGISTER) {
    // An insn that sets an eliminable register has no use once the
    // elimination is done.
    for (elim_table &ep : reg_eliminate)
      if (ep.from_rtx == SET_DEST(old_set) && ep.can_eliminate) {
        if (replace) delete_dead_insn(insn);
        val = 1;
        goto done;
      }

    // A copy of an eliminable register plus minus its offset becomes a
    // plain copy of the target register.
    rtx src = SET_SRC(old_set);
    if (GET_CODE(src) == PLUS && GET_CODE(XEXP(src, 0)) == REG && GET_CODE(XEXP(src, 1)) == CONST_INT) {
      for (elim_table &ep : reg_eliminate)
        if (ep.from_rtx == XEXP(src, 0) && ep.can_eliminate) {
          if (wrap_add(ep.offset, INTVAL(XEXP(src, 1))) == 0) {
            PATTERN(insn) = gen_rtx(SET, VOIDmode, SET_DEST(old_set), ep.to_rtx);
            INSN_CODE(insn) = -1;
            val = 1;
            goto done;
          }
          break;
        }
    }
  }

  {
    old_asm_operands_vec = nullptr;
    rtx new_body = eliminate_regs(old_body, VOIDmode, replace ? insn : nullptr);
    if (new_body != old_body) {
      if (!replace && asm_noperands(old_body) < 0) new_body = copy_rtx(new_body);
      bool validate = false;
      if (old_set) {
        rtx s = SET_SRC(old_set);
        rtx d = SET_DEST(old_set);
        if ((GET_CODE(s) == REG && (GET_CODE(new_body) != SET || GET_CODE(SET_SRC(new_body)) != REG)) ||
            (GET_CODE(s) == MEM && s != recog_operand[1]) || (GET_CODE(d) == MEM && d != recog_operand[0]) ||
            GET_CODE(s) == PLUS)
          validate = true;
      }
      if (!validate || !validate_change(insn, &PATTERN(insn), new_body, 0)) PATTERN(insn) = new_body;
      val = 1;
    }

    // An entry whose offset changed inside the insn cannot be used
    // outside an address.
    num_not_at_initial_offset = 0;
    for (elim_table &ep : reg_eliminate) {
      if (ep.previous_offset != ep.offset && ep.ref_outside_mem) ep.can_eliminate = 0;
      ep.ref_outside_mem = 0;
      if (ep.previous_offset != ep.offset) val = 1;
      ep.previous_offset = ep.offset;
      if (ep.can_eliminate && ep.offset != ep.initial_offset) num_not_at_initial_offset++;
    }
  }

done:
  if (val && REG_NOTES(insn)) REG_NOTES(insn) = eliminate_regs(REG_NOTES(insn), VOIDmode, REG_NOTES(insn));
  if (!replace) pop_obstacks();
  return val;
}

int eliminate_regs_in_untouched_insn(rtx insn) {
  // Offsets moved since the last insn make the insn count as changed and
  // its notes eliminated: that is the full routine's work.
  for (const elim_table &ep : reg_eliminate)
    if (ep.previous_offset != ep.offset) return eliminate_regs_in_insn(insn, 0);
  old_asm_operands_vec = nullptr;
  num_not_at_initial_offset = 0;
  for (elim_table &ep : reg_eliminate) {
    ep.ref_outside_mem = 0;
    if (ep.can_eliminate && ep.offset != ep.initial_offset) num_not_at_initial_offset++;
  }
  return 0;
}

// Records or checks the elimination offsets at the labels X reaches: a label
// seen first gets the current offsets (the initial ones when INITIAL_P),
// written to offsets_at/offsets_known_at; a label reached only by jumps takes
// its recorded offsets back into reg_eliminate; any other mismatch gives up
// the entry (can_eliminate = 0). X is a label, a LABEL_REF, a jump's pattern,
// a jump table or an insn (whose REG_LABEL notes count as reaching at the
// initial offsets). A jump to an unknown place gives up every entry not at
// its initial offset.
void set_label_offsets(rtx x, rtx insn, int initial_p) {
  switch (GET_CODE(x)) {
    case LABEL_REF:
      if (LABEL_REF_NONLOCAL_P(x)) return;
      x = XEXP(x, 0);
      [[fallthrough]];
    case CODE_LABEL: {
      int n = label_index(x);
      if (n < 0 || n >= num_labels) return;
      if (!offsets_known_at[n]) {
        for (int i = 0; i < NUM_ELIMINABLE_REGS; i++)
          offsets_at[n][i] = initial_p ? reg_eliminate[i].initial_offset : reg_eliminate[i].offset;
        offsets_known_at[n] = 1;
      } else if (x == insn && prev_nonnote_insn(insn) && GET_CODE(prev_nonnote_insn(insn)) == BARRIER) {
        // Reached only by jumps: take the offsets they recorded.
        num_not_at_initial_offset = 0;
        for (int i = 0; i < NUM_ELIMINABLE_REGS; i++) {
          reg_eliminate[i].offset = reg_eliminate[i].previous_offset = offsets_at[n][i];
          if (reg_eliminate[i].can_eliminate && reg_eliminate[i].offset != reg_eliminate[i].initial_offset)
            num_not_at_initial_offset++;
        }
      } else {
        for (int i = 0; i < NUM_ELIMINABLE_REGS; i++)
          if (offsets_at[n][i] != (initial_p ? reg_eliminate[i].initial_offset : reg_eliminate[i].offset))
            reg_eliminate[i].can_eliminate = 0;
      }
      return;
    }
    case JUMP_INSN:
      set_label_offsets(PATTERN(insn), insn, initial_p);
      [[fallthrough]];
    case INSN:
    case CALL_INSN:
      for (rtx tem = REG_NOTES(x); tem; tem = XEXP(tem, 1))
        if (REG_NOTE_KIND(tem) == REG_LABEL) set_label_offsets(XEXP(tem, 0), insn, 1);
      return;
    case ADDR_VEC:
    case ADDR_DIFF_VEC: {
      int k = GET_CODE(x) == ADDR_DIFF_VEC;
      for (int i = 0; i < XVECLEN(x, k); i++) set_label_offsets(XVECEXP(x, k, i), insn, initial_p);
      return;
    }
    case SET: {
      if (SET_DEST(x) != pc_rtx) return;
      rtx src = SET_SRC(x);
      switch (GET_CODE(src)) {
        case PC:
        case RETURN:
          return;
        case LABEL_REF:
          set_label_offsets(XEXP(src, 0), insn, initial_p);
          return;
        case IF_THEN_ELSE: {
          bool stop = false;
          set_label_offsets_of_arm(XEXP(src, 1), insn, &stop);
          if (!stop) set_label_offsets_of_arm(XEXP(src, 2), insn, &stop);
          return;
        }
        default:
          computed_jump_rule();
          return;
      }
    }
    default:
      return;
  }
}

void set_offsets_for_label(rtx label) {
  int n = label_index(label);
  if (n < 0 || n >= num_labels || !offsets_known_at || !offsets_known_at[n]) return;
  num_not_at_initial_offset = 0;
  for (int i = 0; i < NUM_ELIMINABLE_REGS; i++) {
    elim_table &ep = reg_eliminate[i];
    ep.offset = ep.previous_offset = offsets_at[n][i];
    if (ep.can_eliminate && ep.offset != ep.initial_offset) num_not_at_initial_offset++;
  }
}

int update_eliminables(int global, FILE *dumpfile) {
  int changed = 0;
  if (frame_pointer_needed) reg_eliminate[0].can_eliminate = 0;

  for (elim_table &ep : reg_eliminate)
    if (!ep.can_eliminate && ep.can_eliminate_previous) {
      int new_to = -1;
      for (elim_table &op : reg_eliminate)
        if (op.from == ep.from && op.can_eliminate) {
          new_to = op.to;
          break;
        }
      for (elim_table &op : reg_eliminate)
        if (op.from == new_to && op.to == ep.to) op.can_eliminate = 0;
    }

  frame_pointer_needed = 1;
  for (elim_table &ep : reg_eliminate) {
    if (ep.can_eliminate && ep.from == FRAME_POINTER_REGNUM && ep.to != FRAME_POINTER_REGNUM)
      frame_pointer_needed = 0;
    if (!ep.can_eliminate && ep.can_eliminate_previous) {
      ep.can_eliminate_previous = 0;
      spill_hard_reg(ep.from, global, dumpfile, 1);
      changed = 1;
      num_eliminable--;
    }
  }
  return changed;
}

}  // namespace compiler
