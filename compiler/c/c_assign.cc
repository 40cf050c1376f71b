// Assignments, and the conversion "as if by assignment" that assignment,
// argument passing, initialisation and return share, with diagnostics that
// name the context.
#include <cstdio>
#include <string>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_typeck.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"

namespace compiler {

namespace {

// Enumerations count as arithmetic, so an assignment between an enumeration and an integer takes
// the plain checked conversion.
bool arithmetic_or_enum_p(tree_code c) {
  return c == INTEGER_TYPE || c == REAL_TYPE || c == ENUMERAL_TYPE || c == COMPLEX_TYPE;
}

// Accepts a constant zero, or one under a single NOP_EXPR of integer type. A NOP_EXPR of pointer
// type does not pass the second test.
bool null_constant_p(tree rhs) {
  return (TREE_CODE(rhs) == INTEGER_CST && integer_zerop(rhs)) ||
         (TREE_CODE(rhs) == NOP_EXPR && TREE_CODE(TREE_TYPE(rhs)) == INTEGER_TYPE &&
          TREE_CODE(TREE_OPERAND(rhs, 0)) == INTEGER_CST && integer_zerop(TREE_OPERAND(rhs, 0)));
}

// The qualifier warnings of a pointer conversion between ttl and ttr.
void qualifier_warnings(tree ttl, tree ttr, const char *errtype, tree funname, int parmnum) {
  // For data targets the danger is losing a qualifier. On function types const and volatile are
  // promises about the function (no side effects, no return), so the test is reversed: it warns
  // when the left side claims a promise that the right side does not make. The tests in each
  // branch are independent, so one conversion can draw two warnings.
  if (TREE_CODE(ttl) != FUNCTION_TYPE || TREE_CODE(ttr) != FUNCTION_TYPE) {
    if (!TYPE_READONLY_P(ttl) && TYPE_READONLY_P(ttr))
      warn_for_assignment("%s discards `const' from pointer target type", errtype, funname,
                          parmnum);
    if (!TYPE_VOLATILE_P(ttl) && TYPE_VOLATILE_P(ttr))
      warn_for_assignment("%s discards `volatile' from pointer target type", errtype, funname,
                          parmnum);
  } else {
    if (TYPE_READONLY_P(ttl) && !TYPE_READONLY_P(ttr))
      warn_for_assignment("%s makes `const *' function pointer from non-const", errtype,
                          funname, parmnum);
    if (TYPE_VOLATILE_P(ttl) && !TYPE_VOLATILE_P(ttr))
      warn_for_assignment("%s makes `volatile *' function pointer from non-volatile", errtype,
                          funname, parmnum);
  }
}

}  // namespace

// Builds LHS = RHS, or LHS op= RHS when MODIFYCODE is not NOP_EXPR. Compound, conditional and cast
// left sides are rewritten and handed back to this function until a plain lvalue is left; that one
// is checked and stored to through convert_for_assignment. The result has the type the left side
// had on entry, or is error_mark_node.
tree build_modify_expr(tree lhs, tree_code modifycode, tree rhs) {
  tree lhstype = TREE_TYPE(lhs), olhstype = lhstype;
  lhs = require_complete_type(lhs);
  if (TREE_CODE(lhs) == ERROR_MARK || TREE_CODE(rhs) == ERROR_MARK) return error_mark_node;
  if (TREE_CODE(rhs) == NON_LVALUE_EXPR) rhs = TREE_OPERAND(rhs, 0);
  tree newrhs = rhs;

  switch (TREE_CODE(lhs)) {
    case COMPOUND_EXPR:
      pedantic_lvalue_warning(COMPOUND_EXPR);
      // The assignment moves into the second operand: (a, b) = c becomes (a, b = c).
      newrhs = build_modify_expr(TREE_OPERAND(lhs, 1), modifycode, rhs);
      if (TREE_CODE(newrhs) == ERROR_MARK) return error_mark_node;
      return build(COMPOUND_EXPR, lhstype, TREE_OPERAND(lhs, 0), newrhs);
    case COND_EXPR: {
      pedantic_lvalue_warning(COND_EXPR);
      // Both arms receive the right side, so it is saved to be evaluated once: (p ? x : y) = f()
      // must call f a single time.
      rhs = save_expr(rhs);
      tree cond = build_conditional_expr(TREE_OPERAND(lhs, 0),
                                         build_modify_expr(TREE_OPERAND(lhs, 1), modifycode, rhs),
                                         build_modify_expr(TREE_OPERAND(lhs, 2), modifycode, rhs));
      if (TREE_CODE(cond) == ERROR_MARK) return cond;
      // Evaluating the saved value ahead of the conditional keeps its first computation from lying
      // inside just one arm.
      return build(COMPOUND_EXPR, TREE_TYPE(lhs), convert(void_type_node, rhs), cond);
    }
    default:
      break;
  }

  if (modifycode != NOP_EXPR) {
    // The left side is now used twice, once read and once stored to. Without stabilizing, a[i++]
    // += 2 would increment i twice.
    lhs = stabilize_reference(lhs);
    // The final 1 asks for the default conversions, so for a char c, c += 1 is added as int and
    // narrowed by the conversion further down.
    newrhs = build_binary_op(modifycode, lhs, rhs, 1);
  }

  // Assignment through a cast stores into the object under the cast. The value goes first to the
  // cast's type and then to the object's: with an 8-bit signed char and an int x, (char) x = 300
  // stores 44. The inner call gets NOP_EXPR because any op= arithmetic has already been done.
  if (conversion_code_p(TREE_CODE(lhs))) {
    if (TREE_CODE(TREE_TYPE(newrhs)) == ARRAY_TYPE ||
        TREE_CODE(TREE_TYPE(newrhs)) == FUNCTION_TYPE)
      newrhs = default_conversion(newrhs);
    tree inner_lhs = TREE_OPERAND(lhs, 0);
    tree result = build_modify_expr(
        inner_lhs, NOP_EXPR, convert(TREE_TYPE(inner_lhs), convert(lhstype, newrhs)));
    if (TREE_CODE(result) == ERROR_MARK) return result;
    pedantic_lvalue_warning(CONVERT_EXPR);
    return convert(TREE_TYPE(lhs), result);
  }

  if (!lvalue_or_else(lhs, "assignment")) return error_mark_node;
  // A structure or union with a read-only member counts as read-only when assigned as a whole.
  // Control goes on after the diagnostic, so the assignment is still built.
  if (TREE_READONLY(lhs) || TYPE_READONLY_P(lhstype) ||
      ((TREE_CODE(lhstype) == RECORD_TYPE || TREE_CODE(lhstype) == UNION_TYPE) &&
       C_TYPE_FIELDS_READONLY(lhstype)))
    readonly_warning(lhs, "assignment");

  // A member reference may have a wider type than the one it is stored in. The store is done in
  // the narrower type, and the node is copied before its type changes because other trees may
  // share it.
  if (TREE_CODE(lhs) == COMPONENT_REF &&
      (TREE_CODE(lhstype) == INTEGER_TYPE || TREE_CODE(lhstype) == REAL_TYPE ||
       TREE_CODE(lhstype) == ENUMERAL_TYPE)) {
    lhstype = TREE_TYPE(get_unwidened(lhs, nullptr));
    if (lhstype != TREE_TYPE(lhs)) {
      lhs = copy_node(lhs);
      TREE_TYPE(lhs) = lhstype;
    }
  }

  newrhs = convert_for_assignment(lhstype, newrhs, "assignment", nullptr, nullptr, 0);
  if (TREE_CODE(newrhs) == ERROR_MARK) return error_mark_node;
  tree result = build(MODIFY_EXPR, lhstype, lhs, newrhs);
  // Marks the tree as doing something, so that it is not dropped when its value is unused.
  TREE_SIDE_EFFECTS(result) = 1;
  // The types differ when the member was narrowed above; the value is then converted back to the
  // type the left side had on entry.
  if (olhstype == TREE_TYPE(result)) return result;
  return convert_for_assignment(olhstype, result, "assignment", nullptr, nullptr, 0);
}

// RHS converted to TYPE as an assignment, an initialisation or (ERRTYPE
// null) argument PARMNUM of FUNNAME does it: arithmetic values are converted
// with an overflow check, pointers between compatible or void targets
// (warning when qualifiers are dropped or signedness differs), a null
// constant to a pointer, and a member's type to a union it belongs to
// (pedantic warning); a pointer from an integer or the reverse is warned
// about and converted.  ERRTYPE names the operation in the messages.
// Returns the converted tree, or error_mark_node after "incompatible types"
// or a void value.
tree convert_for_assignment(tree type, tree rhs, const char *errtype, tree fundecl,
                            tree funname, int parmnum) {
  tree_code codel = TREE_CODE(type);
  if (TREE_CODE(rhs) == NON_LVALUE_EXPR) rhs = TREE_OPERAND(rhs, 0);
  // Arrays and functions must become pointers before the type is read below, or they would match
  // none of the pointer cases.
  if (TREE_CODE(TREE_TYPE(rhs)) == ARRAY_TYPE || TREE_CODE(TREE_TYPE(rhs)) == FUNCTION_TYPE)
    rhs = default_conversion(rhs);
  else if (optimize && TREE_CODE(rhs) == VAR_DECL)
    rhs = decl_constant_value(rhs);
  tree rhstype = TREE_TYPE(rhs);
  tree_code coder = TREE_CODE(rhstype);
  if (coder == ERROR_MARK) return error_mark_node;

  // Top-level qualifiers are ignored, and the tree is returned without a conversion. That path
  // bypasses convert_and_check, hence the separate overflow warning.
  if (TYPE_MAIN_VARIANT(type) == TYPE_MAIN_VARIANT(rhstype)) {
    overflow_warning(rhs);
    return rhs;
  }
  if (coder == VOID_TYPE) {
    error("void value not ignored as it ought to be");
    return error_mark_node;
  }
  if (arithmetic_or_enum_p(codel) && arithmetic_or_enum_p(coder))
    return convert_and_check(type, rhs);

  // The pedantic message is held back when the function called was declared in a system header.
  auto union_pedwarn = [&] {
    if (pedantic && !(fundecl && DECL_IN_SYSTEM_HEADER(fundecl)))
      pedwarn("ANSI C prohibits argument conversion to union type");
  };
  // Members are tried in declaration order and the first that accepts the value wins, even if a
  // later one matches exactly. For a union of void * v and int * i, an int * is accepted through
  // v.
  if (codel == UNION_TYPE) {
    for (tree memb = TYPE_FIELDS(type); memb; memb = TREE_CHAIN(memb)) {
      tree memb_type = TREE_TYPE(memb);
      if (comptypes(TYPE_MAIN_VARIANT(memb_type), TYPE_MAIN_VARIANT(rhstype))) {
        union_pedwarn();
        return build1(NOP_EXPR, type, rhs);
      }
      if (coder == POINTER_TYPE && TREE_CODE(memb_type) == POINTER_TYPE) {
        tree ttl = TREE_TYPE(memb_type), ttr = TREE_TYPE(rhstype);
        if (TYPE_MAIN_VARIANT(ttl) == void_type_node ||
            TYPE_MAIN_VARIANT(ttr) == void_type_node || comp_target_types(memb_type, rhstype)) {
          qualifier_warnings(ttl, ttr, errtype, funname, parmnum);
          union_pedwarn();
          return build1(NOP_EXPR, type, rhs);
        }
      } else if (coder != POINTER_TYPE && TREE_CODE(memb_type) == POINTER_TYPE &&
                 null_constant_p(rhs)) {
        // The zero is replaced by a real null pointer before being wrapped in the union type.
        return build1(NOP_EXPR, type, null_pointer_node);
      }
    }
  } else if (codel == POINTER_TYPE && coder == POINTER_TYPE) {
    tree ttl = TREE_TYPE(type), ttr = TREE_TYPE(rhstype);
    bool lvoid = TYPE_MAIN_VARIANT(ttl) == void_type_node;
    bool rvoid = TYPE_MAIN_VARIANT(ttr) == void_type_node;
    // Comparing the unsigned forms of the targets lets int * and unsigned * through, with at most
    // a pedantic remark about signedness. Anything else is reported as incompatible below but
    // still converted.
    if (lvoid || rvoid || comp_target_types(type, rhstype) ||
        unsigned_type(TYPE_MAIN_VARIANT(ttl)) == unsigned_type(TYPE_MAIN_VARIANT(ttr))) {
      bool lfunc = TREE_CODE(ttl) == FUNCTION_TYPE, rfunc = TREE_CODE(ttr) == FUNCTION_TYPE;
      // Without pedantic, mixing void * and a function pointer passes silently, as neither later
      // branch applies. A bare zero going to a function pointer is exempt, but one still under a
      // NOP_EXPR is not.
      if (pedantic && ((lvoid && rfunc) ||
                       (rvoid && (!integer_zerop(rhs) || TREE_CODE(rhs) == NOP_EXPR) && lfunc))) {
        warn_for_assignment("ANSI forbids %s between function pointer and `void *'", errtype,
                            funname, parmnum);
      } else if (!lfunc && !rfunc) {
        // The chain gives one message at most: a const volatile source with an unqualified target
        // reports only the const.
        if (!TYPE_READONLY_P(ttl) && TYPE_READONLY_P(ttr))
          warn_for_assignment("%s discards `const' from pointer target type", errtype, funname,
                              parmnum);
        else if (!TYPE_VOLATILE_P(ttl) && TYPE_VOLATILE_P(ttr))
          warn_for_assignment("%s discards `volatile' from pointer target type", errtype,
                              funname, parmnum);
        else if (!lvoid && !rvoid && pedantic && !comp_target_types(type, rhstype))
          warn_for_assignment("pointer targets in %s differ in signedness", errtype, funname,
                              parmnum);
      } else if (lfunc && rfunc) {
        if (TYPE_READONLY_P(ttl) && !TYPE_READONLY_P(ttr))
          warn_for_assignment("%s makes `const *' function pointer from non-const", errtype,
                              funname, parmnum);
        if (TYPE_VOLATILE_P(ttl) && !TYPE_VOLATILE_P(ttr))
          warn_for_assignment("%s makes `volatile *' function pointer from non-volatile",
                              errtype, funname, parmnum);
      }
    } else {
      warn_for_assignment("%s from incompatible pointer type", errtype, funname, parmnum);
    }
    return convert(type, rhs);
  } else if (codel == POINTER_TYPE && coder == INTEGER_TYPE) {
    // Returns the shared null pointer node itself, not one converted to TYPE.
    if (null_constant_p(rhs)) return null_pointer_node;
    warn_for_assignment("%s makes pointer from integer without a cast", errtype, funname,
                        parmnum);
    return convert(type, rhs);
  } else if (codel == INTEGER_TYPE && coder == POINTER_TYPE) {
    // Only INTEGER_TYPE pairs with pointers in these two branches; an enumeration or a real falls
    // through to the error below.
    warn_for_assignment("%s makes integer from pointer without a cast", errtype, funname,
                        parmnum);
    return convert(type, rhs);
  }

  // A null ERRTYPE means argument passing, and a null FUNNAME then means a call through a pointer.
  if (!errtype) {
    if (funname)
      error("incompatible type for argument %d of `%s'", parmnum, IDENTIFIER_POINTER(funname));
    else
      error("incompatible type for argument %d of indirect function call", parmnum);
  } else {
    error("incompatible types in %s", errtype);
  }
  return error_mark_node;
}

// MSG holds one %s for the operation. With a null OPNAME the text is made from the argument:
// number 2 of f gives "passing arg 2 of `f' makes pointer from integer without a cast".
void warn_for_assignment(const char *msg, const char *opname, tree function, int argnum) {
  // Declared at function level because OPNAME may point into it until pedwarn has run.
  std::string context;
  if (!opname) {
    // A message expression would name its selector; C has none.
    maybe_building_objc_message_expr();
    char number[16];
    std::snprintf(number, sizeof number, "%d", argnum);
    context = std::string("passing arg ") + number;
    if (function) context += std::string(" of `") + IDENTIFIER_POINTER(function) + "'";
    opname = context.c_str();
  }
  pedwarn(msg, opname);
}

}  // namespace compiler
