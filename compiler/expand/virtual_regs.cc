// Replacing the virtual registers by the frame, stack and argument
// pointers once the function has been expanded; removing the receivers of
// nonlocal gotos nobody makes; uses that keep variables live.
#include <cstdlib>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

int in_arg_offset, var_offset, dynamic_offset, out_arg_offset;

// The real register and offset of a virtual register, or null.
rtx virtual_replacement(rtx x, int *offset) {
  if (x == virtual_incoming_args_rtx) {
    *offset = in_arg_offset;
    return arg_pointer_rtx;
  }
  if (x == virtual_stack_vars_rtx) {
    *offset = var_offset;
    return frame_pointer_rtx;
  }
  if (x == virtual_stack_dynamic_rtx) {
    *offset = dynamic_offset;
    return stack_pointer_rtx;
  }
  if (x == virtual_outgoing_args_rtx) {
    *offset = out_arg_offset;
    return stack_pointer_rtx;
  }
  return nullptr;
}

int instantiate_virtual_regs_1(rtx *loc, rtx object, int extra_insns);

// Computes VALUE into a register before OBJECT.
rtx compute_before(rtx value, rtx object) {
  start_sequence();
  rtx temp = force_operand(value, nullptr);
  rtx seq = get_insns();
  end_sequence();
  emit_insns_before(seq, object);
  return temp;
}

void instantiate_decl(rtx x, int size, int valid_only) {
  if (x == nullptr || GET_CODE(x) != MEM) return;
  rtx addr = XEXP(x, 0);
  if (CONSTANT_P(addr) || (GET_CODE(addr) == REG && (REGNO(addr) < FIRST_PSEUDO_REGISTER ||
                                                     REGNO(addr) > LAST_VIRTUAL_REGISTER)))
    return;
  if (valid_only) addr = copy_rtx(addr);
  instantiate_virtual_regs_1(&addr, nullptr, 0);
  if (valid_only) {
    for (machine_mode mode = QImode; mode != VOIDmode && GET_MODE_SIZE(mode) <= size;
         mode = GET_MODE_WIDER_MODE(mode))
      if (!memory_address_p(mode, addr)) return;
    for (machine_mode mode = SFmode; mode != VOIDmode && GET_MODE_SIZE(mode) <= size;
         mode = GET_MODE_WIDER_MODE(mode))
      if (!memory_address_p(mode, addr)) return;
  }
  XEXP(x, 0) = addr;
}

void instantiate_decls_1(tree let, int valid_only) {
  for (tree t = BLOCK_VARS(let); t != nullptr; t = TREE_CHAIN(t))
    instantiate_decl(DECL_RTL(t), int_size_in_bytes(TREE_TYPE(t)), valid_only);
  for (tree t = BLOCK_SUBBLOCKS(let); t != nullptr; t = TREE_CHAIN(t)) instantiate_decls_1(t, valid_only);
}

void instantiate_decls(tree fndecl, int valid_only) {
  bool saved = DECL_INLINE(fndecl) || DECL_DEFER_OUTPUT(fndecl);
  if (saved) resume_temporary_allocation();
  for (tree decl = DECL_ARGUMENTS(fndecl); decl != nullptr; decl = TREE_CHAIN(decl)) {
    int size = int_size_in_bytes(TREE_TYPE(decl));
    instantiate_decl(DECL_RTL(decl), size, valid_only);
    instantiate_decl(DECL_INCOMING_RTL(decl), size, valid_only);
  }
  if (DECL_INITIAL(fndecl) != nullptr && TREE_CODE(DECL_INITIAL(fndecl)) == BLOCK)
    instantiate_decls_1(DECL_INITIAL(fndecl), valid_only);
  if (saved) {
    preserve_data();
    rtl_in_current_obstack();
  }
}

// The insn (or memory reference) whose virtual registers are being
// replaced, and whether insns may be added before it to make a
// replacement valid.
struct instantiation {
  rtx object;
  int extra_insns;
};

// What one step of the walk does next: go on into the operand NEXT, or
// finish with RESULT (whether every replacement was made valid).
struct walk_step {
  rtx *next;
  int result;
};

walk_step finish(int result) { return {nullptr, result}; }
walk_step go_into(rtx *loc) { return {loc, 0}; }

// Whether the walk leaves X as it is: null, a constant other than an
// address sum, or a register that cannot be a virtual one.
inline bool nothing_to_instantiate_p(rtx x) {
  if (x == nullptr) return true;
  switch (GET_CODE(x)) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case SYMBOL_REF:
    case CODE_LABEL:
    case PC:
    case CC0:
      return true;
    case REG:
      return REGNO(x) < VIRTUAL_INCOMING_ARGS_REGNUM || REGNO(x) > LAST_VIRTUAL_REGISTER;
    default:
      return false;
  }
}

int instantiate_at(rtx *loc, const instantiation &in) {
  if (nothing_to_instantiate_p(*loc)) return 1;
  return instantiate_virtual_regs_1(loc, in.object, in.extra_insns);
}

// A set of a virtual register becomes a set of its real register from the
// source less the offset; any other set is walked through.
walk_step instantiate_in_set(rtx x, const instantiation &in) {
  int offset;
  rtx new_reg = virtual_replacement(SET_DEST(x), &offset);
  if (new_reg == nullptr) {
    instantiate_at(&SET_DEST(x), in);
    return go_into(&SET_SRC(x));
  }
  rtx src = SET_SRC(x);
  if (GET_CODE(src) != REG && GET_CODE(src) != PLUS)
    fatal_insn("a virtual register set from something other than a register or a sum:", in.object);
  instantiate_at(&SET_SRC(x), in);
  start_sequence();
  rtx temp = force_operand(plus_constant(SET_SRC(x), -offset), nullptr);
  rtx seq = get_insns();
  end_sequence();
  emit_insns_before(seq, in.object);
  SET_DEST(x) = new_reg;
  if (!validate_change(in.object, &SET_SRC(x), temp, 0) || !in.extra_insns)
    fatal_insn("a virtual register's replacement cannot be made valid:", in.object);
  return finish(1);
}

// The sum's new offset, or a register loaded with it, or the whole sum
// computed before the insn, whichever the insn accepts.
int rewrite_sum_offset(rtx *loc, rtx x, rtx old, rtx new_base, int offset, const instantiation &in) {
  int new_offset = INTVAL(XEXP(x, 1)) + offset;
  if (new_offset == 0 && validate_change(in.object, loc, new_base, 0)) return 1;

  rtx old_const = XEXP(x, 1);
  bool ok;
  if (offset == 0) {
    ok = validate_change(in.object, &XEXP(x, 0), new_base, 0);
  } else {
    XEXP(x, 0) = new_base;
    ok = validate_change(in.object, &XEXP(x, 1), gen_int(new_offset), 0);
  }
  if (ok) return 1;
  if (!in.extra_insns) {
    XEXP(x, 0) = old;
    XEXP(x, 1) = old_const;
    return 0;
  }
  XEXP(x, 0) = new_base;
  XEXP(x, 1) = old_const;
  rtx temp = gen_reg_rtx(SImode);
  emit_insn_before(gen_rtx(SET, VOIDmode, temp, gen_int(new_offset)), in.object);
  if (!validate_change(in.object, &XEXP(x, 1), temp, 0)) {
    XEXP(x, 1) = gen_int(new_offset);
    rtx sum = compute_before(gen_rtx(PLUS, SImode, new_base, gen_int(new_offset)), in.object);
    XEXP(x, 1) = old_const;
    if (!validate_change(in.object, loc, sum, 0) && !validate_replace_rtx(x, sum, in.object))
      fatal_insn("a virtual register's replacement cannot be made valid:", in.object);
  }
  return 1;
}

// A virtual register (alone or plus a term) plus a constant: the offsets
// are added into one constant.
walk_step instantiate_in_sum(rtx *loc, rtx x, const instantiation &in) {
  rtx old = XEXP(x, 0);
  int offset = 0;
  rtx new_reg = nullptr;
  rtx new_base = nullptr;
  if (GET_CODE(old) == PLUS && GET_CODE(XEXP(old, 0)) == REG &&
      (new_reg = virtual_replacement(XEXP(old, 0), &offset)) != nullptr) {
    instantiate_at(&XEXP(old, 1), in);
    new_base = gen_rtx(PLUS, SImode, new_reg, XEXP(old, 1));
  } else if (GET_CODE(old) == PLUS) {
    return go_into(&XEXP(x, 0));
  } else if ((new_reg = virtual_replacement(old, &offset)) != nullptr) {
    new_base = new_reg;
  } else if (GET_CODE(old) == REG) {
    return finish(1);
  } else {
    return go_into(&XEXP(x, 0));
  }
  return finish(rewrite_sum_offset(loc, x, old, new_base, offset, in));
}

// Two operands: the second unless it is a constant, then the first.
walk_step instantiate_in_operands(rtx x, const instantiation &in) {
  if (XEXP(x, 1) != nullptr && !CONSTANT_P(XEXP(x, 1)))
    if (!instantiate_at(&XEXP(x, 1), in)) return finish(0);
  return go_into(&XEXP(x, 0));
}

// The places where share_equal_mems put a memory reference in place of an
// equal copy of it, while one insn is instantiated; each gets a copy of its
// own again afterwards (give_back_copies), so that no insn keeps sharing
// structure that the unsharing before instantiation took apart.
std::vector<rtx *> shared_places;

// Makes every other reference in X equal to MEM the object MEM itself;
// answers whether it found one. An insn whose pattern wants two operands
// to be one (a divide and remainder with a memory divisor names it in both
// of its sets) holds separate copies of it, and a replacement made in one
// copy alone would leave the insn unrecognisable; made in the one object,
// it changes every copy at once.
bool share_equal_mems(rtx *loc, rtx mem) {
  rtx x = *loc;
  if (x == nullptr || x == mem) return false;
  if (GET_CODE(x) == MEM && rtx_equal_p(x, mem)) {
    *loc = mem;
    shared_places.push_back(loc);
    return true;
  }
  bool found = false;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      found |= share_equal_mems(&XEXP(x, i), mem);
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < XVECLEN(x, i); j++) found |= share_equal_mems(&XVECEXP(x, i, j), mem);
    }
  }
  return found;
}

// Gives every place share_equal_mems changed a copy of the (now
// instantiated) reference it holds.
void give_back_copies() {
  for (rtx *loc : shared_places) *loc = copy_rtx(*loc);
  shared_places.clear();
}

// Whether X mentions one of the virtual registers.
bool mentions_virtual_register(rtx x) {
  if (x == nullptr) return false;
  if (GET_CODE(x) == REG)
    return REGNO(x) >= VIRTUAL_INCOMING_ARGS_REGNUM && REGNO(x) <= LAST_VIRTUAL_REGISTER;
  const char *fmt = GET_RTX_FORMAT(GET_CODE(x));
  for (int i = GET_RTX_LENGTH(GET_CODE(x)) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (mentions_virtual_register(XEXP(x, i))) return true;
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (mentions_virtual_register(XVECEXP(x, i, j))) return true;
    }
  }
  return false;
}

// A memory reference: addresses of the real pointers need nothing; one of
// a virtual register (plus a constant) is replaced in place so that every
// sharer of the reference benefits (equal references of the insn made
// sharers first when the replacement alone is not valid), else in a copy.
// Any other address mentioning a virtual register (an indexed element of a
// local array, say) is walked once equal references of the insn are one
// object, so that each replacement in it is made in all of them together.
walk_step instantiate_in_mem(rtx *loc, rtx x, const instantiation &in) {
  rtx addr = XEXP(x, 0);
  if (CONSTANT_ADDRESS_P(addr) || addr == arg_pointer_rtx || addr == frame_pointer_rtx ||
      (GET_CODE(addr) == PLUS && (XEXP(addr, 0) == arg_pointer_rtx || XEXP(addr, 0) == frame_pointer_rtx) &&
       CONSTANT_ADDRESS_P(XEXP(addr, 1))))
    return finish(1);
  bool in_insn = in.object != nullptr && INSN_P(in.object);
  if (addr == virtual_stack_vars_rtx || addr == virtual_incoming_args_rtx ||
      (GET_CODE(addr) == PLUS &&
       (XEXP(addr, 0) == virtual_stack_vars_rtx || XEXP(addr, 0) == virtual_incoming_args_rtx) &&
       CONSTANT_ADDRESS_P(XEXP(addr, 1)))) {
    if (instantiate_virtual_regs_1(&XEXP(x, 0), in.object != nullptr ? in.object : x, 0)) return finish(1);
    if (in_insn && share_equal_mems(&PATTERN(in.object), x) &&
        instantiate_virtual_regs_1(&XEXP(x, 0), in.object, 0))
      return finish(1);
    *loc = x = copy_rtx(x);
  } else if (in_insn && mentions_virtual_register(addr)) {
    share_equal_mems(&PATTERN(in.object), x);
  }
  return go_into(&XEXP(x, 0));
}

// A virtual register by itself: its real register plus the offset, or
// that sum computed before the insn.
int instantiate_register(rtx *loc, rtx x, const instantiation &in) {
  int offset;
  rtx new_reg = virtual_replacement(x, &offset);
  if (new_reg == nullptr) return 1;
  rtx replacement = plus_constant_wide(new_reg, offset);
  if (validate_change(in.object, loc, replacement, 0)) return 1;
  if (!in.extra_insns) return 0;
  rtx temp = compute_before(replacement, in.object);
  // X itself may be an operand the pattern names twice (the argument
  // pointer as the dividend of a divide and remainder), and then every
  // occurrence must change at once. Replacing X throughout the insn reaches
  // stack-slot references shared with other insns too, which is sound only
  // when the replacement is the real register itself.
  if (!validate_change(in.object, loc, temp, 0) &&
      (temp != new_reg || !validate_replace_rtx(x, temp, in.object)))
    fatal_insn("a virtual register's replacement cannot be made valid:", in.object);
  return 1;
}

int instantiate_in_every_operand(rtx x, const instantiation &in) {
  rtx_code code = GET_CODE(x);
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    if (fmt[i] == 'e') {
      if (!instantiate_at(&XEXP(x, i), in)) return 0;
    } else if (fmt[i] == 'E') {
      for (int j = 0; j < XVECLEN(x, i); j++)
        if (!instantiate_at(&XVECEXP(x, i, j), in)) return 0;
    }
  }
  return 1;
}

// One step of the walk over the expression at LOC, by its code, for the
// instantiation IN of the virtual registers: constants and labels are
// done, sets, sums with a constant and memory references have their own
// steps, unary codes go into their operand, a register is replaced by its
// hard register and offset, and other codes have every operand
// instantiated.  Returns what the walk does next.
walk_step instantiate_step(rtx *loc, const instantiation &in) {
  rtx x = *loc;
  if (x == nullptr) return finish(1);
  if (two_operand_walk_code(GET_CODE(x))) return instantiate_in_operands(x, in);
  switch (GET_CODE(x)) {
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
      return finish(1);

    case SET:
      return instantiate_in_set(x, in);

    case PLUS:
      if (GET_CODE(XEXP(x, 1)) == CONST_INT) return instantiate_in_sum(loc, x, in);
      return instantiate_in_operands(x, in);

    case EXPR_LIST:
    case MULT:
      return instantiate_in_operands(x, in);

    case MEM:
      return instantiate_in_mem(loc, x, in);

    case USE:
    case CLOBBER:
    case SUBREG:
    case STRICT_LOW_PART:
    case NEG:
    case NOT:
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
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
      return go_into(&XEXP(x, 0));

    case REG:
      return finish(instantiate_register(loc, x, in));

    default:
      return finish(instantiate_in_every_operand(x, in));
  }
}

int instantiate_virtual_regs_1(rtx *loc, rtx object, int extra_insns) {
  const instantiation in{object, extra_insns};
  for (;;) {
    walk_step step = instantiate_step(loc, in);
    if (step.next == nullptr) return step.result;
    loc = step.next;
  }
}

}  // namespace

void instantiate_virtual_regs(tree fndecl, rtx insns) {
  in_arg_offset = 0;
  var_offset = 0;
  dynamic_offset = 0;
  out_arg_offset = 0;

  instantiate_decls(fndecl, 1);
  init_recog();
  for (rtx insn = insns; insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == CALL_INSN) {
      instantiate_virtual_regs_1(&PATTERN(insn), insn, 1);
      give_back_copies();
      if (REG_NOTES(insn) != nullptr) instantiate_virtual_regs_1(&REG_NOTES(insn), nullptr, 0);
    }
  }
  instantiate_decls(fndecl, 0);
  virtuals_instantiated = 1;
}

void delete_handlers() {
  for (rtx insn = get_insns(); insn != nullptr; insn = NEXT_INSN(insn)) {
    if (GET_CODE(insn) == CODE_LABEL) {
      SET_LABEL_PRESERVE_P(insn, false);
      tree prev = nullptr;
      for (tree t = nonlocal_labels; t != nullptr; prev = t, t = TREE_CHAIN(t))
        if (DECL_RTL(TREE_VALUE(t)) == insn) {
          if (prev != nullptr) TREE_CHAIN(prev) = TREE_CHAIN(t);
          else nonlocal_labels = TREE_CHAIN(t);
          break;
        }
    }
    if (GET_CODE(insn) == INSN &&
        ((nonlocal_goto_handler_slot != nullptr && reg_mentioned_p(nonlocal_goto_handler_slot, PATTERN(insn))) ||
         (nonlocal_goto_stack_level != nullptr && reg_mentioned_p(nonlocal_goto_stack_level, PATTERN(insn)))))
      delete_insn(insn);
  }
}

rtx nonlocal_label_rtx_list() {
  rtx x = nullptr;
  for (tree t = nonlocal_labels; t != nullptr; t = TREE_CHAIN(t))
    x = gen_rtx(EXPR_LIST, VOIDmode, label_rtx(TREE_VALUE(t)), x);
  return x;
}

namespace {

// The register to keep live for the variable held in RTL, or null.
rtx variable_register(rtx rtl) {
  if (GET_CODE(rtl) == REG) return rtl;
  if (GET_CODE(rtl) == MEM && GET_CODE(XEXP(rtl, 0)) == REG &&
      (REGNO(XEXP(rtl, 0)) < FIRST_PSEUDO_REGISTER || REGNO(XEXP(rtl, 0)) > LAST_VIRTUAL_REGISTER) &&
      XEXP(rtl, 0) != current_function_internal_arg_pointer)
    return XEXP(rtl, 0);
  return nullptr;
}

}  // namespace

void use_variable(rtx rtl) {
  rtx reg = variable_register(rtl);
  if (reg != nullptr) emit_insn(gen_rtx(USE, VOIDmode, reg));
}

void use_variable_after(rtx rtl, rtx insn) {
  rtx reg = variable_register(rtl);
  if (reg != nullptr) emit_insn_after(gen_rtx(USE, VOIDmode, reg), insn);
}

}  // namespace compiler
