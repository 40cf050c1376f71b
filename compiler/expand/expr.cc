// The expression expander's entry: the result intents, the target rules,
// values nobody wants, the dispatch over tree codes, and the cases of
// declarations, constants, calls, assignments and the structural codes.
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

tree placeholder_list;

namespace {

// A subreg of mode over a promoted register, flagged as promoted.
rtx promoted_subreg(rtx reg, machine_mode mode, int unsignedp) {
  rtx temp = gen_rtx(SUBREG, mode, reg, 0);
  set_subreg_promoted(temp, true, unsignedp != 0);
  return temp;
}

// Expands a reference to the declaration s.exp (a variable, parameter,
// function or result): marks it used (declaring an external one), reaches a
// variable of a containing function through the static chain (marking it
// nonlocal and addressable), copies an address the target would not take
// when a value is wanted, and gives a promoted register's variable as a
// subreg of its mode.  Returns the rtx of the declaration's place; a
// declaration without rtl is an internal error.
rtx expand_decl_ref(expand_call_state &s) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  // A local variable named inside the statement expression of its own
  // initialiser: the statement expression is expanded as it is read,
  // before the variable has its place.
  if (DECL_RTL(exp) == nullptr && TREE_CODE(exp) == VAR_DECL && !TREE_STATIC(exp) && !DECL_EXTERNAL(exp) &&
      DECL_NAME(exp) && DECL_CONTEXT(exp) == current_function_decl && expr_stmts_for_value > 0) {
    sorry("variable `%s' used in the statement expression of its own initializer", IDENTIFIER_POINTER(DECL_NAME(exp)));
    return gen_rtx(MEM, static_cast<machine_mode>(DECL_MODE(exp)), const0_rtx);
  }
  if (DECL_RTL(exp) == nullptr) expand_internal_error("a declaration without rtl is used");

  if (!TREE_USED(exp)) {
    assemble_external(exp);
    TREE_USED(exp) = 1;
  }

  // A variable of a containing function is reached through the static chain.
  tree context = decl_function_context(exp);
  if (context != nullptr && context != current_function_decl && context != inline_function_decl &&
      !constant_address_mem_p(DECL_RTL(exp))) {
    DECL_NONLOCAL(exp) = 1;
    mark_addressable(exp);
    if (GET_CODE(DECL_RTL(exp)) != MEM) expand_internal_error("a nonlocal variable is not in memory:", DECL_RTL(exp));
    rtx addr = XEXP(DECL_RTL(exp), 0);
    if (GET_CODE(addr) == MEM)
      addr = gen_rtx(MEM, SImode, fix_lexical_addr(XEXP(addr, 0), exp));
    else
      addr = fix_lexical_addr(addr, exp);
    return change_address(DECL_RTL(exp), mode, addr);
  }

  rtx rtl = DECL_RTL(exp);
  // An array sized from its initializer while that is still being parsed.
  if (GET_CODE(rtl) == MEM && GET_CODE(XEXP(rtl, 0)) == REG) return change_address(rtl, GET_MODE(rtl), XEXP(rtl, 0));

  if (GET_CODE(rtl) == MEM && s.modifier == INTENT_VALUE &&
      (!memory_address_p(decl_mode(exp), XEXP(rtl, 0)) || (flag_force_addr && GET_CODE(XEXP(rtl, 0)) != REG)))
    return change_address(rtl, VOIDmode, copy_rtx(XEXP(rtl, 0)));

  if (GET_CODE(rtl) == REG && GET_MODE(rtl) != mode) {
    int unsignedp = TREE_UNSIGNED(s.type);
    if (GET_MODE(rtl) != promote_mode(s.type, decl_mode(exp), &unsignedp, 0))
      expand_internal_error("a promoted variable's register has an unexpected mode:", rtl);
    return promoted_subreg(rtl, mode, unsignedp);
  }
  return rtl;
}

rtx expand_label_decl(expand_call_state &s) {
  tree exp = s.exp;
  tree function = decl_function_context(exp);
  rtx label = label_rtx(exp);
  if (function != current_function_decl && function != nullptr) {
    saved_function_context *p = find_function_data(function);
    push_obstacks(p->tree_state.function_obstack, p->tree_state.function_maybepermanent_obstack);
    p->state.forced_labels = gen_rtx(EXPR_LIST, VOIDmode, label, p->state.forced_labels);
    pop_obstacks();
  } else if (s.modifier == INTENT_INITIALIZER) {
    forced_labels = gen_rtx(EXPR_LIST, VOIDmode, label, forced_labels);
  }
  rtx ref = gen_rtx(LABEL_REF, SImode, label);
  if (function != current_function_decl && function != nullptr) set_rtx_flag(ref, RTX_V_FLAG, true);
  return gen_rtx(MEM, QImode, ref);
}

// Expands the SAVE_EXPR s.exp: the first time, evaluates its operand into a
// new home (a stack temporary for a block-mode value, a promoted pseudo
// otherwise, nothing for a void one) recorded in SAVE_EXPR_RTL, and keeps
// the pseudo live at -O0 (save_expr_regs); later uses return that home.  A
// SAVE_EXPR of a containing function is reached through the static chain,
// moving its value into the stack first.  Returns the home, as a subreg of
// s.mode when the pseudo was promoted.
rtx expand_save_expr(expand_call_state &s) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  tree context = SAVE_EXPR_CONTEXT(exp);

  if (context != nullptr && context != current_function_decl) {
    rtx rtl = SAVE_EXPR_RTL(exp);
    if (rtl == nullptr) expand_internal_error("a saved expression of another function has no rtl");
    if (GET_CODE(rtl) == REG) {
      put_var_into_stack(exp);
      rtl = SAVE_EXPR_RTL(exp);
    }
    if (GET_CODE(rtl) != MEM) expand_internal_error("a saved expression of another function is not in memory:", rtl);
    return change_address(rtl, mode, fix_lexical_addr(XEXP(rtl, 0), exp));
  }

  int unsignedp = s.unsignedp;
  if (SAVE_EXPR_RTL(exp) == nullptr) {
    rtx temp;
    if (mode == BLKmode) {
      temp = assign_stack_temp(mode, int_size_in_bytes(s.type), 0);
      set_rtx_flag(temp, RTX_S_FLAG, AGGREGATE_TYPE_P(s.type));
    } else if (mode == VOIDmode) {
      temp = const0_rtx;
    } else {
      temp = gen_reg_rtx(promote_mode(s.type, mode, &unsignedp, 0));
    }
    SAVE_EXPR_RTL(exp) = temp;
    if (!optimize && GET_CODE(temp) == REG) save_expr_regs = gen_rtx(EXPR_LIST, VOIDmode, temp, save_expr_regs);

    if (GET_CODE(temp) == REG && GET_MODE(temp) != mode) temp = promoted_subreg(temp, mode, unsignedp);

    if (temp == const0_rtx)
      expand_expr(TREE_OPERAND(exp, 0), const0_rtx, VOIDmode, 0);
    else
      store_expr(TREE_OPERAND(exp, 0), temp, 0);
  }

  rtx home = SAVE_EXPR_RTL(exp);
  if (GET_CODE(home) == REG && GET_MODE(home) != mode) {
    unsignedp = s.unsignedp;
    promote_mode(s.type, mode, &unsignedp, 0);
    return promoted_subreg(home, mode, unsignedp);
  }
  return home;
}

rtx expand_placeholder(expand_call_state &s) {
  tree exp = s.exp;
  if (placeholder_list != nullptr) {
    tree object = TREE_PURPOSE(placeholder_list);
    tree need_type = TYPE_MAIN_VARIANT(TREE_TYPE(exp));
    while (object != nullptr && TYPE_MAIN_VARIANT(TREE_TYPE(object)) != need_type) {
      char cls = TREE_CODE_CLASS(TREE_CODE(object));
      if (cls != 'r' && cls != '1' && cls != '2' && cls != 'e') {
        object = nullptr;
        break;
      }
      object = TREE_OPERAND(object, 0);
    }
    if (object != nullptr && TYPE_MAIN_VARIANT(TREE_TYPE(object)) == need_type) {
      tree old_list = placeholder_list;
      placeholder_list = TREE_CHAIN(placeholder_list);
      rtx temp = expand_expr(object, s.original_target, s.tmode, s.modifier);
      placeholder_list = old_list;
      return temp;
    }
  }
  expand_internal_error("a placeholder with no record it stands for");
}

rtx expand_constructor_case(expand_call_state &s) {
  tree exp = s.exp;
  machine_mode mode = s.mode;
  if (s.ignore) {
    for (tree elt = CONSTRUCTOR_ELTS(exp); elt != nullptr; elt = TREE_CHAIN(elt))
      expand_expr(TREE_VALUE(elt), const0_rtx, VOIDmode, 0);
    return const0_rtx;
  }
  tree size = TYPE_SIZE(s.type);
  if ((TREE_STATIC(exp) &&
       ((mode == BLKmode && !(s.target != nullptr && safe_from_p(s.target, exp))) || TREE_ADDRESSABLE(exp) ||
        (size != nullptr && TREE_CODE(size) == INTEGER_CST &&
         move_by_pieces_ninsns(TREE_INT_CST_LOW(size) / 8, TYPE_ALIGN(s.type) / 8) > 5))) ||
      (s.modifier == INTENT_INITIALIZER && TREE_CONSTANT(exp))) {
    rtx constructor = output_constant_def(exp);
    if (s.modifier != INTENT_CONST_ADDRESS && s.modifier != INTENT_INITIALIZER && s.modifier != INTENT_SUM &&
        (!memory_address_p(GET_MODE(constructor), XEXP(constructor, 0)) ||
         (flag_force_addr && GET_CODE(XEXP(constructor, 0)) != REG)))
      constructor = change_address(constructor, VOIDmode, XEXP(constructor, 0));
    return constructor;
  }

  rtx target = s.target;
  if (target == nullptr || !safe_from_p(target, exp)) {
    if (mode != BLKmode && !TREE_ADDRESSABLE(exp)) {
      target = gen_reg_rtx(s.tmode != VOIDmode ? s.tmode : mode);
    } else {
      target = assign_stack_temp(mode, int_size_in_bytes(s.type), 0);
      set_rtx_flag(target, RTX_S_FLAG, AGGREGATE_TYPE_P(s.type));
    }
  }
  store_constructor(exp, target);
  return target;
}

rtx expand_target_expr(expand_call_state &s) {
  tree exp = s.exp;
  tree slot = TREE_OPERAND(exp, 0);
  tree exp1;
  int need_exception_region = 0;
  if (TREE_CODE(slot) != VAR_DECL) expand_internal_error("the slot of a target expression is not a variable");

  rtx target = s.target;
  if (!s.ignore) target = s.original_target;

  if (target == nullptr) {
    if (DECL_RTL(slot) != nullptr) {
      target = DECL_RTL(slot);
      if (TREE_OPERAND(exp, 1) == nullptr) return target;
    } else {
      target = assign_stack_temp(s.mode, int_size_in_bytes(s.type), 2);
      set_rtx_flag(target, RTX_S_FLAG, AGGREGATE_TYPE_P(s.type));
      preserve_temp_slots(target);
      DECL_RTL(slot) = target;
      if (TREE_OPERAND(exp, 2) == nullptr) TREE_OPERAND(exp, 2) = maybe_build_cleanup(slot);
      if (TREE_OPERAND(exp, 2) != nullptr) {
        cleanups_this_call = tree_cons(nullptr, TREE_OPERAND(exp, 2), cleanups_this_call);
        need_exception_region = 1;
      }
    }
  } else {
    if (DECL_RTL(slot) != nullptr) {
      target = DECL_RTL(slot);
      if (TREE_OPERAND(exp, 1) == nullptr) return target;
    }
    DECL_RTL(slot) = target;
  }

  exp1 = TREE_OPERAND(exp, 1);
  TREE_OPERAND(exp, 1) = nullptr;
  rtx temp = expand_expr(exp1, target, s.tmode, s.modifier);
  if (need_exception_region) (*interim_eh_hook)(nullptr);
  return temp;
}

// Expands the assignment s.exp (INIT: an INIT_EXPR, whose target is fresh):
// stores the right side into the left and returns the assigned value (when
// s.ignore is clear) as expand_assignment gives it.  The parts of the type
// that are not copied (TYPE_NONCOPIED_PARTS) are saved before and restored
// after, or set to their initial values for an initialisation.  A one-bit
// field or'ed or and'ed with another one-bit field becomes a jump around a
// store of the constant; it returns const0_rtx.
rtx expand_modify_expr(expand_call_state &s, bool init) {
  tree exp = s.exp;
  tree lhs = TREE_OPERAND(exp, 0);
  tree rhs = TREE_OPERAND(exp, 1);
  tree noncopied_parts = nullptr;
  tree lhs_type = TREE_TYPE(lhs);

  if (init) {
    rtx temp = expand_initialization(lhs, rhs, !s.ignore);
    if (TYPE_NONCOPIED_PARTS(lhs_type) != nullptr && !fixed_type_p(rhs)) {
      noncopied_parts = init_noncopied_parts(stabilize_reference(lhs), TYPE_NONCOPIED_PARTS(lhs_type));
      for (; noncopied_parts != nullptr; noncopied_parts = TREE_CHAIN(noncopied_parts))
        expand_assignment(TREE_VALUE(noncopied_parts), TREE_PURPOSE(noncopied_parts), 0, 0);
    }
    return temp;
  }

  tree_code lcode = TREE_CODE(lhs);
  if (lcode != VAR_DECL && lcode != RESULT_DECL && lcode != PARM_DECL) preexpand_calls(exp);

  // A one-bit field or'ed or and'ed with another: a jump around a store of
  // the constant.
  if (s.ignore && lcode == COMPONENT_REF && (TREE_CODE(rhs) == BIT_IOR_EXPR || TREE_CODE(rhs) == BIT_AND_EXPR) &&
      TREE_OPERAND(rhs, 0) == lhs && TREE_CODE(TREE_OPERAND(rhs, 1)) == COMPONENT_REF &&
      DECL_FIELD_SIZE(TREE_OPERAND(lhs, 1)) == 1 && DECL_FIELD_SIZE(TREE_OPERAND(TREE_OPERAND(rhs, 1), 1)) == 1) {
    rtx label = gen_label_rtx();
    bool ior = TREE_CODE(rhs) == BIT_IOR_EXPR;
    do_jump(TREE_OPERAND(rhs, 1), ior ? label : nullptr, ior ? nullptr : label);
    expand_assignment(lhs, convert(TREE_TYPE(rhs), ior ? integer_one_node : integer_zero_node), 0, 0);
    do_pending_stack_adjust();
    emit_label(label);
    return const0_rtx;
  }

  if (TYPE_NONCOPIED_PARTS(lhs_type) != nullptr && !(fixed_type_p(lhs) && fixed_type_p(rhs)))
    noncopied_parts = save_noncopied_parts(stabilize_reference(lhs), TYPE_NONCOPIED_PARTS(lhs_type));

  rtx temp = expand_assignment(lhs, rhs, !s.ignore, s.original_target != nullptr);
  for (; noncopied_parts != nullptr; noncopied_parts = TREE_CHAIN(noncopied_parts))
    expand_assignment(TREE_PURPOSE(noncopied_parts), TREE_VALUE(noncopied_parts), 0, 0);
  return temp;
}

// Expands the statement-like expression s.exp: an exit or a loop, a binding
// block (its variables declared and initialised around its body), an
// RTL_EXPR's saved sequence (emitted once; its sequence becomes const0_rtx),
// a WITH_CLEANUP_EXPR (its value expanded once and its cleanup queued on
// cleanups_this_call) or a CLEANUP_POINT_EXPR (the cleanups queued in it run
// at its end, its value kept out of memory).  Returns the value's rtx
// (const0_rtx for a statement), or null when s.code is none of these.
rtx expand_structural(expand_call_state &s) {
  tree exp = s.exp;
  switch (s.code) {
    case EXIT_EXPR:
      expand_exit_loop_if_false(nullptr, invert_truthvalue(TREE_OPERAND(exp, 0)));
      return const0_rtx;

    case LOOP_EXPR:
      push_temp_slots();
      expand_start_loop(1);
      expand_expr_stmt(TREE_OPERAND(exp, 0));
      expand_end_loop();
      pop_temp_slots();
      return const0_rtx;

    case BIND_EXPR: {
      tree vars = TREE_OPERAND(exp, 0);
      expand_start_bindings(0);
      if (TREE_OPERAND(exp, 2) != nullptr && !TREE_USED(TREE_OPERAND(exp, 2))) insert_block(TREE_OPERAND(exp, 2));
      for (tree var = vars; var != nullptr; var = TREE_CHAIN(var)) {
        if (DECL_RTL(var) == nullptr) expand_decl(var);
        expand_decl_init(var);
      }
      rtx temp = expand_expr(TREE_OPERAND(exp, 1), s.target, s.tmode, s.modifier);
      expand_end_bindings(vars, 0, 0);
      return temp;
    }

    case RTL_EXPR: {
      if (RTL_EXPR_SEQUENCE(exp) == const0_rtx) expand_internal_error("an rtl expression expanded twice:", RTL_EXPR_RTL(exp));
      emit_insns(RTL_EXPR_SEQUENCE(exp));
      RTL_EXPR_SEQUENCE(exp) = const0_rtx;
      preserve_rtl_expr_result(RTL_EXPR_RTL(exp));
      free_temps_for_rtl_expr(exp);
      return RTL_EXPR_RTL(exp);
    }

    case WITH_CLEANUP_EXPR:
      if (TREE_OPERAND_RTL(exp, 1) == nullptr) {
        TREE_OPERAND_RTL(exp, 1) = expand_expr(TREE_OPERAND(exp, 0), s.target, s.tmode, s.modifier);
        queue_cleanup(TREE_OPERAND(exp, 2));
        TREE_OPERAND(exp, 2) = nullptr;
      }
      return TREE_OPERAND_RTL(exp, 1);

    case CLEANUP_POINT_EXPR: {
      tree old_cleanups = cleanups_this_call;
      int old_temp_level = target_temp_slot_level;
      push_temp_slots();
      target_temp_slot_level = temp_slot_level;
      rtx temp = expand_expr(TREE_OPERAND(exp, 0), s.target, s.tmode, s.modifier);
      if (!s.ignore) temp = force_not_mem(temp);
      expand_cleanups_to(old_cleanups);
      preserve_temp_slots(temp);
      free_temp_slots();
      pop_temp_slots();
      target_temp_slot_level = old_temp_level;
      return temp;
    }

    default:
      return nullptr;
  }
}

}  // namespace

namespace {

// The record of one expansion: the expression, its type and mode, and what
// the caller asked for.
void read_request(expand_call_state &s, tree exp, rtx target, machine_mode tmode, int modifier) {
  s.type = TREE_TYPE(exp);
  s.unsignedp = TREE_UNSIGNED(s.type);
  s.mode = tree_mode(s.type);
  s.tmode = tmode;
  s.modifier = modifier;
  s.original_target = target;
  s.subtarget = target != nullptr && GET_CODE(target) == REG ? target : nullptr;
  s.ignore = target == const0_rtx ||
             ((s.code == NON_LVALUE_EXPR || s.code == NOP_EXPR || s.code == CONVERT_EXPR ||
               s.code == REFERENCE_EXPR || s.code == COND_EXPR) &&
              TREE_CODE(s.type) == VOID_TYPE);

  if (s.subtarget != nullptr && REGNO(s.subtarget) < FIRST_PSEUDO_REGISTER) s.subtarget = nullptr;
  if (preserve_subexpressions_p()) s.subtarget = nullptr;
}

// A value nobody wants: only its side effects are expanded, operand by
// operand where the code allows. True with *result set when that was
// all; false when the expression is expanded as usual, without a target.
bool expand_unwanted_value(const expand_call_state &s, rtx *result) {
  *result = const0_rtx;
  if (!TREE_SIDE_EFFECTS(s.exp)) return true;

  // A volatile object is still read.
  if (TREE_THIS_VOLATILE(s.exp) && s.code != FUNCTION_DECL && s.mode != VOIDmode && s.mode != BLKmode) {
    rtx temp = expand_expr(s.exp, nullptr, VOIDmode, s.modifier);
    if (GET_CODE(temp) == MEM) copy_to_reg(temp);
    return true;
  }
  char cls = s.code < LAST_AND_UNUSED_TREE_CODE ? TREE_CODE_CLASS(s.code) : 'x';
  if (cls == '1') {
    *result = expand_expr(TREE_OPERAND(s.exp, 0), const0_rtx, VOIDmode, s.modifier);
    return true;
  }
  if (cls == '2' || cls == '<') {
    expand_expr(TREE_OPERAND(s.exp, 0), const0_rtx, VOIDmode, s.modifier);
    expand_expr(TREE_OPERAND(s.exp, 1), const0_rtx, VOIDmode, s.modifier);
    return true;
  }
  if ((s.code == TRUTH_ANDIF_EXPR || s.code == TRUTH_ORIF_EXPR) && !TREE_SIDE_EFFECTS(TREE_OPERAND(s.exp, 1))) {
    *result = expand_expr(TREE_OPERAND(s.exp, 0), const0_rtx, VOIDmode, s.modifier);
    return true;
  }
  return false;
}

// The cases of the expression's code: declarations (laying out a static
// variable's late size; a parameter whose size uses a later one is an
// error), constants, saved and placeholder expressions, statement-like
// codes, constructors, calls (built-ins, already expanded ones), compound
// expressions, assignments and increments here; references and arithmetic
// by expand_reference_case and expand_arith_case; anything else by the
// front end's lang_expand_expr.  Returns the value's rtx.
rtx expand_by_code(expand_call_state &s) {
  switch (s.code) {
    case LABEL_DECL:
      return expand_label_decl(s);

    case PARM_DECL:
      if (DECL_RTL(s.exp) == nullptr) {
        error_with_decl(s.exp, "prior parameter's size depends on `%s'");
        return zero_of_mode(s.mode);
      }
      return expand_decl_ref(s);

    case VAR_DECL:
      if (DECL_SIZE(s.exp) == nullptr && TYPE_SIZE(TREE_TYPE(s.exp)) != nullptr &&
          (TREE_STATIC(s.exp) || DECL_EXTERNAL(s.exp))) {
        push_obstacks_nochange();
        end_temporary_allocation();
        layout_decl(s.exp, 0);
        PUT_MODE(DECL_RTL(s.exp), decl_mode(s.exp));
        pop_obstacks();
      }
      return expand_decl_ref(s);

    case FUNCTION_DECL:
    case RESULT_DECL:
      return expand_decl_ref(s);

    case INTEGER_CST:
      return immed_double_const(static_cast<int>(TREE_INT_CST_LOW(s.exp)), TREE_INT_CST_HIGH(s.exp), s.mode);

    case CONST_DECL:
      return expand_expr(DECL_INITIAL(s.exp), s.target, VOIDmode, INTENT_VALUE);

    case REAL_CST:
      return immed_real_const(s.exp);

    case COMPLEX_CST:
    case STRING_CST:
      if (TREE_CST_RTL(s.exp) == nullptr) output_constant_def(s.exp);
      if (GET_CODE(TREE_CST_RTL(s.exp)) == MEM && s.modifier == INTENT_VALUE &&
          (!memory_address_p(s.mode, XEXP(TREE_CST_RTL(s.exp), 0)) ||
           (flag_force_addr && GET_CODE(XEXP(TREE_CST_RTL(s.exp), 0)) != REG)))
        return change_address(TREE_CST_RTL(s.exp), VOIDmode, copy_rtx(XEXP(TREE_CST_RTL(s.exp), 0)));
      return TREE_CST_RTL(s.exp);

    case SAVE_EXPR:
      return expand_save_expr(s);

    case PLACEHOLDER_EXPR:
      return expand_placeholder(s);

    case WITH_RECORD_EXPR: {
      placeholder_list = tree_cons(TREE_OPERAND(s.exp, 1), nullptr, placeholder_list);
      rtx temp = expand_expr(TREE_OPERAND(s.exp, 0), s.original_target, s.tmode, s.modifier);
      placeholder_list = TREE_CHAIN(placeholder_list);
      return temp;
    }

    case EXIT_EXPR:
    case LOOP_EXPR:
    case BIND_EXPR:
    case RTL_EXPR:
    case WITH_CLEANUP_EXPR:
    case CLEANUP_POINT_EXPR:
      return expand_structural(s);

    case CONSTRUCTOR:
      return expand_constructor_case(s);

    case CALL_EXPR: {
      tree fn = TREE_OPERAND(s.exp, 0);
      if (TREE_CODE(fn) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(fn, 0)) == FUNCTION_DECL &&
          DECL_BUILT_IN(TREE_OPERAND(fn, 0)))
        return expand_builtin(s.exp, s.target, s.subtarget, s.tmode, s.ignore);
      if (CALL_EXPR_RTL(s.exp) != nullptr) return CALL_EXPR_RTL(s.exp);
      return expand_call(s.exp, s.target, s.ignore);
    }

    case COMPOUND_EXPR:
      expand_expr(TREE_OPERAND(s.exp, 0), const0_rtx, VOIDmode, 0);
      emit_queue();
      return expand_expr(TREE_OPERAND(s.exp, 1), s.ignore ? const0_rtx : s.target, VOIDmode, 0);

    case TARGET_EXPR:
      return expand_target_expr(s);

    case INIT_EXPR:
      return expand_modify_expr(s, true);

    case MODIFY_EXPR:
      return expand_modify_expr(s, false);

    case PREINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
      return expand_increment(s.exp, 0);

    case POSTINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
      return expand_increment(s.exp, !s.ignore);

    default:
      break;
  }

  rtx result = nullptr;
  if (expand_reference_case(s, &result) || expand_arith_case(s, &result)) return result;
  return (*lang_expand_expr)(s.exp, s.original_target, s.tmode, s.modifier);
}

}  // namespace

rtx expand_expr(tree exp, rtx target, machine_mode tmode, int modifier) {
  // The expander recurses a level per operand: a tree deeper than the
  // limit is refused where its outermost expansion starts.
  static int active = 0;
  if (active == 0 && expression_deeper_than(exp, max_expression_depth)) {
    error("expression nested too deeply");
    return zero_of_mode(tmode);
  }
  struct nesting {
    nesting() { active++; }
    ~nesting() { active--; }
  } level;
  expand_call_state s{};
  s.exp = exp;
  s.code = TREE_CODE(exp);
  if (s.code == ERROR_MARK) return zero_of_mode(tmode);
  read_request(s, exp, target, tmode, modifier);

  if (s.ignore) {
    rtx result;
    if (expand_unwanted_value(s, &result)) return result;
    target = nullptr;
  }

  // Results go into pseudo registers whenever common-subexpression
  // elimination will look at them.
  if (!cse_not_expected && s.mode != BLKmode && target != nullptr &&
      (GET_CODE(target) != REG || REGNO(target) < FIRST_PSEUDO_REGISTER))
    target = s.subtarget;
  s.target = target;

  if (s.code >= LAST_AND_UNUSED_TREE_CODE) return (*lang_expand_expr)(exp, s.original_target, tmode, modifier);
  return expand_by_code(s);
}

}  // namespace compiler
