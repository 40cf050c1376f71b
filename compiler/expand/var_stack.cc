// Moving a variable that lives in a pseudo register into a stack slot once
// it turns out that it must live in memory.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "support/obstack/obstack.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"

namespace compiler {

void put_var_into_stack(tree decl) {
  bool is_save_expr = TREE_CODE(decl) == SAVE_EXPR;
  rtx reg = is_save_expr ? SAVE_EXPR_RTL(decl) : DECL_RTL(decl);
  if (reg == nullptr) return;
  auto decl_mode = static_cast<machine_mode>(is_save_expr ? TYPE_MODE(TREE_TYPE(decl)) : DECL_MODE(decl));
  machine_mode promoted_mode = GET_MODE(reg);

  // A variable of a suspended containing function is moved in that
  // function's frame.
  tree context = is_save_expr ? SAVE_EXPR_CONTEXT(decl) : decl_function_context(decl);
  saved_function_context *function = nullptr;
  if (context != current_function_decl && context != nullptr) function = find_function_data(context);

  // A nonlocal variable addressed through a pseudo has that pseudo moved.
  if (!is_save_expr && DECL_NONLOCAL(decl) && GET_CODE(reg) == MEM && GET_CODE(XEXP(reg, 0)) == REG &&
      REGNO(XEXP(reg, 0)) > LAST_VIRTUAL_REGISTER) {
    reg = XEXP(reg, 0);
    decl_mode = promoted_mode = GET_MODE(reg);
  }

  if (GET_CODE(reg) == REG) {
    put_reg_into_stack(function, reg, TREE_TYPE(decl), promoted_mode, decl_mode, TREE_SIDE_EFFECTS(decl));
  } else if (GET_CODE(reg) == CONCAT) {
    // The second part first, so that the first part gets the lower address.
    tree part_type = TREE_TYPE(TREE_TYPE(decl));
    rtx lopart = XEXP(reg, 0);
    rtx hipart = XEXP(reg, 1);
    put_reg_into_stack(function, hipart, part_type, GET_MODE(hipart), GET_MODE(hipart), TREE_SIDE_EFFECTS(decl));
    put_reg_into_stack(function, lopart, part_type, GET_MODE(lopart), GET_MODE(lopart), TREE_SIDE_EFFECTS(decl));
    // The pair becomes one memory reference at the first part's address.
    rtx addr = XEXP(lopart, 0);
    if (GET_CODE(addr) == PLUS) addr = copy_rtx(addr);
    PUT_CODE(reg, MEM);
    XEXP(reg, 0) = addr;
    set_rtx_flag(reg, RTX_V_FLAG, MEM_VOLATILE_P(lopart));
    set_rtx_flag(reg, RTX_S_FLAG, false);
    set_rtx_flag(reg, RTX_U_FLAG, false);
  }
}

void put_reg_into_stack(saved_function_context *function, rtx reg, tree type, machine_mode promoted_mode,
                        machine_mode decl_mode, int volatile_p) {
  rtx new_rtx = nullptr;
  int max_reg = function ? function->state.max_parm_reg : max_parm_reg;
  rtx *homes = function ? function->state.parm_reg_stack_loc : parm_reg_stack_loc;
  if (REGNO(reg) < max_reg && homes != nullptr) new_rtx = homes[REGNO(reg)];
  if (new_rtx == nullptr) {
    int size = GET_MODE_SIZE(decl_mode);
    new_rtx = function ? assign_outer_stack_local(decl_mode, size, 0, function)
                       : assign_stack_local(decl_mode, size, 0);
  }

  // The register rtx itself becomes the memory reference, so that every
  // insn sharing it now refers to the slot.
  PUT_CODE(reg, MEM);
  PUT_MODE(reg, decl_mode);
  XEXP(reg, 0) = XEXP(new_rtx, 0);
  set_rtx_flag(reg, RTX_V_FLAG, volatile_p != 0);
  set_rtx_flag(reg, RTX_S_FLAG, type != nullptr && AGGREGATE_TYPE_P(type));
  set_rtx_flag(reg, RTX_U_FLAG, false);
  set_rtx_flag(reg, RTX_I_FLAG, false);

  int unsignedp = type != nullptr && TREE_UNSIGNED(type);
  if (function != nullptr) {
    auto *entry = static_cast<var_refs_queue *>(
        obstack_alloc(function->tree_state.saveable_obstack, sizeof(var_refs_queue)));
    entry->modified = reg;
    entry->promoted_mode = promoted_mode;
    entry->unsignedp = unsignedp;
    entry->next = function->fixup_var_refs_queue;
    function->fixup_var_refs_queue = entry;
  } else {
    fixup_var_refs(reg, promoted_mode, unsignedp);
  }
}

namespace {

// The replacement of one rtx inside one insn; identical references share
// one entry so that operands that must match stay identical.
struct fixup_replacement {
  rtx old;
  rtx new_;
  fixup_replacement *next;
};

fixup_replacement *find_fixup_replacement(fixup_replacement **replacements, rtx x) {
  fixup_replacement *p;
  for (p = *replacements; p != nullptr && p->old != x; p = p->next) {
  }
  if (p == nullptr) {
    p = reinterpret_cast<fixup_replacement *>(oballoc(sizeof(fixup_replacement)));
    p->old = x;
    p->new_ = nullptr;
    p->next = *replacements;
    *replacements = p;
  }
  return p;
}

bool virtual_or_arg_pointer_p(rtx x) {
  return (GET_CODE(x) == REG && REGNO(x) >= FIRST_PSEUDO_REGISTER && REGNO(x) <= LAST_VIRTUAL_REGISTER) ||
         x == current_function_internal_arg_pointer;
}

rtx fixup_memory_subreg(rtx x, rtx insn, int uncritical) {
  int offset = SUBREG_WORD(x) * 4;
  rtx mem = SUBREG_REG(x);
  machine_mode mode = GET_MODE(x);
  if (GET_MODE_SIZE(mode) > GET_MODE_SIZE(GET_MODE(mem)) && !uncritical)
    fatal_insn("a paradoxical sub-register of memory:", insn);
  rtx addr = plus_constant(XEXP(mem, 0), offset);
  if (!flag_force_addr && memory_address_p(mode, addr)) return change_address(mem, mode, addr);
  start_sequence();
  rtx result = change_address(mem, mode, addr);
  emit_insn_before(gen_sequence(), insn);
  end_sequence();
  return result;
}

rtx walk_fixup_memory_subreg(rtx x, rtx insn, int uncritical) {
  if (x == nullptr) return nullptr;
  rtx_code code = GET_CODE(x);
  if (code == SUBREG && GET_CODE(SUBREG_REG(x)) == MEM) return fixup_memory_subreg(x, insn, uncritical);
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      XEXP(x, i) = walk_fixup_memory_subreg(XEXP(x, i), insn, uncritical);
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < XVECLEN(x, i); j++) XVECEXP(x, i, j) = walk_fixup_memory_subreg(XVECEXP(x, i, j), insn, uncritical);
    }
  }
  return x;
}

rtx fixup_stack_1(rtx x, rtx insn) {
  rtx_code code = GET_CODE(x);
  if (code == MEM) {
    rtx ad = XEXP(x, 0);
    if (virtual_or_arg_pointer_p(ad) ||
        (GET_CODE(ad) == PLUS && virtual_or_arg_pointer_p(XEXP(ad, 0)) && GET_CODE(XEXP(ad, 1)) == CONST_INT)) {
      if (memory_address_p(GET_MODE(x), ad)) return x;
      start_sequence();
      rtx temp = change_address(x, VOIDmode, copy_to_reg(ad));
      rtx seq = gen_sequence();
      end_sequence();
      emit_insn_before(seq, insn);
      return temp;
    }
    return x;
  }
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e' && XEXP(x, i) != nullptr) {
      XEXP(x, i) = fixup_stack_1(XEXP(x, i), insn);
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < XVECLEN(x, i); j++) XVECEXP(x, i, j) = fixup_stack_1(XVECEXP(x, i, j), insn);
    }
  }
  return x;
}

// Makes the replacement OLD valid in INSN: a sub-register of memory becomes
// a memory reference, anything else has its stack address fixed.
rtx valid_replacement(rtx old, rtx insn) {
  if (GET_CODE(old) == SUBREG) return fixup_memory_subreg(old, insn, 0);
  return fixup_stack_1(old, insn);
}


bool extraction_p(rtx x) { return GET_CODE(x) == SIGN_EXTRACT || GET_CODE(x) == ZERO_EXTRACT; }

// A bit-field of a whole narrow mode at a multiple of its width, extracted
// from or stored into memory, becomes a plain access of that mode at the
// right byte: the target has no bit-field instructions on memory.
void optimize_bit_field(rtx body, rtx insn) {
  bool destflag = extraction_p(SET_DEST(body));
  rtx bitfield = destflag ? SET_DEST(body) : SET_SRC(body);
  if (GET_CODE(XEXP(bitfield, 1)) != CONST_INT || GET_CODE(XEXP(bitfield, 2)) != CONST_INT) return;
  int width = INTVAL(XEXP(bitfield, 1));
  int pos = INTVAL(XEXP(bitfield, 2));
  machine_mode mode = mode_for_size(static_cast<unsigned>(width), MCLASS_INT, 1);
  if (mode == BLKmode || width <= 0 || pos % width != 0) return;

  int offset = 0;
  rtx memref = nullptr;
  rtx inner = XEXP(bitfield, 0);
  if (GET_CODE(inner) == MEM) {
    memref = inner;
  } else if (GET_CODE(inner) == SUBREG && GET_CODE(SUBREG_REG(inner)) == MEM) {
    memref = SUBREG_REG(inner);
    offset = SUBREG_WORD(inner) * 4;
  }
  if (memref == nullptr || mode_dependent_address_p(XEXP(memref, 0)) || MEM_VOLATILE_P(memref)) return;
  offset += pos / 8;

  start_sequence();
  memref = change_address(memref, mode, plus_constant(XEXP(memref, 0), offset));
  rtx addressing = get_insns();
  end_sequence();
  emit_insns_before(addressing, insn);

  rtx conversion = nullptr;
  if (destflag) {
    validate_change(insn, &SET_DEST(body), memref, 1);
    rtx src = SET_SRC(body);
    while (GET_CODE(src) == SUBREG && SUBREG_WORD(src) == 0) src = SUBREG_REG(src);
    if (GET_MODE(src) != GET_MODE(memref)) {
      if (CONSTANT_P(src) && GET_MODE(src) != VOIDmode)
        fatal_insn("a constant of another mode stored into a narrowed bit-field:", insn);
      src = gen_lowpart(GET_MODE(memref), SET_SRC(body));
    }
    validate_change(insn, &SET_SRC(body), src, 1);
  } else {
    rtx dest = SET_DEST(body);
    while (GET_CODE(dest) == SUBREG && SUBREG_WORD(dest) == 0 &&
           GET_MODE_CLASS(GET_MODE(dest)) == GET_MODE_CLASS(GET_MODE(SUBREG_REG(dest))))
      dest = SUBREG_REG(dest);
    validate_change(insn, &SET_DEST(body), dest, 1);
    if (GET_MODE(dest) == GET_MODE(memref)) {
      validate_change(insn, &SET_SRC(body), memref, 1);
    } else {
      start_sequence();
      rtx newreg = gen_reg_rtx(GET_MODE(dest));
      convert_move(newreg, memref, GET_CODE(SET_SRC(body)) == ZERO_EXTRACT);
      conversion = get_insns();
      end_sequence();
      validate_change(insn, &SET_SRC(body), newreg, 1);
    }
  }
  if (apply_change_group() && conversion != nullptr) emit_insns_before(conversion, insn);
}

void fixup_var_refs_1(rtx var, machine_mode promoted_mode, rtx *loc, rtx insn, fixup_replacement **replacements);

// Replaces the pattern of INSN by a move from SRC to DEST when the insn is
// no longer recognised.
void rerecognise_as_move(rtx insn, rtx dest, rtx src) {
  INSN_CODE(insn) = -1;
  if (recog_memoized(insn) >= 0) return;
  start_sequence();
  rtx pat = gen_move_insn(dest, src);
  end_sequence();
  if (GET_CODE(pat) == SEQUENCE) {
    emit_insn_after(pat, insn);
    PUT_CODE(insn, NOTE);
    NOTE_LINE_NUMBER(insn) = NOTE_INSN_DELETED;
    NOTE_SOURCE_FILE(insn) = nullptr;
  } else {
    PATTERN(insn) = pat;
    INSN_CODE(insn) = -1;
  }
}

bool strip_is_var(rtx x, rtx var) {
  while (GET_CODE(x) == SUBREG || GET_CODE(x) == STRICT_LOW_PART || GET_CODE(x) == SIGN_EXTRACT ||
         GET_CODE(x) == ZERO_EXTRACT)
    x = XEXP(x, 0);
  return x == var;
}

// The rules of a SET that mentions the variable: a wide store into it, a
// move from or into it, any other store into it through a pseudo. True
// when the set is settled; false when its operands are walked as any
// other expression's.
bool fixup_var_refs_in_set(rtx var, machine_mode promoted_mode, rtx x, rtx insn,
                           fixup_replacement **replacements) {
  if (extraction_p(SET_DEST(x)) || extraction_p(SET_SRC(x))) optimize_bit_field(x, insn);
  rtx dest = SET_DEST(x);
  rtx src = SET_SRC(x);
  if (GET_CODE(dest) == SUBREG && SUBREG_REG(dest) == var &&
      GET_MODE_SIZE(GET_MODE(dest)) > GET_MODE_SIZE(GET_MODE(var))) {
    // A wide store into a narrow variable: compute into a pseudo, store its low part.
    rtx pseudo = gen_reg_rtx(GET_MODE(dest));
    SET_DEST(x) = pseudo;
    emit_insn_after(gen_move_insn(var, gen_lowpart(GET_MODE(var), pseudo)), insn);
    fixup_var_refs_1(var, promoted_mode, &SET_SRC(x), insn, replacements);
    return true;
  }
  rtx outerdest = dest;
  while (GET_CODE(dest) == SUBREG || GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == SIGN_EXTRACT ||
         GET_CODE(dest) == ZERO_EXTRACT)
    dest = XEXP(dest, 0);
  if (GET_CODE(src) == SUBREG) src = XEXP(src, 0);
  if (src != var && dest != var) return false;

  INSN_CODE(insn) = -1;
  if (GET_CODE(outerdest) == STRICT_LOW_PART && strip_is_var(XEXP(outerdest, 0), var)) {
    SET_DEST(x) = XEXP(SET_DEST(x), 0);
    outerdest = SET_DEST(x);
  }

  bool reg_dest = GET_CODE(SET_DEST(x)) == REG ||
                  (GET_CODE(SET_DEST(x)) == SUBREG && GET_CODE(SUBREG_REG(SET_DEST(x))) == REG);
  bool reg_src = GET_CODE(SET_SRC(x)) == REG ||
                 (GET_CODE(SET_SRC(x)) == SUBREG && GET_CODE(SUBREG_REG(SET_SRC(x))) == REG);
  if ((SET_SRC(x) == var || (GET_CODE(SET_SRC(x)) == SUBREG && SUBREG_REG(SET_SRC(x)) == var)) && reg_dest &&
      x == single_set(insn)) {
    fixup_replacement *r = find_fixup_replacement(replacements, SET_SRC(x));
    if (r->new_ == nullptr) r->new_ = valid_replacement(SET_SRC(x), insn);
    SET_SRC(x) = r->new_;
    rerecognise_as_move(insn, SET_DEST(x), SET_SRC(x));
    return true;
  }
  if ((SET_DEST(x) == var || (GET_CODE(SET_DEST(x)) == SUBREG && SUBREG_REG(SET_DEST(x)) == var)) && reg_src &&
      x == single_set(insn)) {
    rtx newdest = valid_replacement(SET_DEST(x), insn);
    SET_DEST(x) = newdest;
    rerecognise_as_move(insn, SET_DEST(x), SET_SRC(x));
    return true;
  }
  if (dest == var) {
    // Any other store: into a pseudo, then the pseudo into memory.
    rtx real_dest = SET_DEST(x);
    machine_mode temp_mode = promoted_mode;
    if (GET_CODE(real_dest) == STRICT_LOW_PART) real_dest = XEXP(real_dest, 0);
    if (GET_CODE(real_dest) == SUBREG && SUBREG_REG(real_dest) == var) {
      // A store into one word of the variable: the word of its memory
      // in the word's own mode.
      real_dest = fixup_memory_subreg(real_dest, insn, 0);
      temp_mode = GET_MODE(real_dest);
    } else {
      real_dest = fixup_stack_1(real_dest, insn);
    }
    rtx temp = gen_reg_rtx(temp_mode);
    SET_DEST(x) = temp;
    emit_insn_after(gen_move_insn(real_dest, gen_lowpart(GET_MODE(real_dest), temp)), insn);
    fixup_var_refs_1(var, promoted_mode, &SET_SRC(x), insn, replacements);
    return true;
  }
  return false;
}

// Rewrites the references to VAR (a pseudo just moved into the stack slot it
// now is) in the expression at *LOC of INSN: each memory use, subreg or
// extract of VAR gets the slot's address made valid, and becomes a new
// pseudo of PROMOTED_MODE where the insn would not be recognised with the
// memory in place.  Records each replacement in *REPLACEMENTS (one for each
// distinct expression replaced) so that the caller emits the loads of those
// pseudos; stores through SET destinations are handled by
// fixup_var_refs_in_set.  Marks INSN for re-recognition.
void fixup_var_refs_1(rtx var, machine_mode promoted_mode, rtx *loc, rtx insn, fixup_replacement **replacements) {
  rtx x = *loc;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case MEM:
      if (var == x) {
        fixup_replacement *r = find_fixup_replacement(replacements, x);
        if (r->new_ == nullptr) {
          r->new_ = fixup_stack_1(x, insn);
          *loc = r->new_;
          INSN_CODE(insn) = -1;
          // A use keeps the variable live wherever it lives; it needs no pattern.
          if (!flag_force_mem && GET_MODE(x) == promoted_mode &&
              (GET_CODE(PATTERN(insn)) == USE || recog_memoized(insn) >= 0))
            return;
          *loc = r->new_ = gen_reg_rtx(promoted_mode);
        } else {
          *loc = r->new_;
        }
        return;
      }
      if (reg_mentioned_p(var, x)) {
        fixup_replacement *r = find_fixup_replacement(replacements, x);
        if (r->new_ == nullptr) r->new_ = copy_most_rtx(x, var);
        *loc = x = r->new_;
        code = GET_CODE(x);
      }
      break;

    case REG:
    case CC0:
    case PC:
    case CONST_INT:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST_DOUBLE:
      return;

    case SIGN_EXTRACT:
    case ZERO_EXTRACT:
      if (XEXP(x, 0) == var || (GET_CODE(XEXP(x, 0)) == SUBREG && SUBREG_REG(XEXP(x, 0)) == var)) {
        rtx sub = XEXP(x, 0);
        if (GET_CODE(sub) == SUBREG) sub = fixup_memory_subreg(sub, insn, 1);
        else sub = fixup_stack_1(sub, insn);
        rtx temp = gen_reg_rtx(GET_MODE(sub));
        emit_insn_before(gen_move_insn(temp, sub), insn);
        XEXP(x, 0) = temp;
        return;
      }
      break;

    case SUBREG:
      if (SUBREG_REG(x) == var) {
        if (GET_MODE_SIZE(GET_MODE(x)) > GET_MODE_SIZE(GET_MODE(var))) {
          fixup_replacement *r = find_fixup_replacement(replacements, var);
          if (r->new_ == nullptr) r->new_ = gen_reg_rtx(GET_MODE(var));
          SUBREG_REG(x) = r->new_;
          return;
        }
        fixup_replacement *r = find_fixup_replacement(replacements, x);
        if (r->new_ != nullptr) {
          *loc = r->new_;
          return;
        }
        r->new_ = fixup_memory_subreg(x, insn, 0);
        *loc = r->new_;
        INSN_CODE(insn) = -1;
        if (!flag_force_mem && recog_memoized(insn) >= 0) return;
        *loc = r->new_ = gen_reg_rtx(GET_MODE(x));
        return;
      }
      break;

    case SET:
      if (fixup_var_refs_in_set(var, promoted_mode, x, insn, replacements)) return;
      break;

    default:
      break;
  }

  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = GET_RTX_LENGTH(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (XEXP(x, i) != nullptr) fixup_var_refs_1(var, promoted_mode, &XEXP(x, i), insn, replacements);
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < XVECLEN(x, i); j++) fixup_var_refs_1(var, promoted_mode, &XVECEXP(x, i, j), insn, replacements);
    }
  }
}

// Fixes the references to VAR (now in the stack) in the insns from INSN to
// the end of the chain: deletes VAR's clobbers (and the libcall notes that
// point at them), deletes a copy of a parameter into its own home (TOPLEVEL
// chains only), rewrites each insn's pattern by fixup_var_refs_1 and loads
// every pseudo that replaced a memory reference before the insn (converted
// from the memory's mode by UNSIGNEDP when PROMOTED_MODE differs), and
// fixes memory subregs in the notes.  A call's value used with VAR in the
// next insn is copied into a pseudo first.  Keeps last_parm_insn valid.
void fixup_var_refs_insns(rtx var, machine_mode promoted_mode, int unsignedp, rtx insn, int toplevel) {
  rtx call_dest = nullptr;
  while (insn != nullptr) {
    rtx next = NEXT_INSN(insn);
    if (GET_CODE(insn) == INSN || GET_CODE(insn) == CALL_INSN || GET_CODE(insn) == JUMP_INSN) {
      rtx pat = PATTERN(insn);
      if (GET_CODE(pat) == CLOBBER && XEXP(pat, 0) == var) {
        rtx note = find_reg_note(insn, REG_LIBCALL, nullptr);
        if (note != nullptr) {
          rtx other = XEXP(note, 0);
          rtx retval = find_reg_note(other, REG_RETVAL, nullptr);
          if (retval != nullptr) remove_note(other, retval);
        }
        turn_into_deleted_note(insn);
      } else if (toplevel && GET_CODE(pat) == SET && SET_DEST(pat) == var && rtx_equal_p(SET_SRC(pat), var) &&
                 find_reg_note(insn, REG_RETVAL, nullptr) == nullptr) {
        // The copy of a parameter from its own home is useless now.
        if (last_parm_insn == insn) last_parm_insn = PREV_INSN(insn);
        turn_into_deleted_note(insn);
      } else {
        fixup_replacement *replacements = nullptr;
        if (call_dest != nullptr && reg_mentioned_p(call_dest, pat) && reg_mentioned_p(var, pat)) {
          // Small register classes: the call's value goes into a pseudo first.
          rtx temp = gen_reg_rtx(GET_MODE(call_dest));
          emit_insn_before(gen_move_insn(temp, call_dest), insn);
          PATTERN(insn) = replace_rtx(pat, call_dest, temp);
        }
        call_dest = nullptr;
        if (GET_CODE(insn) == CALL_INSN) {
          rtx set = GET_CODE(pat) == SET ? pat
                    : (GET_CODE(pat) == PARALLEL && GET_CODE(XVECEXP(pat, 0, 0)) == SET) ? XVECEXP(pat, 0, 0)
                                                                                          : nullptr;
          if (set != nullptr) call_dest = SET_DEST(set);
        }

        fixup_var_refs_1(var, promoted_mode, &PATTERN(insn), insn, &replacements);
        if (insn == last_parm_insn) last_parm_insn = PREV_INSN(next);

        for (; replacements != nullptr; replacements = replacements->next) {
          if (replacements->new_ == nullptr || GET_CODE(replacements->new_) != REG) continue;
          rtx old = replacements->old;
          old = GET_CODE(old) == SUBREG ? fixup_memory_subreg(old, insn, 0) : fixup_stack_1(old, insn);
          start_sequence();
          if (GET_MODE(replacements->new_) != GET_MODE(old))
            convert_move(replacements->new_, old, unsignedp);
          else
            emit_move_insn(replacements->new_, old);
          rtx seq = gen_sequence();
          end_sequence();
          emit_insn_before(seq, insn);
        }
        for (rtx note = REG_NOTES(insn); note != nullptr; note = XEXP(note, 1))
          if (GET_CODE(note) != INSN_LIST) XEXP(note, 0) = walk_fixup_memory_subreg(XEXP(note, 0), insn, 1);
      }
    }
    insn = next;
  }
}

}  // namespace

void fixup_var_refs(rtx var, machine_mode promoted_mode, int unsignedp) {
  sequence_stack_entry *stack = sequence_stack;
  fixup_var_refs_insns(var, promoted_mode, unsignedp, get_insns(), stack == nullptr);
  for (; stack != nullptr; stack = stack->next) {
    push_to_sequence(stack->first);
    fixup_var_refs_insns(var, promoted_mode, unsignedp, stack->first, stack->next != nullptr);
    stack->last = get_last_insn();
    end_sequence();
  }
  for (tree pending = rtl_expr_chain; pending != nullptr; pending = TREE_CHAIN(pending)) {
    rtx seq = RTL_EXPR_SEQUENCE(TREE_VALUE(pending));
    if (seq != const0_rtx && seq != nullptr) {
      push_to_sequence(seq);
      fixup_var_refs_insns(var, promoted_mode, unsignedp, seq, 0);
      end_sequence();
    }
  }
}

}  // namespace compiler
