// Storing the value of an expression into a place: a variable, a block of
// memory, a promoted register, a field or bit-field; and the helpers that
// reason about places: the containing object of a reference, whether a
// target survives computing an expression, and RTL sums made operands.
#include <climits>
#include <cstdint>

#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

int type_align_bytes(tree type) { return TYPE_ALIGN(type) / 8; }

// A callee that returns its aggregate in memory may write the result through
// the address it is given while it still reads its arguments or the place
// itself (code from other compilers builds a returned local in that memory).
// Only a local or parameter of this function whose address is never taken,
// or this function's own result, cannot be reached that way; any other place
// gets the result in a temporary, copied after the call. (Such a local or
// parameter may live in a register, where only the field store reaches a
// part of it.)
// Whether the value of FROM may be the result of a call returned in memory:
// such a call itself, or one as an arm of ?: or the last operand of a comma.
bool value_of_memory_call(tree from) {
  switch (TREE_CODE(from)) {
    case CALL_EXPR: return aggregate_value_p(from) != 0;
    case COND_EXPR: return value_of_memory_call(TREE_OPERAND(from, 1)) || value_of_memory_call(TREE_OPERAND(from, 2));
    case COMPOUND_EXPR: return value_of_memory_call(TREE_OPERAND(from, 1));
    default: return false;
  }
}

bool call_may_reach_place(tree to, tree from) {
  if (!value_of_memory_call(from)) return false;
  tree base = to;
  while (TREE_CODE(base) == COMPONENT_REF || TREE_CODE(base) == ARRAY_REF || TREE_CODE(base) == BIT_FIELD_REF)
    base = TREE_OPERAND(base, 0);
  if (TREE_CODE(base) == RESULT_DECL) return false;
  return !((TREE_CODE(base) == VAR_DECL || TREE_CODE(base) == PARM_DECL) && !TREE_ADDRESSABLE(base) &&
           !TREE_STATIC(base) && !DECL_EXTERNAL(base) && DECL_CONTEXT(base) == current_function_decl);
}

// Whether TO is an object being initialised whose type must not be copied
// bit by bit (a class with its own copy constructor or destructor): nothing
// may read it yet, and the object a call returns in memory is built in it,
// for a copy would be a second object that no constructor made.
bool fresh_uncopyable_place(tree to, bool initialising) {
  return initialising && TREE_TYPE(to) && TREE_ADDRESSABLE(TREE_TYPE(to)) && AGGREGATE_TYPE_P(TREE_TYPE(to));
}

// Emits the assignment TO = FROM (an initialisation when INITIALISING): a
// component, bit-field or array element is stored through its containing
// object at the reference's offset (the value handed back cut to the
// field's width); a call is computed before the place's address; a value
// returned in registers goes to a RESULT_DECL directly, a structure result
// by memcpy; anything else goes through store_expr. The value stored, in
// TO's place or a register, when WANT_VALUE, else null.
rtx assign_or_initialise(tree to, tree from, int want_value, bool initialising) {
  if (TREE_CODE(to) == ERROR_MARK) {
    rtx result = expand_expr(from, nullptr, VOIDmode, 0);
    return want_value ? result : nullptr;
  }

  bool call_first = !fresh_uncopyable_place(to, initialising) && call_may_reach_place(to, from);
  if (!call_first && (TREE_CODE(to) == COMPONENT_REF || TREE_CODE(to) == BIT_FIELD_REF ||
      (TREE_CODE(to) == ARRAY_REF && TREE_CODE(TREE_OPERAND(to, 1)) == INTEGER_CST &&
       TREE_CODE(TYPE_SIZE(TREE_TYPE(to))) == INTEGER_CST))) {
    int bitsize, bitpos, unsignedp, volatilep = 0;
    tree offset;
    machine_mode mode1;
    push_temp_slots();
    tree tem = get_inner_reference(to, &bitsize, &bitpos, &offset, &mode1, &unsignedp, &volatilep);
    if (mode1 == VOIDmode && want_value) tem = stabilize_reference(tem);

    int alignment = type_align_bytes(TREE_TYPE(tem));
    rtx to_rtx = expand_expr(tem, nullptr, VOIDmode, 0);
    if (offset != nullptr) {
      rtx offset_rtx = expand_expr(offset, nullptr, VOIDmode, 0);
      if (GET_CODE(to_rtx) != MEM) expand_internal_error("a variable offset into an object not in memory:", to_rtx);
      to_rtx = change_address(to_rtx, VOIDmode,
                              gen_rtx(PLUS, ptr_mode, XEXP(to_rtx, 0), force_reg(ptr_mode, offset_rtx)));
      if (TREE_CODE(to) == COMPONENT_REF || TREE_CODE(to) == BIT_FIELD_REF)
        alignment = type_align_bytes(TREE_TYPE(TREE_OPERAND(to, 0)));
    }
    if (volatilep && GET_CODE(to_rtx) == MEM) {
      if (offset == nullptr) to_rtx = change_address(to_rtx, GET_MODE(to_rtx), XEXP(to_rtx, 0));
      set_rtx_flag(to_rtx, RTX_V_FLAG, true);
    }

    rtx result = store_field(to_rtx, bitsize, bitpos, mode1, from,
                             want_value ? tree_mode(TREE_TYPE(to)) : VOIDmode, unsignedp, alignment,
                             int_size_in_bytes(TREE_TYPE(tem)));
    preserve_temp_slots(result);
    free_temp_slots();
    pop_temp_slots();
    if (!want_value) return nullptr;
    machine_mode to_mode = tree_mode(TREE_TYPE(to));
    machine_mode from_mode = tree_mode(TREE_TYPE(from));
    // A bit-field that layout made a byte or halfword member is stored
    // through its own mode, but the value handed back may still be the
    // wider source (a constant such as -256): the value is what the field
    // now holds, so it is cut to the field's mode first.
    if (mode1 != VOIDmode && mode1 != BLKmode && GET_MODE_CLASS(mode1) == MCLASS_INT &&
        GET_MODE_CLASS(to_mode) == MCLASS_INT && GET_MODE_BITSIZE(mode1) < GET_MODE_BITSIZE(to_mode) &&
        bitsize == GET_MODE_BITSIZE(mode1) && GET_MODE(result) != mode1) {
      if (GET_CODE(result) == CONST_INT || GET_CODE(result) == CONST_DOUBLE) {
        int low = low_bits_value(
            static_cast<unsigned>(GET_CODE(result) == CONST_INT ? INTVAL(result) : CONST_DOUBLE_LOW(result)), bitsize,
            unsignedp);
        if (unsignedp && bitsize == 32 && GET_MODE_BITSIZE(to_mode) > 32) return immed_double_const(low, 0, to_mode);
        return gen_int(low);
      }
      result = convert_modes(mode1, GET_MODE(result) == VOIDmode ? from_mode : GET_MODE(result), result, unsignedp);
      from_mode = mode1;
    }
    // A value left in the field's own mode (a bit-field that layout made a
    // byte or halfword member, whose expression type is the promoted int)
    // widens by the field's signedness, not by that of the promoted type.
    return convert_modes(to_mode, from_mode, result, unsignedp);
  }

  // A call is computed before the address of the place, so that the
  // address does not live across the call.
  if (call_first || (TREE_CODE(from) == CALL_EXPR && !aggregate_value_p(from) &&
                     !(TREE_CODE(to) == VAR_DECL && DECL_RTL(to) != nullptr && GET_CODE(DECL_RTL(to)) == REG))) {
    push_temp_slots();
    rtx value = expand_expr(from, nullptr, VOIDmode, 0);
    rtx to_rtx = expand_expr(to, nullptr, VOIDmode, 0);
    if (GET_MODE(to_rtx) == BLKmode) {
      int align = type_align_bytes(TREE_TYPE(from));
      if (align > 4) align = 4;
      emit_block_move(to_rtx, value, expr_size(from), align);
    } else {
      emit_move_insn(to_rtx, value);
    }
    preserve_temp_slots(to_rtx);
    free_temp_slots();
    pop_temp_slots();
    return want_value ? to_rtx : nullptr;
  }

  rtx to_rtx = expand_expr(to, nullptr, VOIDmode, 0);

  if (TREE_CODE(to) == RESULT_DECL && GET_CODE(to_rtx) == REG) {
    push_temp_slots();
    rtx temp = expand_expr(from, nullptr, GET_MODE(to_rtx), 0);
    emit_move_insn(to_rtx, temp);
    preserve_temp_slots(to_rtx);
    free_temp_slots();
    pop_temp_slots();
    return want_value ? to_rtx : nullptr;
  }

  if (TREE_CODE(to) == RESULT_DECL && TREE_CODE(from) == INDIRECT_REF && current_function_returns_struct &&
      !current_function_returns_pcc_struct) {
    push_temp_slots();
    rtx size = expr_size(from);
    rtx from_rtx = expand_expr(from, nullptr, VOIDmode, 0);
    emit_library_call(memcpy_libfunc, 0, VOIDmode, 3, XEXP(to_rtx, 0), SImode, XEXP(from_rtx, 0), SImode,
                      convert_to_mode(tree_mode(sizetype), size, TREE_UNSIGNED(sizetype)), tree_mode(sizetype));
    preserve_temp_slots(to_rtx);
    free_temp_slots();
    pop_temp_slots();
    return want_value ? to_rtx : nullptr;
  }

  push_temp_slots();
  rtx temp = store_expr(from, to_rtx, want_value);
  preserve_temp_slots(temp);
  free_temp_slots();
  pop_temp_slots();
  return want_value ? temp : nullptr;
}

}  // namespace

rtx expand_assignment(tree to, tree from, int want_value, int) {
  return assign_or_initialise(to, from, want_value, false);
}

rtx expand_initialization(tree to, tree from, int want_value) {
  return assign_or_initialise(to, from, want_value, true);
}

// Computes EXP and stores it into TARGET (a COMPOUND_EXPR's first operand is
// evaluated for its effects, a block-mode COND_EXPR stores either arm),
// converting to the target's mode, copying a string constant and clearing
// the rest of a larger target.  With WANT_VALUE returns an rtx of the
// stored value (a register copy where the target is memory), else null; a
// promoted-variable subreg target gets the value extended into its register.
rtx store_expr(tree exp, rtx target, int want_value) {
  rtx temp;
  bool dont_return_target = false;

  if (TREE_CODE(exp) == COMPOUND_EXPR) {
    expand_expr(TREE_OPERAND(exp, 0), const0_rtx, VOIDmode, 0);
    emit_queue();
    return store_expr(TREE_OPERAND(exp, 1), target, want_value);
  }

  if (TREE_CODE(exp) == COND_EXPR && GET_MODE(target) == BLKmode) {
    rtx lab1 = gen_label_rtx();
    rtx lab2 = gen_label_rtx();
    emit_queue();
    target = protect_from_queue(target, 1);
    do_pending_stack_adjust();
    inhibit_defer_pop++;
    jumpifnot(TREE_OPERAND(exp, 0), lab1);
    store_expr(TREE_OPERAND(exp, 1), target, 0);
    emit_queue();
    emit_jump_insn(gen_jump(lab2));
    emit_barrier();
    emit_label(lab1);
    store_expr(TREE_OPERAND(exp, 2), target, 0);
    emit_queue();
    emit_label(lab2);
    inhibit_defer_pop--;
    return want_value ? target : nullptr;
  }

  machine_mode exp_mode = tree_mode(TREE_TYPE(exp));
  int exp_unsigned = TREE_UNSIGNED(TREE_TYPE(exp));

  if (want_value && GET_CODE(target) == MEM && !MEM_VOLATILE_P(target) && GET_MODE(target) != BLKmode) {
    temp = expand_expr(exp, cse_not_expected ? nullptr : target, GET_MODE(target), 0);
    if (GET_MODE(temp) != BLKmode && GET_MODE(temp) != VOIDmode) temp = copy_to_reg(temp);
    dont_return_target = true;
  } else if (queued_subexp_p(target)) {
    if (GET_MODE(target) != BLKmode && GET_MODE(target) != VOIDmode) {
      temp = gen_reg_rtx(GET_MODE(target));
      temp = expand_expr(exp, temp, GET_MODE(target), 0);
    } else {
      temp = expand_expr(exp, nullptr, GET_MODE(target), 0);
    }
    if (want_value && !(GET_CODE(target) == MEM && MEM_VOLATILE_P(target))) dont_return_target = true;
  } else if (GET_CODE(target) == SUBREG && SUBREG_PROMOTED_VAR_P(target)) {
    bool promoted_unsigned = SUBREG_PROMOTED_UNSIGNED_P(target);
    machine_mode reg_mode = GET_MODE(SUBREG_REG(target));
    if (!want_value) {
      if (exp_unsigned != (promoted_unsigned ? 1 : 0))
        exp = convert(signed_or_unsigned_type(promoted_unsigned, TREE_TYPE(exp)), exp);
      exp = convert(type_for_mode(reg_mode, promoted_unsigned), exp);
    }
    temp = expand_expr(exp, nullptr, VOIDmode, 0);
    if (want_value && GET_CODE(temp) == MEM &&
        (MEM_VOLATILE_P(temp) || reg_mentioned_p(SUBREG_REG(target), XEXP(temp, 0))))
      temp = copy_to_reg(temp);
    if (CONSTANT_P(temp) && GET_MODE(temp) == VOIDmode)
      temp = convert_modes(GET_MODE(SUBREG_REG(target)), tree_mode(TREE_TYPE(exp)), temp, promoted_unsigned);
    convert_move(SUBREG_REG(target), temp, promoted_unsigned);
    return want_value ? temp : nullptr;
  } else {
    temp = expand_expr(exp, target, GET_MODE(target), 0);
    if (!hard_reg_p(target) && !(GET_CODE(target) == MEM && MEM_VOLATILE_P(target)) && temp != target &&
        (CONSTANT_P(temp) || want_value))
      dont_return_target = true;
  }

  exp_mode = tree_mode(TREE_TYPE(exp));
  if (temp != target && TREE_CODE(exp) != ERROR_MARK) {
    if (CONSTANT_P(temp) && GET_MODE(temp) == VOIDmode && GET_MODE(target) != exp_mode)
      temp = convert_modes(GET_MODE(target), exp_mode, temp, TREE_UNSIGNED(TREE_TYPE(exp)));
    target = protect_from_queue(target, 1);
    if (GET_MODE(temp) != GET_MODE(target) && GET_MODE(temp) != VOIDmode) {
      int unsignedp = TREE_UNSIGNED(TREE_TYPE(exp));
      if (dont_return_target) {
        temp = convert_to_mode(GET_MODE(target), temp, unsignedp);
        emit_move_insn(target, temp);
      } else {
        convert_move(target, temp, unsignedp);
      }
    } else if (GET_MODE(temp) == BLKmode && TREE_CODE(exp) == STRING_CST) {
      rtx size = expr_size(exp);
      int string_align = TYPE_ALIGN(TREE_TYPE(exp)) / 8;
      int length = TREE_STRING_LENGTH(exp);
      if (GET_CODE(size) == CONST_INT && INTVAL(size) < length) {
        emit_block_move(target, temp, size, string_align);
      } else {
        tree copy_size =
            size_binop(MIN_EXPR, make_tree(sizetype, size), convert(sizetype, build_int_2_wide(length, 0)));
        rtx copy_size_rtx = expand_expr(copy_size, nullptr, VOIDmode, 0);
        rtx label = nullptr;
        emit_block_move(target, temp, copy_size_rtx, string_align);

        rtx addr;
        if (GET_CODE(copy_size_rtx) == CONST_INT) {
          addr = plus_constant(convert_to_mode(ptr_mode, XEXP(target, 0), 1), length);
          size = plus_constant(size, -length);
        } else {
          addr = force_reg(ptr_mode, convert_to_mode(ptr_mode, XEXP(target, 0), 1));
          addr = expand_binop(ptr_mode, add_optab, addr, copy_size_rtx, nullptr, 0, EXPAND_LIBCALL_WIDEN);
          size = expand_binop(ptr_mode, sub_optab, size, copy_size_rtx, nullptr, 0, EXPAND_LIBCALL_WIDEN);
          emit_cmp_insn(size, const0_rtx, LT, nullptr, GET_MODE(size), 0, 0);
          label = gen_label_rtx();
          emit_jump_insn((*bcc_gen_fctn[LT])(label));
        }
        if (size != const0_rtx)
          emit_library_call(memset_libfunc, 0, VOIDmode, 3, addr, SImode, const0_rtx, SImode, size, ptr_mode);
        if (label != nullptr) emit_label(label);
      }
    } else if (GET_MODE(temp) == BLKmode) {
      emit_block_move(target, temp, expr_size(exp), TYPE_ALIGN(TREE_TYPE(exp)) / 8);
    } else {
      emit_move_insn(target, temp);
    }
  }

  if (!want_value) return nullptr;
  if (dont_return_target && GET_CODE(temp) != MEM) return temp;
  if (GET_MODE(target) != BLKmode && !hard_reg_p(target)) return copy_to_reg(target);
  return target;
}

// Stores EXP into the BITSIZE-bit field at bit BITPOS of TARGET, accessed in
// MODE (VOIDmode for a bit-field): through store_bit_field for a bit-field,
// a register target or a mode without direct stores (a block-mode field of
// a register goes through a stack copy), else by store_expr into the field's
// memory.  With VALUE_MODE other than VOIDmode returns the stored value in
// that mode (masked or sign-extended to the field's width, ALIGN and
// TOTAL_SIZE describing the object), else const0_rtx or null.
rtx store_field(rtx target, int bitsize, int bitpos, machine_mode mode, tree exp, machine_mode value_mode,
                int unsignedp, int align, int total_size) {
  unsigned width_mask = bitsize >= 0 && bitsize < 32 ? (1u << bitsize) - 1 : 0;

  if (mode == BLKmode && (GET_CODE(target) == REG || GET_CODE(target) == SUBREG)) {
    // An unaligned field of a union held in a register goes through memory.
    rtx object = assign_stack_temp(GET_MODE(target), GET_MODE_SIZE(GET_MODE(target)), 0);
    set_rtx_flag(object, RTX_S_FLAG, true);
    rtx blk_object = copy_rtx(object);
    set_rtx_flag(blk_object, RTX_S_FLAG, true);
    PUT_MODE(blk_object, BLKmode);
    if (bitsize != GET_MODE_BITSIZE(GET_MODE(target))) emit_move_insn(object, target);
    store_field(blk_object, bitsize, bitpos, mode, exp, VOIDmode, 0, align, total_size);
    emit_move_insn(target, object);
    return blk_object;
  }

  if (mode == VOIDmode || (mode != BLKmode && !direct_store[mode]) || GET_CODE(target) == REG ||
      GET_CODE(target) == SUBREG) {
    rtx temp = expand_expr(exp, nullptr, VOIDmode, 0);
    machine_mode exp_mode = tree_mode(TREE_TYPE(exp));
    if (mode != VOIDmode && mode != BLKmode && mode != exp_mode) temp = convert_modes(mode, exp_mode, temp, 1);
    store_bit_field(target, bitsize, bitpos, mode, temp, align, total_size);
    if (value_mode != VOIDmode) {
      if (width_mask != 0 && !(GET_CODE(target) == MEM && MEM_VOLATILE_P(target))) {
        // The stored value, not a re-read of the field.
        tree count;
        machine_mode tmode = GET_MODE(temp);
        if (tmode == VOIDmode) {
          // A constant is cut in a register of the value's mode, so that
          // the value takes the form of any other of that mode.
          tmode = value_mode;
          if (CONSTANT_P(temp)) temp = force_reg(tmode, convert_modes(tmode, exp_mode, temp, 0));
        }
        if (unsignedp) return expand_and(temp, gen_int(static_cast<int>(width_mask)), nullptr);
        count = build_int_2_wide(static_cast<unsigned>(GET_MODE_BITSIZE(tmode) - bitsize), 0);
        temp = expand_shift(ALSHIFT_EXPR, tmode, temp, count, nullptr, 0);
        return expand_shift(ARSHIFT_EXPR, tmode, temp, count, nullptr, 0);
      }
      return extract_bit_field(target, bitsize, bitpos, unsignedp, nullptr, value_mode, VOIDmode, align, total_size);
    }
    return const0_rtx;
  }

  rtx addr = XEXP(target, 0);
  if (value_mode != VOIDmode && GET_CODE(addr) != REG && !CONSTANT_ADDRESS_P(addr) &&
      !(GET_CODE(addr) == PLUS && GET_CODE(XEXP(addr, 1)) == CONST_INT &&
        (XEXP(addr, 0) == virtual_incoming_args_rtx || XEXP(addr, 0) == virtual_stack_vars_rtx)))
    addr = copy_to_reg(addr);
  rtx field = change_address(target, mode, plus_constant(addr, bitpos / 8));
  set_rtx_flag(field, RTX_S_FLAG, true);
  return store_expr(exp, field, value_mode != VOIDmode);
}

// Looks through the component, bit-field and array references of EXP, and
// the conversions that keep the mode, down to the object they select from,
// and returns that object.  Writes the reference's size in bits (*PBITSIZE,
// -1 when variable), its constant bit position from the object's start
// (*PBITPOS) and the variable part of the position in bytes (*POFFSET, null
// when none), the mode to access it in (*PMODE: VOIDmode for a bit-field
// that is no whole unit, BLKmode for a variable size), its signedness
// (*PUNSIGNEDP), and sets *PVOLATILEP when a volatile reference was passed.
tree get_inner_reference(tree exp, int *pbitsize, int *pbitpos, tree *poffset, machine_mode *pmode,
                         int *punsignedp, int *pvolatilep) {
  tree size_tree = nullptr;
  machine_mode mode = VOIDmode;
  tree offset = integer_zero_node;

  if (TREE_CODE(exp) == COMPONENT_REF) {
    size_tree = DECL_SIZE(TREE_OPERAND(exp, 1));
    if (!DECL_BIT_FIELD(TREE_OPERAND(exp, 1))) mode = decl_mode(TREE_OPERAND(exp, 1));
    *punsignedp = TREE_UNSIGNED(TREE_OPERAND(exp, 1));
  } else if (TREE_CODE(exp) == BIT_FIELD_REF) {
    size_tree = TREE_OPERAND(exp, 1);
    *punsignedp = TREE_UNSIGNED(exp);
  } else {
    mode = tree_mode(TREE_TYPE(exp));
    *pbitsize = GET_MODE_BITSIZE(mode);
    *punsignedp = TREE_UNSIGNED(TREE_TYPE(exp));
  }

  if (size_tree != nullptr) {
    if (TREE_CODE(size_tree) != INTEGER_CST) {
      mode = BLKmode;
      *pbitsize = -1;
    } else {
      *pbitsize = static_cast<int>(TREE_INT_CST_LOW(size_tree));
    }
  }

  *pbitpos = 0;
  // A constant position in bits joins the bit position while that fits its
  // 31 bits (objects of 256 MB and more have positions that do not); the
  // bytes of a larger one join the offset.
  auto add_bits = [&](tree bits) {
    auto low = static_cast<std::int64_t>(TREE_INT_CST_LOW(bits));
    if (TREE_INT_CST_HIGH(bits) == 0 && *pbitpos + low <= 0x7fffffff) {
      *pbitpos = static_cast<int>(*pbitpos + low);
      return;
    }
    offset = size_binop(PLUS_EXPR, offset, size_binop(FLOOR_DIV_EXPR, bits, size_int(8)));
    *pbitpos += static_cast<int>(low & 7);
  };
  for (;;) {
    if (TREE_CODE(exp) == COMPONENT_REF || TREE_CODE(exp) == BIT_FIELD_REF) {
      tree pos = TREE_CODE(exp) == COMPONENT_REF ? DECL_FIELD_BITPOS(TREE_OPERAND(exp, 1)) : TREE_OPERAND(exp, 2);
      if (pos == nullptr) break;
      if (TREE_CODE(pos) == PLUS_EXPR) {
        tree constant, var;
        if (TREE_CODE(TREE_OPERAND(pos, 0)) == INTEGER_CST) {
          constant = TREE_OPERAND(pos, 0);
          var = TREE_OPERAND(pos, 1);
        } else if (TREE_CODE(TREE_OPERAND(pos, 1)) == INTEGER_CST) {
          constant = TREE_OPERAND(pos, 1);
          var = TREE_OPERAND(pos, 0);
        } else {
          expand_internal_error("a field position that is neither constant nor a sum with a constant");
        }
        add_bits(constant);
        offset = size_binop(PLUS_EXPR, offset, size_binop(EXACT_DIV_EXPR, var, size_int(8)));
      } else if (TREE_CODE(pos) == INTEGER_CST) {
        add_bits(pos);
      } else {
        offset = size_binop(PLUS_EXPR, offset, size_binop(FLOOR_DIV_EXPR, pos, size_int(8)));
      }
    } else if (TREE_CODE(exp) == ARRAY_REF) {
      tree index = TREE_OPERAND(exp, 1);
      tree domain = TYPE_DOMAIN(TREE_TYPE(TREE_OPERAND(exp, 0)));
      tree low_bound = domain != nullptr ? TYPE_MIN_VALUE(domain) : integer_zero_node;
      tree index_type = TREE_TYPE(index);
      if (!integer_zerop(low_bound))
        index = fold(build(MINUS_EXPR, index_type, index, convert(sizetype, low_bound)));
      if (TYPE_PRECISION(index_type) != TYPE_PRECISION(sizetype)) {
        index = convert(type_for_size(TYPE_PRECISION(sizetype), 0), index);
        index_type = TREE_TYPE(index);
      }
      tree elt_size = TYPE_SIZE(TREE_TYPE(exp));
      if (TREE_CODE(index) == INTEGER_CST && TREE_CODE(elt_size) == INTEGER_CST &&
          TREE_INT_CST_HIGH(elt_size) >= 0 && TREE_INT_CST_HIGH(elt_size) < (1 << 20)) {
        // A constant element: its position in bits computed exactly, from
        // the index as its type reads it (a negative index lies before the
        // array).
        std::int64_t value = TREE_UNSIGNED(index_type) ? static_cast<std::int64_t>(TREE_INT_CST_LOW(index))
                                                       : static_cast<std::int32_t>(TREE_INT_CST_LOW(index));
        std::int64_t bits = (static_cast<std::int64_t>(TREE_INT_CST_HIGH(elt_size)) << 32 | TREE_INT_CST_LOW(elt_size)) * value;
        if (*pbitpos + bits >= INT_MIN && *pbitpos + bits <= INT_MAX) {
          *pbitpos = static_cast<int>(*pbitpos + bits);
        } else {
          std::int64_t bytes = bits >= 0 ? bits / 8 : -((-bits + 7) / 8);
          tree byte_offset = typed_int_cst(static_cast<unsigned>(bytes), static_cast<int>(bytes >> 32), sizetype);
          offset = size_binop(PLUS_EXPR, offset, byte_offset);
          *pbitpos += static_cast<int>(bits - bytes * 8);
        }
        if (TREE_THIS_VOLATILE(exp)) *pvolatilep = 1;
        exp = TREE_OPERAND(exp, 0);
        continue;
      }
      index = fold(build(MULT_EXPR, index_type, index, TYPE_SIZE(TREE_TYPE(exp))));
      if (TREE_CODE(index) == INTEGER_CST && TREE_INT_CST_HIGH(index) == 0)
        *pbitpos = static_cast<int>(static_cast<unsigned>(*pbitpos) + TREE_INT_CST_LOW(index));
      else
        offset = size_binop(PLUS_EXPR, offset, size_binop(FLOOR_DIV_EXPR, index, size_int(8)));
    } else if (TREE_CODE(exp) != NON_LVALUE_EXPR &&
               !((TREE_CODE(exp) == NOP_EXPR || TREE_CODE(exp) == CONVERT_EXPR) &&
                 !(TREE_CODE(TREE_TYPE(exp)) == UNION_TYPE &&
                   TREE_CODE(TREE_TYPE(TREE_OPERAND(exp, 0))) != UNION_TYPE) &&
                 TYPE_MODE(TREE_TYPE(exp)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(exp, 0))))) {
      break;
    }
    if (TREE_THIS_VOLATILE(exp)) *pvolatilep = 1;
    exp = TREE_OPERAND(exp, 0);
  }

  // A bit-field that is a whole unit of an integer mode.
  if (mode == VOIDmode && *pbitsize != 0 && *pbitpos % *pbitsize == 0) {
    mode = mode_for_size(*pbitsize, MCLASS_INT, 0);
    if (mode == BLKmode) mode = VOIDmode;
  }

  if (integer_zerop(offset)) offset = nullptr;
  if (offset != nullptr && contains_placeholder_p(offset)) offset = build(WITH_RECORD_EXPR, sizetype, offset, exp);

  *pmode = mode;
  *poffset = offset;
  return exp;
}

rtx force_operand(rtx value, rtx target) {
  rtx subtarget = target != nullptr && GET_CODE(target) == REG ? target : nullptr;
  rtx_code code = GET_CODE(value);
  if (code == MULT) {
    rtx op2 = XEXP(value, 1);
    if (!CONSTANT_P(op2) && !(GET_CODE(op2) == REG && op2 != subtarget)) subtarget = nullptr;
    return expand_mult(GET_MODE(value), force_operand(XEXP(value, 0), subtarget), force_operand(op2, nullptr), target,
                       0);
  }
  if (code == PLUS || code == MINUS) {
    optab binoptab = code == PLUS ? add_optab : sub_optab;
    rtx op2 = XEXP(value, 1);
    if (!CONSTANT_P(op2) && !(GET_CODE(op2) == REG && op2 != subtarget)) subtarget = nullptr;
    if (code == MINUS && GET_CODE(op2) == CONST_INT) {
      binoptab = add_optab;
      op2 = negate_rtx(GET_MODE(value), op2);
    }
    // Adding a constant to a virtual register first keeps the sum a
    // register plus a constant once the register is instantiated.
    if (binoptab == add_optab && GET_CODE(op2) == CONST_INT && GET_CODE(XEXP(value, 0)) == PLUS &&
        GET_CODE(XEXP(XEXP(value, 0), 0)) == REG && REGNO(XEXP(XEXP(value, 0), 0)) >= FIRST_PSEUDO_REGISTER &&
        REGNO(XEXP(XEXP(value, 0), 0)) <= LAST_VIRTUAL_REGISTER) {
      rtx temp = expand_binop(GET_MODE(value), binoptab, XEXP(XEXP(value, 0), 0), op2, subtarget, 0,
                              EXPAND_LIBCALL_WIDEN);
      return expand_binop(GET_MODE(value), binoptab, temp, force_operand(XEXP(XEXP(value, 0), 1), nullptr), target, 0,
                          EXPAND_LIBCALL_WIDEN);
    }
    rtx tmp = force_operand(XEXP(value, 0), subtarget);
    return expand_binop(GET_MODE(value), binoptab, tmp, force_operand(op2, nullptr), target, 0, EXPAND_LIBCALL_WIDEN);
  }
  return value;
}

namespace {

// Whether x can hold a value while exp, whose rtl is exp_rtl, is computed.
int safe_from_rtl(rtx x, tree exp, rtx exp_rtl) {
  if (GET_CODE(exp_rtl) == SUBREG) {
    exp_rtl = SUBREG_REG(exp_rtl);
    if (GET_CODE(exp_rtl) == REG && REGNO(exp_rtl) < FIRST_PSEUDO_REGISTER) return 0;
  }
  return !(rtx_equal_p(x, exp_rtl) || (GET_CODE(x) == MEM && GET_CODE(exp_rtl) == MEM && !TREE_READONLY(exp)));
}

}  // namespace

// Whether X (a register or memory about to receive a value) may be written
// before EXP is computed, that is, whether EXP neither reads nor writes it:
// constants are safe, declarations and already-expanded expressions are
// judged by their rtl, a call not yet expanded may touch any hard register
// or memory, an indirect reference any memory.  Returns 1 when safe, 0 when
// not (or unknown).  A method call is an internal error.
int safe_from_p(rtx x, tree exp) {
  if (x == nullptr) return 1;
  if (TREE_TYPE(exp) != nullptr && TYPE_SIZE(TREE_TYPE(exp)) != nullptr &&
      TREE_CODE(TYPE_SIZE(TREE_TYPE(exp))) != INTEGER_CST && GET_MODE(x) == BLKmode)
    return 1;

  if (GET_CODE(x) == SUBREG) {
    x = SUBREG_REG(x);
    if (GET_CODE(x) == REG && REGNO(x) < FIRST_PSEUDO_REGISTER) return 0;
  }

  if (GET_CODE(x) == MEM && (XEXP(x, 0) == virtual_outgoing_args_rtx ||
                             (GET_CODE(XEXP(x, 0)) == PLUS && XEXP(XEXP(x, 0), 0) == virtual_outgoing_args_rtx)))
    return 1;

  rtx exp_rtl = nullptr;
  switch (TREE_CODE_CLASS(TREE_CODE(exp))) {
    case 'd':
      exp_rtl = DECL_RTL(exp);
      break;
    case 'c':
      return 1;
    case 'x':
      if (TREE_CODE(exp) == TREE_LIST)
        return (TREE_VALUE(exp) == nullptr || safe_from_p(x, TREE_VALUE(exp))) &&
               (TREE_CHAIN(exp) == nullptr || safe_from_p(x, TREE_CHAIN(exp)));
      return 0;
    case '1':
      return safe_from_p(x, TREE_OPERAND(exp, 0));
    case '2':
    case '<':
      return safe_from_p(x, TREE_OPERAND(exp, 0)) && safe_from_p(x, TREE_OPERAND(exp, 1));
    case 'e':
    case 'r':
      switch (TREE_CODE(exp)) {
        case ADDR_EXPR:
          return staticp(TREE_OPERAND(exp, 0)) || safe_from_p(x, TREE_OPERAND(exp, 0));
        case INDIRECT_REF:
          if (GET_CODE(x) == MEM) return 0;
          break;
        case CALL_EXPR:
          exp_rtl = CALL_EXPR_RTL(exp);
          if (exp_rtl == nullptr) {
            if ((GET_CODE(x) == REG && REGNO(x) < FIRST_PSEUDO_REGISTER) || GET_CODE(x) == MEM) return 0;
          }
          break;
        case RTL_EXPR:
          if (RTL_EXPR_SEQUENCE(exp) != nullptr && RTL_EXPR_SEQUENCE(exp) != const0_rtx) return 0;
          exp_rtl = RTL_EXPR_RTL(exp);
          if (exp_rtl == nullptr) return 1;
          break;
        case WITH_CLEANUP_EXPR:
          exp_rtl = TREE_OPERAND_RTL(exp, 1);
          break;
        case CLEANUP_POINT_EXPR:
          return safe_from_p(x, TREE_OPERAND(exp, 0));
        case SAVE_EXPR:
          exp_rtl = SAVE_EXPR_RTL(exp);
          break;
        case BIND_EXPR:
          return safe_from_p(x, TREE_OPERAND(exp, 1));
        case METHOD_CALL_EXPR:
          expand_internal_error("a method call reached the expander");
        default:
          break;
      }
      if (exp_rtl == nullptr) {
        int nops = first_rtl_op(TREE_CODE(exp));
        for (int i = 0; i < nops; i++)
          if (TREE_OPERAND(exp, i) != nullptr && !safe_from_p(x, TREE_OPERAND(exp, i))) return 0;
        return 1;
      }
      break;
    default:
      break;
  }
  if (exp_rtl != nullptr) return safe_from_rtl(x, exp, exp_rtl);
  return 1;
}

int fixed_type_p(tree exp) {
  switch (TREE_CODE(exp)) {
    case VAR_DECL:
    case PARM_DECL:
    case CALL_EXPR:
    case TARGET_EXPR:
    case COMPONENT_REF:
    case ARRAY_REF:
      return 1;
    default:
      return 0;
  }
}

tree save_noncopied_parts(tree lhs, tree list) {
  tree parts = nullptr;
  for (tree tail = list; tail != nullptr; tail = TREE_CHAIN(tail)) {
    if (TREE_CODE(TREE_VALUE(tail)) == TREE_LIST) {
      parts = chainon(parts, save_noncopied_parts(lhs, TREE_VALUE(tail)));
      continue;
    }
    tree part = TREE_VALUE(tail);
    tree part_type = TREE_TYPE(part);
    tree to_be_saved = build(COMPONENT_REF, part_type, lhs, part);
    rtx target = assign_stack_temp(tree_mode(part_type), int_size_in_bytes(part_type), 0);
    set_rtx_flag(target, RTX_S_FLAG, AGGREGATE_TYPE_P(part_type));
    if (!memory_address_p(tree_mode(part_type), XEXP(target, 0)))
      target = change_address(target, tree_mode(part_type), nullptr);
    tree value = make_node(RTL_EXPR);
    TREE_TYPE(value) = part_type;
    RTL_EXPR_RTL(value) = target;
    RTL_EXPR_SEQUENCE(value) = nullptr;
    parts = tree_cons(to_be_saved, value, parts);
    store_expr(TREE_PURPOSE(parts), RTL_EXPR_RTL(TREE_VALUE(parts)), 0);
  }
  return parts;
}

tree init_noncopied_parts(tree lhs, tree list) {
  tree parts = nullptr;
  for (tree tail = list; tail != nullptr; tail = TREE_CHAIN(tail)) {
    if (TREE_CODE(TREE_VALUE(tail)) == TREE_LIST) {
      parts = chainon(parts, init_noncopied_parts(lhs, TREE_VALUE(tail)));
    } else if (TREE_PURPOSE(tail) != nullptr) {
      tree part = TREE_VALUE(tail);
      tree to_be_initialized = build(COMPONENT_REF, TREE_TYPE(part), lhs, part);
      parts = tree_cons(TREE_PURPOSE(tail), to_be_initialized, parts);
    }
  }
  return parts;
}

}  // namespace compiler
