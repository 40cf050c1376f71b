// Unary operators of C++ (plus, minus, complement, abs, not, the four
// increments and decrements, address-of), the conditional and comma
// operators, and the marking of declarations whose address is taken.
// Address-of resolves the C++ lvalue extensions: the address of a comma,
// conditional or assignment expression, of a call returning a class object
// and of a pointer-to-member expression.
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/driver/toplev.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/c/common/c_common.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/typeck/typeck_local.h"
#include "compiler/expand/function.h"
#include "compiler/output/output.h"

namespace compiler {

using namespace typeck_local;

namespace {

bool increment_code_p(tree_code c) { return c == PREINCREMENT_EXPR || c == POSTINCREMENT_EXPR; }

const char *missing_increment_message(tree_code code) {
  switch (code) {
    case PREINCREMENT_EXPR: return "no pre-increment operator for type";
    case POSTINCREMENT_EXPR: return "no post-increment operator for type";
    case PREDECREMENT_EXPR: return "no pre-decrement operator for type";
    default: return "no post-decrement operator for type";
  }
}

// A reference seen as the address it holds.
tree reference_conversion(tree ref) {
  tree result = build1(CONVERT_EXPR, build_pointer_type(TREE_TYPE(TREE_TYPE(ref))), ref);
  TREE_REFERENCE_EXPR(result) = 1;
  TREE_CONSTANT(result) = TREE_CONSTANT(ref);
  return result;
}

// Builds the pre- or post-increment or decrement CODE of ARG (a class object
// through its conversion to an arithmetic or pointer type): by one, or by
// the target's size for a pointer (an error for an incomplete target), a
// bool incremented by setting it true (decrementing one is an error), or
// through a cast used as an lvalue.  Reports a wrong type, a non-lvalue
// and a read-only one; an enumeration is a pedantic warning.  Returns the
// expression in ARG's type, or error_mark_node.
tree build_increment(tree_code code, tree arg) {
  const char *what = increment_code_p(code) ? "increment" : "decrement";
  if (tree val = unary_complex_lvalue(code, arg)) return val;
  tree converted = build_expr_type_conversion(DESIRE_INT | DESIRE_FLOAT | DESIRE_POINTER, arg, 1);
  if (converted == error_mark_node) return error_mark_node;
  if (!converted) {
    error("%s", missing_increment_message(code));
    return error_mark_node;
  }
  arg = converted;
  if (TREE_READONLY(arg) || TYPE_READONLY(TREE_TYPE(arg))) readonly_error(arg, what, 0);

  tree result_type = TREE_TYPE(arg);
  arg = get_unwidened(arg, nullptr);
  tree argtype = TREE_TYPE(arg);
  if (TREE_CODE(argtype) == ENUMERAL_TYPE) pedwarn("ANSI C++ forbids %sing an enum", what);

  tree inc;
  if (TREE_CODE(argtype) == POINTER_TYPE) {
    tree target = TREE_TYPE(argtype);
    tree_code tc = TREE_CODE(target);
    if (!TYPE_SIZE(target) && tc != FUNCTION_TYPE && tc != METHOD_TYPE && tc != VOID_TYPE)
      cp_error("cannot %s a pointer to incomplete type `%T'", what, target);
    else if (pedantic && (tc == FUNCTION_TYPE || tc == METHOD_TYPE || tc == VOID_TYPE || tc == OFFSET_TYPE))
      cp_pedwarn("ANSI C++ forbids %sing a pointer of type `%T'", what, argtype);
    inc = c_sizeof_nowarn(target);
  } else {
    inc = integer_one_node;
  }
  inc = convert(argtype, inc);

  if (conversion_code_p(TREE_CODE(arg))) {
    // A cast used as an lvalue: the operand is assigned through the cast.
    if (pedantic && !lvalue_p(arg)) pedwarn("cast to non-reference type used as lvalue");
    return increment_through_cast(code, arg, argtype, inc);
  }
  if (!lvalue_or_else(arg, what)) return error_mark_node;

  if (TREE_CODE(argtype) == BOOLEAN_TYPE) {
    if (!increment_code_p(code)) {
      cp_error("invalid use of `--' on bool variable `%D'", arg);
      return error_mark_node;
    }
    tree setting = build(MODIFY_EXPR, argtype, arg, boolean_true_node);
    TREE_SIDE_EFFECTS(setting) = 1;
    if (code == PREINCREMENT_EXPR) return setting;
    tree old = save_expr(arg);
    tree tail = build(COMPOUND_EXPR, argtype, setting, old);
    tree whole = build(COMPOUND_EXPR, argtype, old, tail);
    TREE_SIDE_EFFECTS(whole) = 1;
    return whole;
  }
  tree val = build(code, argtype, arg, inc);
  TREE_SIDE_EFFECTS(val) = 1;
  return convert(result_type, val);
}

// Builds &ARG: a reference's address, this for *this, the pointer itself for
// *P, the sum for an array element, the address of one function of an
// overload set (an unresolved set gets unknown type), the address of a
// field, else an ADDR_EXPR of a pointer to ARG's (qualified) type, marked
// constant for a static object.  Marks ARG addressable and reports a
// non-lvalue and a bit-field; taking main's address is a pedantic warning.
// Returns the address, or error_mark_node.
tree build_address(tree arg) {
  if (TREE_CODE(TREE_TYPE(arg)) == REFERENCE_TYPE) return reference_conversion(arg);
  if (pedantic && TREE_CODE(arg) == FUNCTION_DECL && DECL_NAME(arg) &&
      !std::strcmp(IDENTIFIER_POINTER(DECL_NAME(arg)), "main") && !DECL_CONTEXT(arg))
    pedwarn("taking address of function `main'");

  switch (TREE_CODE(arg)) {
    case INDIRECT_REF: {
      if (arg == C_C_D) return current_class_decl;
      tree ptr = TREE_OPERAND(arg, 0);
      if (TREE_CODE(TREE_TYPE(ptr)) == REFERENCE_TYPE) {
        if (TREE_CODE(ptr) == VAR_DECL && DECL_INITIAL(ptr) && DECL_INITIAL(ptr) != error_mark_node &&
            TREE_CODE(DECL_INITIAL(ptr)) != CONSTRUCTOR && !TREE_SIDE_EFFECTS(DECL_INITIAL(ptr)) &&
            TREE_CODE(TREE_TYPE(DECL_INITIAL(ptr))) == REFERENCE_TYPE)
          ptr = DECL_INITIAL(ptr);
        return reference_conversion(ptr);
      }
      return lvalue_p(ptr) ? non_lvalue(ptr) : ptr;
    }
    case ARRAY_REF:
      mark_addressable(TREE_OPERAND(arg, 0));
      return build_binary_op(PLUS_EXPR, TREE_OPERAND(arg, 0), TREE_OPERAND(arg, 1), 1);
    case IDENTIFIER_NODE:
      if (IDENTIFIER_OPNAME_P(arg)) my_friendly_abort(117);
      break;
    case TREE_LIST: {
      tree value = TREE_VALUE(arg);
      auto single_function = [](tree f) {
        return f && TREE_CODE(f) == FUNCTION_DECL && (!DECL_LANG_SPECIFIC(f) || !DECL_NEXT_OVERLOAD(f));
      };
      if (single_function(value)) return build_unary_op(ADDR_EXPR, value, 0);
      if (!TREE_CHAIN(arg) && value && TREE_CODE(value) == TREE_LIST && single_function(TREE_VALUE(value)))
        return build_unary_op(ADDR_EXPR, TREE_VALUE(value), 0);
      return build1(ADDR_EXPR, unknown_type_node, arg);
    }
    default:
      break;
  }

  if (tree val = unary_complex_lvalue(ADDR_EXPR, arg)) return val;
  if (pedantic && conversion_code_p(TREE_CODE(arg)) && !lvalue_p(arg))
    pedwarn("taking the address of a cast to non-reference type");
  tree_code tc = TREE_CODE(TREE_TYPE(arg));
  if (!(TREE_CODE(arg) == CONSTRUCTOR && TREE_CONSTANT(arg)) && tc != FUNCTION_TYPE && tc != METHOD_TYPE &&
      !lvalue_or_else(arg, "unary `&'"))
    return error_mark_node;

  tree argtype = TREE_TYPE(arg);
  char cls = TREE_CODE_CLASS(TREE_CODE(arg));
  if ((cls == 'd' || cls == 'r') && (TREE_READONLY(arg) || TREE_THIS_VOLATILE(arg)))
    argtype = cp_build_type_variant(argtype, TREE_READONLY(arg), TREE_THIS_VOLATILE(arg));
  argtype = build_pointer_type(argtype);
  mark_addressable(arg);

  tree addr;
  if (TREE_CODE(arg) == COMPONENT_REF)
    addr = build_component_addr(arg, argtype, "attempt to take address of bit-field structure member `%s'");
  else
    addr = build1(ADDR_EXPR, argtype, arg);
  if (addr != error_mark_node && staticp(arg)) TREE_CONSTANT(addr) = 1;
  return addr;
}

// The address of a temporary made by a call returning a class object.
tree address_of_class_call(tree arg) {
  tree type = TREE_TYPE(arg);
  if ((TREE_CODE(arg) == CALL_EXPR || (TREE_CODE(arg) == SAVE_EXPR && TREE_CODE(TREE_OPERAND(arg, 0)) == CALL_EXPR)) &&
      IS_AGGR_TYPE(type)) {
    tree object = TREE_CODE(arg) == SAVE_EXPR ? arg : build_cplus_new(type, arg, 1);
    tree addr = build1(ADDR_EXPR, build_pointer_type(type), object);
    TREE_SIDE_EFFECTS(addr) = 1;
    return addr;
  }
  if (TREE_CODE(arg) == SAVE_EXPR && TREE_CODE(TREE_OPERAND(arg, 0)) == INDIRECT_REF) {
    tree ptr = TREE_OPERAND(TREE_OPERAND(arg, 0), 0);
    tree saved = build(SAVE_EXPR, build_pointer_type(type), ptr, current_function_decl, NULL_TREE);
    TREE_SIDE_EFFECTS(saved) = 1;
    return saved;
  }
  if (TREE_CODE(arg) == SAVE_EXPR && TREE_CODE(TREE_OPERAND(arg, 0)) == WITH_CLEANUP_EXPR)
    return address_of_class_call(TREE_OPERAND(TREE_OPERAND(arg, 0), 0));
  return nullptr;
}

// The address of a member offset reference: a pointer to a data member is
// the member's byte offset.
tree address_of_offset_ref(tree arg) {
  tree member = TREE_OPERAND(arg, 1);
  if (TREE_CODE(member) == FUNCTION_DECL || TREE_CODE(member) == VAR_DECL) return build_unary_op(ADDR_EXPR, member, 0);
  tree object = TREE_OPERAND(arg, 0);
  bool placeholder = !object || (TREE_CODE(object) == NOP_EXPR && TREE_OPERAND(object, 0) == error_mark_node);
  if (!placeholder && TREE_CODE(member) != FIELD_DECL) {
    sorry("address of bound pointer-to-member expression");
    return error_mark_node;
  }
  if (TREE_CODE(member) != FIELD_DECL) return nullptr;
  tree object_type = object ? TREE_TYPE(object) : DECL_FIELD_CONTEXT(member);
  tree offset = get_delta_difference(DECL_FIELD_CONTEXT(member), object_type, 0);
  offset = size_binop(PLUS_EXPR, convert(sizetype, offset),
                      size_binop(FLOOR_DIV_EXPR, DECL_FIELD_BITPOS(member), size_int(8)));
  return convert(build_pointer_type(TREE_TYPE(arg)), offset);
}

}  // namespace

tree build_x_unary_op(tree_code code, tree xarg) {
  bool incomplete_class =
      TREE_TYPE(xarg) && IS_AGGR_TYPE_CODE(TREE_CODE(TREE_TYPE(xarg))) && !TYPE_SIZE(TREE_TYPE(xarg));
  bool skip = code == ADDR_EXPR && (incomplete_class || TREE_CODE(xarg) == CP_OFFSET_REF);
  if (!skip && class_operand_p(xarg)) {
    if (build_opfncall(code, LK_SPECULATIVE, xarg, NULL_TREE, NULL_TREE))
      return build_opfncall(code, LK_NORMAL, xarg, NULL_TREE, NULL_TREE);
  }
  return build_unary_op(code, xarg, 0);
}

// Builds the unary operation CODE of XARG: unary plus, minus, abs and ~ on
// the operand converted to an arithmetic (or integral) type (promoted
// unless NOCONVERT), ! on its truth value, and the increments and & by
// their builders; an offset reference is resolved first.  Reports a wrong
// argument type.  Returns the folded expression, or error_mark_node.
tree build_unary_op(tree_code code, tree xarg, int noconvert) {
  tree arg = xarg;
  if (arg == error_mark_node || !TREE_TYPE(arg) || TREE_TYPE(arg) == error_mark_node) return error_mark_node;
  if (code != ADDR_EXPR && TREE_CODE(TREE_TYPE(arg)) == OFFSET_TYPE) {
    arg = resolve_offset_ref(arg);
    if (arg == error_mark_node) return arg;
  }
  const char *errstring = nullptr;
  switch (code) {
    case CONVERT_EXPR:
    case NEGATE_EXPR:
    case ABS_EXPR:
    case BIT_NOT_EXPR: {
      int desires = code == CONVERT_EXPR ? DESIRE_ARITH | DESIRE_POINTER
                    : code == BIT_NOT_EXPR ? DESIRE_INTEGRAL
                                           : DESIRE_ARITH;
      tree converted = build_expr_type_conversion(desires, arg, 1);
      if (converted == error_mark_node) return error_mark_node;
      if (!converted) {
        errstring = code == CONVERT_EXPR   ? "wrong type argument to unary plus"
                    : code == NEGATE_EXPR  ? "wrong type argument to unary minus"
                    : code == ABS_EXPR     ? "wrong type argument to abs"
                                           : "wrong type argument to bit-complement";
        break;
      }
      arg = noconvert ? converted : default_conversion(converted);
      if (code == CONVERT_EXPR) return build1(NON_LVALUE_EXPR, TREE_TYPE(arg), arg);
      break;
    }
    case TRUTH_NOT_EXPR: {
      tree truth = convert(boolean_type_node, arg);
      if (truth != error_mark_node) return invert_truthvalue(truth);
      errstring = "in argument to unary !";
      break;
    }
    case PREINCREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTDECREMENT_EXPR:
      return build_increment(code, arg);
    case ADDR_EXPR:
      return build_address(arg);
    default:
      break;
  }
  if (errstring) {
    error("%s", errstring);
    return error_mark_node;
  }
  return fold(build1(code, TREE_TYPE(arg), arg));
}

tree build_component_addr(tree arg, tree argtype, const char *msg) {
  tree field = TREE_OPERAND(arg, 1);
  tree basetype = DECL_FIELD_CONTEXT(field);
  tree rval = build_unary_op(ADDR_EXPR, TREE_OPERAND(arg, 0), 0);
  if (rval == error_mark_node) return rval;
  if (DECL_BIT_FIELD(field)) {
    error(msg, DECL_NAME(field) ? IDENTIFIER_POINTER(DECL_NAME(field)) : "");
    return error_mark_node;
  }
  if (flag_gc) cp_warning("address of `%T::%D' taken", basetype, field);
  if (TREE_CODE(field) == FIELD_DECL && basetype && TYPE_USES_COMPLEX_INHERITANCE(basetype)) {
    tree converted = convert_pointer_to(basetype, rval);
    rval = build1(NOP_EXPR, argtype, converted);
    TREE_CONSTANT(rval) = TREE_CONSTANT(converted);
  } else {
    rval = convert_force(argtype, rval, 0);
  }
  if (rval != error_mark_node && !integer_zerop(DECL_FIELD_BITPOS(field))) {
    tree offset = size_binop(FLOOR_DIV_EXPR, DECL_FIELD_BITPOS(field), size_int(8));
    int constant = TREE_CONSTANT(rval);
    rval = fold(build(PLUS_EXPR, argtype, rval, convert(argtype, offset)));
    TREE_CONSTANT(rval) = constant;
  }
  return rval;
}

tree unary_complex_lvalue(tree_code code, tree arg) {
  for (;;) {
    switch (TREE_CODE(arg)) {
      case COMPOUND_EXPR: {
        tree real = build_unary_op(code, TREE_OPERAND(arg, 1), 0);
        if (real == error_mark_node) return real;
        return build(COMPOUND_EXPR, TREE_TYPE(real), TREE_OPERAND(arg, 0), real);
      }
      case COND_EXPR:
        return rationalize_conditional_expr(code, arg);
      case MODIFY_EXPR:
      case PREINCREMENT_EXPR:
      case PREDECREMENT_EXPR:
        arg = build(COMPOUND_EXPR, TREE_TYPE(TREE_OPERAND(arg, 0)), arg, TREE_OPERAND(arg, 0));
        continue;
      default:
        break;
    }
    break;
  }
  if (code != ADDR_EXPR) return nullptr;

  if (TREE_CODE(arg) == INIT_EXPR) {
    tree real = build_unary_op(ADDR_EXPR, TREE_OPERAND(arg, 0), 0);
    if (real == error_mark_node) return real;
    tree result = build(COMPOUND_EXPR, TREE_TYPE(real), arg, real);
    TREE_SIDE_EFFECTS(result) = 1;
    return result;
  }
  if (TREE_CODE(arg) == WITH_CLEANUP_EXPR) {
    tree real = build_unary_op(ADDR_EXPR, TREE_OPERAND(arg, 0), 0);
    if (real == error_mark_node) return real;
    tree result = build(WITH_CLEANUP_EXPR, TREE_TYPE(real), real, TREE_OPERAND(arg, 1), TREE_OPERAND(arg, 2));
    TREE_SIDE_EFFECTS(result) = 1;
    return result;
  }
  tree_code tc = TREE_CODE(TREE_TYPE(arg));
  if (tc == FUNCTION_TYPE || tc == METHOD_TYPE || tc == OFFSET_TYPE) {
    my_friendly_assert(TREE_CODE(arg) != SCOPE_REF, 313);
    if (TREE_CODE(arg) != CP_OFFSET_REF) return nullptr;
    return address_of_offset_ref(arg);
  }
  if (TREE_CODE(arg) == CP_OFFSET_REF) {
    tree object = TREE_OPERAND(arg, 0);
    tree object_addr = object ? build_unary_op(ADDR_EXPR, object, 0) : current_class_decl;
    if (!object_addr) {
      error("no `this' for pointer to member");
      return error_mark_node;
    }
    tree member_addr = build_unary_op(ADDR_EXPR, TREE_OPERAND(arg, 1), 0);
    return build(PLUS_EXPR, build_pointer_type(TREE_TYPE(arg)), build1(NOP_EXPR, integer_type_node, object_addr),
                 build1(NOP_EXPR, integer_type_node, member_addr));
  }
  return address_of_class_call(arg);
}

tree rationalize_conditional_expr(tree_code code, tree t) {
  return build_conditional_expr(TREE_OPERAND(t, 0), build_unary_op(code, TREE_OPERAND(t, 1), 0),
                                build_unary_op(code, TREE_OPERAND(t, 2), 0));
}

int decl_in_memory_p(tree decl) { return DECL_RTL(decl) != nullptr && GET_CODE(DECL_RTL(decl)) == MEM; }

// Marks the object that expression EXP designates as having its address
// taken, through component, array and address references: a variable,
// parameter or result is moved into the stack (a static constant given no
// storage yet is written out instead; `this' is an error), and an inline
// function is marked to be output and used.  Returns 1.
int mark_addressable(tree exp) {
  tree x = exp;
  if (TREE_ADDRESSABLE(x) == 1) return 1;
  for (;;) {
    switch (TREE_CODE(x)) {
      case ADDR_EXPR:
      case COMPONENT_REF:
      case ARRAY_REF:
        x = TREE_OPERAND(x, 0);
        continue;
      case PARM_DECL:
        if (x == current_class_decl) {
          error("address of `this' not available");
          TREE_ADDRESSABLE(x) = 1;
          put_var_into_stack(x);
          return 1;
        }
        [[fallthrough]];
      case VAR_DECL:
        if (TREE_STATIC(x) && TREE_READONLY(x) && DECL_RTL(x) != nullptr && !decl_in_memory_p(x)) {
          // A constant that was given no storage: output it now.
          push_obstacks_nochange();
          end_temporary_allocation();
          TREE_ASM_WRITTEN(x) = 0;
          DECL_RTL(x) = nullptr;
          rest_of_decl_compilation(x, nullptr, 0, 0);
          pop_obstacks();
          TREE_ADDRESSABLE(x) = 1;
          return 1;
        }
        if (TREE_CODE(x) == VAR_DECL && DECL_IN_AGGR_P(x))
          my_friendly_assert(TREE_STATIC(x) || DECL_EXTERNAL(x), 314);
        [[fallthrough]];
      case CONST_DECL:
      case RESULT_DECL:
        put_var_into_stack(x);
        TREE_ADDRESSABLE(x) = 1;
        return 1;
      case FUNCTION_DECL: {
        if (DECL_LANG_SPECIFIC(x) && DECL_MAIN_VARIANT(x)) x = DECL_MAIN_VARIANT(x);
        // An inline function declared in a block (refused by the language,
        // kept after its message) lives on the function's storage: only a
        // permanent one is listed for output.
        if (DECL_LANG_SPECIFIC(x) && (DECL_THIS_INLINE(x) || DECL_PENDING_INLINE_INFO(x)) && TREE_PERMANENT(x)) {
          tree ctx = DECL_CLASS_CONTEXT(x);
          if (!ctx || !TYPE_LANG_SPECIFIC(ctx) || !CLASSTYPE_INTERFACE_ONLY(ctx)) {
            mark_inline_for_output(x);
            if (x == current_function_decl) DECL_EXTERNAL(x) = 0;
          }
        }
        TREE_ADDRESSABLE(x) = 1;
        TREE_USED(x) = 1;
        TREE_ADDRESSABLE(DECL_ASSEMBLER_NAME(x)) = 1;
        if (asm_out_file) assemble_external(x);
        return 1;
      }
      default:
        return 1;
    }
  }
}

tree condition_conversion(tree expr) {
  tree t = convert(boolean_type_node, expr);
  if (t == error_mark_node) return t;
  return fold(build1(CLEANUP_POINT_EXPR, boolean_type_node, t));
}

tree build_x_conditional_expr(tree ifexp, tree op1, tree op2) {
  if (op1 && class_operand_p(ifexp)) {
    if (build_opfncall(COND_EXPR, LK_SPECULATIVE, ifexp, op1, op2))
      return build_opfncall(COND_EXPR, LK_NORMAL, ifexp, op1, op2);
  }
  return build_conditional_expr(ifexp, op1, op2);
}

namespace {

bool void_target_p(tree ptr_type) { return TYPE_MAIN_VARIANT(TREE_TYPE(ptr_type)) == void_type_node; }

// The type of a conditional whose arms are pointers; TYPE1 and TYPE2 are
// the arms' types, a pointer-to-member-function record already replaced
// by its method-pointer type.
tree pointer_arms_type(tree op1, tree op2, tree type1, tree type2, tree orig_op1, tree orig_op2) {
  if (comp_target_types(type1, type2, 1)) return common_type(type1, type2);
  if (integer_zerop(op1) && void_target_p(type1) && TREE_CODE(orig_op1) != NOP_EXPR) return qualify_type(type2, type1);
  if (integer_zerop(op2) && void_target_p(type2) && TREE_CODE(orig_op2) != NOP_EXPR) return qualify_type(type1, type2);
  if (void_target_p(type1)) {
    if (pedantic && TREE_CODE(TREE_TYPE(type2)) == FUNCTION_TYPE)
      pedwarn("ANSI C++ forbids conditional expr between `void *' and function pointer");
    return qualify_type(type1, type2);
  }
  if (void_target_p(type2)) {
    if (pedantic && TREE_CODE(TREE_TYPE(type1)) == FUNCTION_TYPE)
      pedwarn("ANSI C++ forbids conditional expr between `void *' and function pointer");
    return qualify_type(type2, type1);
  }
  if (comptypes(type2, type1, 0)) return type2;
  if (plain_class_type_p(TREE_TYPE(type1)) && plain_class_type_p(TREE_TYPE(type2))) {
    tree base = common_base_type(TREE_TYPE(type1), TREE_TYPE(type2));
    if (base == error_mark_node) {
      cp_error("common base type of types `%T' and `%T' is ambiguous", TREE_TYPE(type1), TREE_TYPE(type2));
      return ptr_type_node;
    }
    if (base) {
      if (pedantic && base != TREE_TYPE(type1) && base != TREE_TYPE(type2))
        cp_pedwarn("`%T' and `%T' converted to `%T *' in conditional expression", type1, type2, base);
      return build_pointer_type(base);
    }
  }
  pedwarn("pointer type mismatch in conditional expression");
  return ptr_type_node;
}

}  // namespace

// Builds IFEXP ? OP1 : OP2 (OP1 null: the condition itself, saved): converts
// the condition to bool, resolves overloaded names against the other arm,
// and gives the arms their result type: the same type (qualified as both
// arms are), a reference to the common class of two class lvalues, the
// common arithmetic type, void, the composite pointer type, a pointer when
// the other arm is a null constant, or a type one class arm converts to.
// A constant condition gives the chosen arm.  Reports mismatches (void
// under -fcond-mismatch).  Returns the folded COND_EXPR, or
// error_mark_node.
tree build_conditional_expr(tree ifexp, tree op1, tree op2) {
  if (!op1) {
    if (pedantic) pedwarn("ANSI C++ forbids omitting the middle term of a ?: expression");
    ifexp = op1 = save_expr(ifexp);
  }
  if (ifexp == error_mark_node || op1 == error_mark_node || op2 == error_mark_node) return error_mark_node;
  ifexp = convert(boolean_type_node, ifexp);
  if (ifexp == error_mark_node) return error_mark_node;

  if (type_unknown_p(op1)) op1 = require_instantiated_type(TREE_TYPE(op2), op1, error_mark_node);
  if (type_unknown_p(op2)) op2 = require_instantiated_type(TREE_TYPE(op1), op2, error_mark_node);
  if (op1 == error_mark_node || op2 == error_mark_node) return error_mark_node;
  if (TREE_CODE(TREE_TYPE(op1)) == REFERENCE_TYPE) op1 = convert_from_reference(op1);
  if (TREE_CODE(TREE_TYPE(op2)) == REFERENCE_TYPE) op2 = convert_from_reference(op2);

  tree type1 = TREE_TYPE(op1), type2 = TREE_TYPE(op2);
  tree_code code1 = TREE_CODE(type1), code2 = TREE_CODE(type2);
  if (TYPE_MAIN_VARIANT(type1) == TYPE_MAIN_VARIANT(type2) && code1 != ARRAY_TYPE && code1 != FUNCTION_TYPE &&
      code1 != METHOD_TYPE) {
    if (TREE_CODE(ifexp) == INTEGER_CST) return integer_zerop(ifexp) ? op2 : op1;
    int constp = TREE_READONLY(op1) || TREE_READONLY(op2) || TYPE_READONLY(type1) || TYPE_READONLY(type2);
    int volatilep = TREE_THIS_VOLATILE(op1) || TREE_THIS_VOLATILE(op2) || TYPE_VOLATILE(type1) || TYPE_VOLATILE(type2);
    op1 = replace_by_constant(op1);
    op2 = replace_by_constant(op2);
    tree type = type1 == type2 && !constp == !TYPE_READONLY(type1) && !volatilep == !TYPE_VOLATILE(type1)
                    ? type1
                    : cp_build_type_variant(type1, constp, volatilep);
    tree result = fold(build(COND_EXPR, type, ifexp, op1, op2));
    if (TREE_TYPE(result) != type) result = build1(NOP_EXPR, type, result);
    return result;
  }

  if (code1 == ENUMERAL_TYPE && code2 == ENUMERAL_TYPE) {
    cp_error("enumeral mismatch in conditional expression: `%T' vs `%T'", type1, type2);
  } else if (extra_warnings &&
             ((code1 == ENUMERAL_TYPE && !IS_AGGR_TYPE_CODE(code2) &&
               TYPE_MAIN_VARIANT(type2) != TYPE_MAIN_VARIANT(type_promotes_to(type1))) ||
              (code2 == ENUMERAL_TYPE && !IS_AGGR_TYPE_CODE(code1) &&
               TYPE_MAIN_VARIANT(type1) != TYPE_MAIN_VARIANT(type_promotes_to(type2))))) {
    warning("enumeral and non-enumeral type in conditional expression");
  }

  tree orig_op1 = op1, orig_op2 = op2;
  if (code1 != VOID_TYPE) op1 = default_conversion(op1);
  if (code2 != VOID_TYPE) op2 = default_conversion(op2);
  if (op1 == error_mark_node || op2 == error_mark_node) return error_mark_node;
  type1 = TREE_TYPE(op1);
  type2 = TREE_TYPE(op2);
  if (TYPE_PTRMEMFUNC_P(type1)) type1 = TYPE_PTRMEMFUNC_FN_TYPE(type1);
  if (TYPE_PTRMEMFUNC_P(type2)) type2 = TYPE_PTRMEMFUNC_FN_TYPE(type2);
  code1 = TREE_CODE(type1);
  code2 = TREE_CODE(type2);

  tree result_type = nullptr;
  if (code1 == RECORD_TYPE && code2 == RECORD_TYPE && plain_class_type_p(type1) && plain_class_type_p(type2) &&
      real_lvalue_p(op1) && real_lvalue_p(op2) && comptypes(type1, type2, -1)) {
    result_type = common_type(build_reference_type(type1), build_reference_type(type2));
    op1 = convert_to_reference(result_type, op1, CV_IMPLICIT, LK_NORMAL, NULL_TREE);
    op2 = convert_to_reference(result_type, op2, CV_IMPLICIT, LK_NORMAL, NULL_TREE);
    if (op1 == error_mark_node || op2 == error_mark_node) return error_mark_node;
  } else if (TYPE_MAIN_VARIANT(type1) == TYPE_MAIN_VARIANT(type2)) {
    result_type = type1 == type2 ? type1
                                 : cp_build_type_variant(TYPE_MAIN_VARIANT(type1),
                                                         TYPE_READONLY(type1) || TYPE_READONLY(type2),
                                                         TYPE_VOLATILE(type1) || TYPE_VOLATILE(type2));
  } else if (arithmetic_code_p(code1) && arithmetic_code_p(code2)) {
    result_type = common_type(type1, type2);
  } else if (code1 == VOID_TYPE || code2 == VOID_TYPE) {
    if (pedantic && (code1 != VOID_TYPE || code2 != VOID_TYPE))
      pedwarn("ANSI C++ forbids conditional expr with only one void side");
    result_type = void_type_node;
  } else if (code1 == POINTER_TYPE && code2 == POINTER_TYPE) {
    result_type = pointer_arms_type(op1, op2, type1, type2, orig_op1, orig_op2);
  } else if (code1 == POINTER_TYPE && code2 == INTEGER_TYPE) {
    // A zero against a pointer to a member function stays the integer
    // zero that makes the record's null value.
    if (integer_zerop(op2))
      op2 = TREE_CODE(TREE_TYPE(type1)) == METHOD_TYPE ? integer_zero_node : null_pointer_node;
    else
      pedwarn("pointer/integer type mismatch in conditional expression");
    result_type = type1;
  } else if (code2 == POINTER_TYPE && code1 == INTEGER_TYPE) {
    if (integer_zerop(op1))
      op1 = TREE_CODE(TREE_TYPE(type2)) == METHOD_TYPE ? integer_zero_node : null_pointer_node;
    else
      pedwarn("pointer/integer type mismatch in conditional expression");
    result_type = type2;
  }

  if (!result_type) {
    if (plain_class_type_p(type1) && plain_class_type_p(type2)) {
      cp_error("aggregate mismatch in conditional expression: `%T' vs `%T'", type1, type2);
      return error_mark_node;
    }
    for (int arm = 0; arm < 2; arm++) {
      tree self = arm == 0 ? op1 : op2, other_type = arm == 0 ? type2 : type1;
      tree self_type = TREE_TYPE(self);
      if (!plain_class_type_p(self_type) || !TYPE_LANG_SPECIFIC(self_type) || !TYPE_HAS_CONVERSION_OP(self_type)) continue;
      tree converted = build_type_conversion(CONVERT_EXPR, other_type, self, 0);
      if (converted == error_mark_node) {
        error("ambiguous pointer conversion");
        return error_mark_node;
      }
      if (!converted) {
        cp_error(arm == 0 ? "aggregate type `%T' could not convert on lhs of `:'"
                          : "aggregate type `%T' could not convert on rhs of `:'",
                 self_type);
        return error_mark_node;
      }
      return arm == 0 ? build_conditional_expr(ifexp, converted, op2) : build_conditional_expr(ifexp, op1, converted);
    }
    if (flag_cond_mismatch) {
      result_type = void_type_node;
    } else {
      error("type mismatch in conditional expression");
      return error_mark_node;
    }
  }

  if (TREE_CODE(result_type) == POINTER_TYPE && TREE_CODE(TREE_TYPE(result_type)) == METHOD_TYPE)
    result_type = build_ptrmemfunc_type(result_type);
  if (result_type == error_mark_node) return error_mark_node;
  // An arm becomes a pointer-to-member-function record as an assignment
  // makes it (a zero gives the null record), else it is converted.
  auto arm_as_result = [result_type](tree arm) {
    if (TREE_TYPE(arm) == result_type) return arm;
    if (TYPE_PTRMEMFUNC_P(result_type)) return build_ptrmemfunc(TYPE_PTRMEMFUNC_FN_TYPE(result_type), arm, 0);
    return convert_and_check(result_type, arm);
  };
  op1 = arm_as_result(op1);
  op2 = arm_as_result(op2);
  if (op1 == error_mark_node || op2 == error_mark_node) return error_mark_node;
  if (TREE_CODE(ifexp) == INTEGER_CST) return integer_zerop(ifexp) ? op2 : op1;
  tree result = fold(build(COND_EXPR, result_type, ifexp, op1, op2));
  if (TREE_CODE(result_type) == REFERENCE_TYPE) return convert_from_reference(result);
  return result;
}

tree build_x_compound_expr(tree list) {
  // Read from the left: two operands of which one is of a class go to the
  // comma operator function, whose result is the left operand of the next
  // comma; the other left operands are kept. The expression is then built
  // from its last operand back with a loop, not a call per operand.
  std::vector<tree> kept;
  tree current = TREE_VALUE(list);
  for (tree rest = TREE_CHAIN(list); rest; rest = TREE_CHAIN(rest)) {
    tree second = TREE_VALUE(rest);
    if (current == error_mark_node || second == error_mark_node) return error_mark_node;
    if (class_operand_p(current) || class_operand_p(second)) {
      if (tree result = build_opfncall(COMPOUND_EXPR, LK_NORMAL, current, second, NULL_TREE)) {
        current = result;
        continue;
      }
    }
    if (!TREE_SIDE_EFFECTS(current) && (extra_warnings || warn_unused) &&
        !(TREE_CODE(current) == CONVERT_EXPR && TREE_CODE(TREE_TYPE(current)) == VOID_TYPE))
      warning("left-hand operand of comma expression has no effect");
    kept.push_back(current);
    current = second;
  }
  tree tail = build_compound_expr(TREE_CHAIN(list) ? build_tree_list(NULL_TREE, current) : list);
  for (size_t i = kept.size(); i-- > 0;) {
    if (tail == error_mark_node) return tail;
    tail = build_compound_expr(tree_cons(NULL_TREE, kept[i], build_tree_list(NULL_TREE, tail)));
    if (tail != error_mark_node && !note_operator_depth(tail)) return error_mark_node;
  }
  return tail;
}

tree build_compound_expr(tree list) {
  tree first = TREE_VALUE(list);
  if (first == error_mark_node) return error_mark_node;
  if (TREE_READONLY_DECL_P(first)) first = TREE_VALUE(list) = decl_constant_value(first);
  if (!TREE_CHAIN(list)) {
    if (TREE_TYPE(first) && TREE_CODE(TREE_TYPE(first)) == ARRAY_TYPE) return default_conversion(first);
    return first;
  }
  tree rest = build_compound_expr(TREE_CHAIN(list));
  if (rest == error_mark_node) return rest;
  if (!TREE_SIDE_EFFECTS(first) && !pedantic) return rest;
  return build(COMPOUND_EXPR, TREE_TYPE(rest), break_out_cleanups(first), rest);
}

}  // namespace compiler
