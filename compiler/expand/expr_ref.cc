// The expression expander's cases that make memory references and
// addresses, convert between types, and build or take apart complex values.
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

rtx expand_indirect_ref(expand_call_state &s) {
  tree exp = s.exp;
  tree exp1 = TREE_OPERAND(exp, 0);
  rtx op0;
  if (TREE_CODE(exp1) == SAVE_EXPR && SAVE_EXPR_RTL(exp1) == nullptr && tree_mode(TREE_TYPE(exp1)) == ptr_mode) {
    op0 = expand_expr(TREE_OPERAND(exp1, 0), nullptr, VOIDmode, INTENT_SUM);
    op0 = memory_address(s.mode, op0);
    op0 = copy_all_regs(op0);
    SAVE_EXPR_RTL(exp1) = op0;
  } else {
    op0 = expand_expr(exp1, nullptr, VOIDmode, INTENT_SUM);
    op0 = memory_address(s.mode, op0);
  }
  rtx temp = gen_rtx(MEM, s.mode, op0);
  bool in_struct = TREE_CODE(exp1) == PLUS_EXPR ||
                   (TREE_CODE(exp1) == SAVE_EXPR && TREE_CODE(TREE_OPERAND(exp1, 0)) == PLUS_EXPR) ||
                   AGGREGATE_TYPE_P(TREE_TYPE(exp)) ||
                   (TREE_CODE(exp1) == ADDR_EXPR && AGGREGATE_TYPE_P(TREE_TYPE(TREE_OPERAND(exp1, 0))));
  set_rtx_flag(temp, RTX_S_FLAG, in_struct);
  set_rtx_flag(temp, RTX_V_FLAG, TREE_THIS_VOLATILE(exp) || flag_volatile);
  set_rtx_flag(temp, RTX_U_FLAG, TREE_READONLY(exp) && TREE_STATIC(exp));
  return temp;
}

rtx expand_component(expand_call_state &s);

// A character of a string constant as a sign-extended constant.
rtx string_char(tree string, unsigned index) {
  return gen_int(static_cast<signed char>(TREE_STRING_POINTER(string)[index]));
}

// Expands the ARRAY_REF s.exp.  A variable index or element size becomes
// address arithmetic and an indirect reference; a constant index reads a
// byte of a string constant, an element of a constant constructor, or (when
// optimizing) a scalar element or a byte of the initialiser of a read-only
// variable directly; anything else is expanded as a component reference by
// expand_component.  Returns the element's rtx.
rtx expand_array_ref(expand_call_state &s) {
  tree exp = s.exp;
  tree array = TREE_OPERAND(exp, 0);
  tree domain = TYPE_DOMAIN(TREE_TYPE(array));
  tree low_bound = domain != nullptr ? TYPE_MIN_VALUE(domain) : integer_zero_node;
  tree index = TREE_OPERAND(exp, 1);

  if (TREE_CODE(TREE_TYPE(array)) != ARRAY_TYPE) expand_internal_error("an array reference to something not an array");

  if (TREE_CODE(low_bound) != INTEGER_CST && contains_placeholder_p(low_bound))
    low_bound = build(WITH_RECORD_EXPR, sizetype, low_bound, exp);
  if (!integer_zerop(low_bound))
    index = fold(build(MINUS_EXPR, TREE_TYPE(index), index, convert(sizetype, low_bound)));

  tree elt_type = TREE_TYPE(TREE_TYPE(array));
  if (TREE_CODE(index) != INTEGER_CST || TREE_CODE(TYPE_SIZE(elt_type)) != INTEGER_CST) {
    // Address arithmetic, then an indirect reference.
    tree variant_type = build_type_variant(elt_type, TREE_READONLY(exp), TREE_THIS_VOLATILE(exp));
    tree array_adr = build1(ADDR_EXPR, build_pointer_type(variant_type), array);
    TREE_SIDE_EFFECTS(array_adr) = 0;
    tree elt_size = size_in_bytes(elt_type);
    if (TYPE_PRECISION(TREE_TYPE(index)) != TYPE_PRECISION(sizetype)) {
      index = convert(type_for_size(TYPE_PRECISION(sizetype), 0), index);
    }
    if (TREE_CODE(elt_size) != INTEGER_CST && contains_placeholder_p(elt_size))
      elt_size = build(WITH_RECORD_EXPR, TREE_TYPE(elt_size), elt_size, array);
    tree offset =
        fold(build1(NOP_EXPR, build_pointer_type(variant_type),
                    fold(build(MULT_EXPR, TREE_TYPE(index), index, convert(TREE_TYPE(index), elt_size)))));
    tree elt = build1(INDIRECT_REF, elt_type, fold(build(PLUS_EXPR, TREE_TYPE(array_adr), array_adr, offset)));
    TREE_SIDE_EFFECTS(elt) = TREE_SIDE_EFFECTS(exp);
    TREE_THIS_VOLATILE(elt) = TREE_THIS_VOLATILE(exp);
    TREE_READONLY(elt) = TREE_READONLY(exp);
    return expand_expr(elt, s.target, s.tmode, s.modifier);
  }

  // Constant index of a constant array.
  if (TREE_CODE(array) == STRING_CST && TREE_INT_CST_HIGH(index) == 0 &&
      TREE_INT_CST_LOW(index) < static_cast<unsigned>(TREE_STRING_LENGTH(array)) &&
      GET_MODE_CLASS(s.mode) == MCLASS_INT && GET_MODE_SIZE(s.mode) == 1)
    return string_char(array, TREE_INT_CST_LOW(index));

  if (TREE_CODE(array) == CONSTRUCTOR && !TREE_SIDE_EFFECTS(array) && TREE_INT_CST_HIGH(index) == 0) {
    tree elem = CONSTRUCTOR_ELTS(array);
    for (unsigned i = TREE_INT_CST_LOW(index); elem != nullptr && i != 0; i--) elem = TREE_CHAIN(elem);
    if (elem != nullptr) return expand_expr(fold(TREE_VALUE(elem)), s.target, s.tmode, s.modifier);
  }

  if (optimize > 0 && TREE_READONLY(array) && !TREE_SIDE_EFFECTS(array) && TREE_CODE(array) == VAR_DECL &&
      DECL_INITIAL(array) != nullptr && TREE_CODE(DECL_INITIAL(array)) != ERROR_MARK &&
      TREE_INT_CST_HIGH(index) == 0) {
    tree init = DECL_INITIAL(array);
    if (TREE_CODE(init) == CONSTRUCTOR) {
      tree elem = CONSTRUCTOR_ELTS(init);
      while (elem != nullptr && !(TREE_PURPOSE(elem) != nullptr && tree_int_cst_equal(TREE_PURPOSE(elem), index)))
        elem = TREE_CHAIN(elem);
      // Only a scalar element is taken from the initialiser; an aggregate
      // one is read from the variable (its initialiser may already have
      // been written out and its nested lists consumed).
      if (elem != nullptr && TREE_CODE(TREE_VALUE(elem)) != CONSTRUCTOR)
        return expand_expr(fold(TREE_VALUE(elem)), s.target, s.tmode, s.modifier);
    } else if (TREE_CODE(init) == STRING_CST &&
               TREE_INT_CST_LOW(index) < static_cast<unsigned>(TREE_STRING_LENGTH(init)) &&
               GET_MODE_CLASS(s.mode) == MCLASS_INT && GET_MODE_SIZE(s.mode) == 1) {
      // Only a string of single bytes is indexed by bytes; the elements of
      // a wide string are read from memory.
      return string_char(init, TREE_INT_CST_LOW(index));
    }
  }
  return expand_component(s);
}

// Expands the COMPONENT_REF, BIT_FIELD_REF or ARRAY_REF s.exp: takes the
// field of a constructor not yet in memory directly, else finds the
// innermost object by get_inner_reference, expands it, adds a variable
// offset to its address, and either extracts the bits (a bit-field, an
// object in a register, or a mode the target cannot load directly) or
// makes a memory reference at the byte position.  Returns the field's rtx,
// converted into s.target (or a new register) when its mode differs from
// the wanted one; a block-mode bit-field is copied into a stack temporary.
rtx expand_component(expand_call_state &s) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  tree_code code = s.code;

  // A field of a constructor not yet in memory.
  if (code != ARRAY_REF && TREE_CODE(TREE_OPERAND(exp, 0)) == CONSTRUCTOR &&
      TREE_CST_RTL(TREE_OPERAND(exp, 0)) == nullptr) {
    for (tree elt = CONSTRUCTOR_ELTS(TREE_OPERAND(exp, 0)); elt != nullptr; elt = TREE_CHAIN(elt))
      if (TREE_PURPOSE(elt) == TREE_OPERAND(exp, 1))
        return expand_expr(TREE_VALUE(elt), s.target, s.tmode, s.modifier);
  }

  int bitsize, bitpos, unsignedp, volatilep = 0;
  tree offset;
  machine_mode mode1;
  tree tem = get_inner_reference(exp, &bitsize, &bitpos, &offset, &mode1, &unsignedp, &volatilep);
  if (tem == exp) expand_internal_error("a component reference whose object is itself");

  rtx op0 = expand_expr(tem,
                        TREE_CODE(TREE_TYPE(tem)) == UNION_TYPE && TREE_CODE(TYPE_SIZE(TREE_TYPE(tem))) != INTEGER_CST
                            ? s.target
                            : nullptr,
                        VOIDmode, INTENT_SUM);
  if (CONSTANT_P(op0)) {
    machine_mode inner_mode = tree_mode(TREE_TYPE(tem));
    if (inner_mode != BLKmode)
      op0 = force_reg(inner_mode, op0);
    else
      op0 = validize_mem(force_const_mem(inner_mode, op0));
  }

  int alignment = TYPE_ALIGN(TREE_TYPE(tem)) / 8;
  if (offset != nullptr) {
    rtx offset_rtx = expand_expr(offset, nullptr, VOIDmode, INTENT_VALUE);
    if (GET_CODE(op0) != MEM) expand_internal_error("a variable offset into an object not in memory:", op0);
    op0 = change_address(op0, VOIDmode,
                         gen_rtx(PLUS, ptr_mode, XEXP(op0, 0), force_reg(ptr_mode, offset_rtx)));
    if (code == COMPONENT_REF || code == BIT_FIELD_REF) alignment = TYPE_ALIGN(TREE_TYPE(TREE_OPERAND(exp, 0))) / 8;
  }

  if (GET_CODE(op0) == MEM && volatilep && !MEM_VOLATILE_P(op0)) {
    op0 = copy_rtx(op0);
    set_rtx_flag(op0, RTX_V_FLAG, true);
  }

  if (mode1 == VOIDmode || GET_CODE(op0) == REG || GET_CODE(op0) == SUBREG ||
      (s.modifier == INTENT_VALUE && mode1 != BLKmode && !direct_load[mode1])) {
    machine_mode ext_mode = mode;
    if (ext_mode == BLKmode) ext_mode = mode_for_size(bitsize, MCLASS_INT, 1);
    if (ext_mode == BLKmode) expand_internal_error("a block-mode bit-field with no integer mode:", op0);
    rtx val = extract_bit_field(validize_mem(op0), bitsize, bitpos, unsignedp, s.target, ext_mode, ext_mode,
                                alignment, int_size_in_bytes(TREE_TYPE(tem)));
    if (mode == BLKmode) {
      rtx new_ = assign_stack_temp(ext_mode, bitsize / 8, 0);
      emit_move_insn(new_, val);
      new_ = copy_rtx(new_);
      PUT_MODE(new_, BLKmode);
      set_rtx_flag(new_, RTX_S_FLAG, true);
      return new_;
    }
    return val;
  }

  bool was_volatile = GET_CODE(op0) == MEM && MEM_VOLATILE_P(op0);
  if (s.modifier == INTENT_SUM || s.modifier == INTENT_CONST_ADDRESS || s.modifier == INTENT_INITIALIZER)
    op0 = gen_rtx(MEM, mode1, plus_constant(XEXP(op0, 0), bitpos / 8));
  else
    op0 = change_address(op0, mode1, plus_constant(XEXP(op0, 0), bitpos / 8));
  set_rtx_flag(op0, RTX_S_FLAG, true);
  set_rtx_flag(op0, RTX_V_FLAG, was_volatile || volatilep);

  if (mode == mode1 || mode1 == BLKmode || mode1 == s.tmode) return op0;
  rtx target = s.target;
  if (target == nullptr) target = gen_reg_rtx(s.tmode != VOIDmode ? s.tmode : mode);
  convert_move(target, op0, unsignedp);
  return target;
}

// Expands the ADDR_EXPR s.exp: the trampoline of a nested function, else
// the address of its operand's memory, moving a constant into the constant
// pool and a register value into a stack temporary whose address is taken
// (marked so the slot is not reused).  An INTENT_SUM or initializer caller
// gets the address as it stands; others get it as an operand, in a register
// under -fforce-addr (then marked as a pointer).  Returns the address (the
// operand's own rtx when the value is ignored, const0_rtx for an error
// operand); the address of something not in memory is an internal error.
rtx expand_addr_expr(expand_call_state &s) {
  tree exp = s.exp;
  tree operand = TREE_OPERAND(exp, 0);
  rtx op0;
  rtx remembered_address = nullptr;

  if (TREE_CODE(operand) == FUNCTION_DECL && decl_function_context(operand) != nullptr) {
    op0 = trampoline_address(operand);
    op0 = force_operand(op0, s.target);
  } else if (TREE_CODE(operand) == ERROR_MARK) {
    return const0_rtx;
  } else {
    op0 = expand_expr(operand, s.ignore ? const0_rtx : nullptr, VOIDmode,
                      s.modifier == INTENT_INITIALIZER ? INTENT_INITIALIZER : INTENT_CONST_ADDRESS);
    if (s.ignore) return op0;

    machine_mode inner_mode = tree_mode(TREE_TYPE(operand));
    if (CONSTANT_P(op0)) {
      op0 = force_const_mem(inner_mode, op0);
    } else if (GET_CODE(op0) == MEM) {
      mark_temp_addr_taken(op0);
      remembered_address = XEXP(op0, 0);
    } else if (GET_CODE(op0) == REG || GET_CODE(op0) == SUBREG || GET_CODE(op0) == CONCAT) {
      rtx memloc = assign_stack_temp(inner_mode, int_size_in_bytes(TREE_TYPE(operand)), 1);
      set_rtx_flag(memloc, RTX_S_FLAG, AGGREGATE_TYPE_P(TREE_TYPE(operand)));
      mark_temp_addr_taken(memloc);
      emit_move_insn(memloc, op0);
      op0 = memloc;
    }
    if (GET_CODE(op0) != MEM) expand_internal_error("the address of something not in memory:", op0);

    if (s.modifier == INTENT_SUM || s.modifier == INTENT_INITIALIZER) return XEXP(op0, 0);
    op0 = force_operand(XEXP(op0, 0), s.target);
  }

  if (flag_force_addr && GET_CODE(op0) != REG) op0 = force_reg(SImode, op0);
  if (GET_CODE(op0) == REG) mark_reg_pointer(op0);
  if (remembered_address != nullptr) update_temp_slot_address(remembered_address, op0);
  return op0;
}

// Expands the conversion s.exp (NOP_EXPR, CONVERT_EXPR and the like).  A
// conversion to a union stores the operand into the target (a new stack
// temporary or register when none was given) at offset zero; one that keeps
// the mode expands the operand into the target as it is; any other extends
// or truncates it by the operand's signedness (a constant converted at once,
// an initializer as an extension rtx).  Returns the converted value's rtx.
rtx expand_conversion(expand_call_state &s) {
  tree exp = s.exp;
  tree operand = TREE_OPERAND(exp, 0);
  tree op_type = TREE_TYPE(operand);
  machine_mode mode = s.mode;
  rtx target = s.target;

  if (TREE_CODE(s.type) == UNION_TYPE) {
    if (target == nullptr) {
      if (mode == BLKmode) {
        if (TYPE_SIZE(s.type) == nullptr || TREE_CODE(TYPE_SIZE(s.type)) != INTEGER_CST)
          expand_internal_error("a conversion to a union of variable size");
        target = assign_stack_temp(BLKmode, int_size_in_bytes(s.type), 0);
        set_rtx_flag(target, RTX_S_FLAG, AGGREGATE_TYPE_P(s.type));
      } else {
        target = gen_reg_rtx(s.tmode != VOIDmode ? s.tmode : mode);
      }
    }
    if (GET_CODE(target) == MEM)
      store_expr(operand, change_address(target, tree_mode(op_type), nullptr), 0);
    else if (GET_CODE(target) == REG)
      store_field(target, GET_MODE_BITSIZE(tree_mode(op_type)), 0, tree_mode(op_type), operand, VOIDmode, 0, 1,
                  int_size_in_bytes(op_type));
    else
      expand_internal_error("a conversion to a union into neither memory nor a register:", target);
    return target;
  }

  if (mode == tree_mode(op_type)) {
    rtx op0 = expand_expr(operand, target, VOIDmode, s.modifier);
    if (TREE_UNSIGNED(op_type) != TREE_UNSIGNED(s.type) && GET_CODE(op0) == SUBREG)
      set_rtx_flag(op0, RTX_S_FLAG, false);
    return op0;
  }

  rtx op0 = expand_expr(operand, nullptr, mode, INTENT_VALUE);
  if (GET_MODE(op0) == mode) return op0;
  int op_unsigned = TREE_UNSIGNED(op_type);
  if (CONSTANT_P(op0)) return convert_modes(mode, tree_mode(op_type), op0, op_unsigned);
  if (s.modifier == INTENT_INITIALIZER) return gen_rtx(TREE_UNSIGNED(s.type) ? ZERO_EXTEND : SIGN_EXTEND, mode, op0);
  if (flag_force_mem && GET_CODE(op0) == MEM) op0 = copy_to_reg(op0);
  if (target == nullptr) return convert_to_mode(mode, op0, op_unsigned);
  convert_move(target, op0, op_unsigned);
  return target;
}

machine_mode complex_part_mode(machine_mode mode) {
  return mode_for_size(GET_MODE_UNIT_SIZE(mode) * 8,
                       GET_MODE_CLASS(mode) == MCLASS_COMPLEX_INT ? MCLASS_INT : MCLASS_FLOAT, 0);
}

// Expands the complex-number codes of s.exp: REALPART_EXPR and IMAGPART_EXPR
// give a part of the operand's rtx, COMPLEX_EXPR builds a value of s.mode
// from its two parts, and the conjugate copies the real part and negates the
// imaginary one.  The moves into the target (a new register when none was
// given) go in one no-conflict block unless the target is a CONCAT.
// Returns the result's rtx.
rtx expand_complex(expand_call_state &s) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  machine_mode part = complex_part_mode(mode);
  rtx target = s.target;

  if (s.code == REALPART_EXPR || s.code == IMAGPART_EXPR) {
    rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, 0);
    return s.code == REALPART_EXPR ? gen_realpart(mode, op0) : gen_imagpart(mode, op0);
  }

  if (s.code == COMPLEX_EXPR) {
    rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, 0);
    rtx op1 = expand_expr(TREE_OPERAND(exp, 1), nullptr, VOIDmode, 0);
    if (target == nullptr) target = gen_reg_rtx(mode);
    start_sequence();
    emit_move_insn(gen_realpart(part, target), op0);
    emit_move_insn(gen_imagpart(part, target), op1);
    rtx insns = get_insns();
    end_sequence();
    if (GET_CODE(target) == CONCAT)
      emit_insns(insns);
    else
      emit_no_conflict_block(insns, target, op0, op1, nullptr);
    return target;
  }

  // The conjugate.
  rtx op0 = expand_expr(TREE_OPERAND(exp, 0), nullptr, VOIDmode, 0);
  if (target == nullptr) target = gen_reg_rtx(mode);
  start_sequence();
  emit_move_insn(gen_realpart(part, target), gen_realpart(part, op0));
  rtx imag_t = gen_imagpart(part, target);
  rtx temp = expand_unop(part, neg_optab, gen_imagpart(part, op0), imag_t, 0);
  if (temp != imag_t) emit_move_insn(imag_t, temp);
  rtx insns = get_insns();
  end_sequence();
  if (GET_CODE(target) == CONCAT)
    emit_insns(insns);
  else
    emit_no_conflict_block(insns, target, op0, nullptr, nullptr);
  return target;
}

}  // namespace

bool expand_reference_case(expand_call_state &s, rtx *result) {
  tree exp = s.exp;
  switch (s.code) {
    case INDIRECT_REF:
      *result = expand_indirect_ref(s);
      return true;
    case ARRAY_REF:
      *result = expand_array_ref(s);
      return true;
    case COMPONENT_REF:
    case BIT_FIELD_REF:
      *result = expand_component(s);
      return true;
    case OFFSET_REF: {
      tree base = build1(ADDR_EXPR, TREE_TYPE(exp), TREE_OPERAND(exp, 0));
      tree addr = build(PLUS_EXPR, TREE_TYPE(exp), base, TREE_OPERAND(exp, 1));
      rtx op0 = expand_expr(addr, nullptr, VOIDmode, INTENT_SUM);
      op0 = memory_address(s.mode, op0);
      rtx temp = gen_rtx(MEM, s.mode, op0);
      set_rtx_flag(temp, RTX_S_FLAG, true);
      set_rtx_flag(temp, RTX_V_FLAG, TREE_THIS_VOLATILE(exp));
      *result = temp;
      return true;
    }
    case BUFFER_REF:
    case ENTRY_VALUE_EXPR:
      expand_internal_error("a buffer reference or entry value cannot be expanded");
    case ADDR_EXPR:
      *result = expand_addr_expr(s);
      return true;
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
    case REFERENCE_EXPR:
      *result = expand_conversion(s);
      return true;
    case COMPLEX_EXPR:
    case REALPART_EXPR:
    case IMAGPART_EXPR:
    case CONJ_EXPR:
      *result = expand_complex(s);
      return true;
    default:
      return false;
  }
}

}  // namespace compiler
