// Small operations on trees that the C++ front end needs beyond the core's:
// lvalue tests, class temporaries and their clean-ups, the C++ forms of
// method, array and qualified types, throw-list variants,
// overload sets, virtual-table entry addresses, deep copies of expressions
// and the unsave wrapper that lets one expression be expanded again.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/stmt.h"

namespace compiler {

obstack class_obstack;

// Accepts every tree, so the first test in lvalue_test rejects nothing by itself.
int language_lvalue_valid(tree) { return 1; }

namespace {

// A null type gives false, so an expression without a type is not taken for a function.
bool function_like(tree type) {
  return type && (TREE_CODE(type) == FUNCTION_TYPE || TREE_CODE(type) == METHOD_TYPE);
}

// The lvalue rules; LOOSE accepts a temporary and a call of class type.
int lvalue_test(tree ref, bool loose) {
  if (!language_lvalue_valid(ref)) return 0;
  // This comes before the switch so that a call returning a reference is an lvalue even under the
  // strict rules, where CALL_EXPR itself would give 0.
  if (TREE_TYPE(ref) && TREE_CODE(TREE_TYPE(ref)) == REFERENCE_TYPE) return 1;
  // While flag_this_is_variable is zero or negative, current_class_decl cannot be assigned to. The
  // test has to precede the switch, which answers 1 for ordinary declarations.
  if (ref == current_class_decl && flag_this_is_variable <= 0) return 0;
  switch (TREE_CODE(ref)) {
    case VAR_DECL:
      if (TREE_READONLY(ref) && !TREE_STATIC(ref) && DECL_LANG_SPECIFIC(ref) && DECL_IN_AGGR_P(ref)) return 0;
      [[fallthrough]];
    case ERROR_MARK:
    case PARM_DECL:
    case RESULT_DECL:
    case INDIRECT_REF:
    case ARRAY_REF:
      // Functions and methods are not lvalues here, while a tree without a type still counts as
      // one.
      return function_like(TREE_TYPE(ref)) ? 0 : 1;
    case STRING_CST:
    case MODIFY_EXPR:
      return 1;
    case TARGET_EXPR:
      return loose ? 1 : 0;
    // These nodes take the answer of the object they are built on: a member of a class returned by
    // value is an lvalue only when LOOSE is set, because the recursion ends at the CALL_EXPR case.
    case COMPONENT_REF:
    case WITH_CLEANUP_EXPR:
    case SAVE_EXPR:
    case PREDECREMENT_EXPR:
    case PREINCREMENT_EXPR:
      return lvalue_test(TREE_OPERAND(ref, 0), loose);
    case CALL_EXPR:
      return loose && IS_AGGR_TYPE(TREE_TYPE(ref)) ? 1 : 0;
    case COND_EXPR:
      // The condition in operand 0 plays no part; both arms must be lvalues. With variables a and
      // b, c ? a : b gives 1, while c ? a : 1 gives 0 because the integer constant reaches the
      // default case.
      return lvalue_test(TREE_OPERAND(ref, 1), loose) && lvalue_test(TREE_OPERAND(ref, 2), loose);
    case COMPOUND_EXPR:
      // The value of a comma expression is its right operand, so only that one is tested.
      return lvalue_test(TREE_OPERAND(ref, 1), loose);
    case MIN_EXPR:
    case MAX_EXPR:
      return lvalue_test(TREE_OPERAND(ref, 0), loose) && lvalue_test(TREE_OPERAND(ref, 1), loose);
    default:
      if (TREE_CODE(ref) == SCOPE_REF) my_friendly_abort(103);
      if (TREE_CODE(ref) == CP_OFFSET_REF) {
        if (TREE_CODE(TREE_OPERAND(ref, 1)) == FUNCTION_DECL) return 1;
        return lvalue_test(TREE_OPERAND(ref, 0), loose) && lvalue_test(TREE_OPERAND(ref, 1), loose);
      }
      return 0;
  }
}

// Switches allocation to the permanent obstack for one build.
struct permanent_allocation {
  permanent_allocation() {
    push_obstacks_nochange();
    end_temporary_allocation();
  }
  ~permanent_allocation() { pop_obstacks(); }
};

// Hashes a node by identity, keeping the low 18 bits of its address: 0x7fff5678 gives 0x35678. Two
// nodes may share a hash, so it only narrows a search and does not prove equality.
unsigned address_hash(tree t) {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(t) & 0x3ffff);
}

}  // namespace

int real_lvalue_p(tree ref) { return lvalue_test(ref, false); }
int lvalue_p(tree ref) { return lvalue_test(ref, true); }

// Uses the loose rules, so a class temporary passes. The error is reported but does not stop the
// caller, which has to check for a result of 0.
int lvalue_or_else(tree ref, const char *string) {
  int win = lvalue_p(ref);
  if (!win) error("non-lvalue in %s", string);
  return win;
}

// INIT must be laid out like a CALL_EXPR: its operand 0 (the function) and operand 1 (the
// arguments) move into the NW_EXPR, and INIT itself is not part of the result. Both new nodes name
// the same unnamed variable, so the object built by the inner one is the object the TARGET_EXPR
// stands for. The last parameter is ignored.
tree build_cplus_new(tree type, tree init, int) {
  tree slot = build_decl(VAR_DECL, nullptr, type);
  tree rval = build(NW_EXPR, type, TREE_OPERAND(init, 0), TREE_OPERAND(init, 1), slot);
  TREE_SIDE_EFFECTS(rval) = 1;
  TREE_ADDRESSABLE(rval) = 1;
  rval = build(TARGET_EXPR, type, slot, rval, nullptr);
  // bot_manip hands back nodes without side effects unchanged, so without this flag a renewed
  // expression would go on sharing this temporary instead of getting its own.
  TREE_SIDE_EFFECTS(rval) = 1;
  TREE_ADDRESSABLE(rval) = 1;
  return rval;
}

// Gives the result of a call a temporary when its type needs a destructor. Only the top node, or a
// call reached through an unbroken chain of conversions, is handled; a call below an addition, for
// instance, is left alone.
tree break_out_cleanups(tree exp) {
  if (TREE_CODE(exp) == CALL_EXPR && TYPE_NEEDS_DESTRUCTOR(TREE_TYPE(exp)))
    return build_cplus_new(TREE_TYPE(exp), exp, 1);
  for (tree tmp = exp; TREE_CODE(tmp) == NOP_EXPR || TREE_CODE(tmp) == CONVERT_EXPR ||
                       TREE_CODE(tmp) == NON_LVALUE_EXPR;
       tmp = TREE_OPERAND(tmp, 0)) {
    tree op = TREE_OPERAND(tmp, 0);
    if (TREE_CODE(op) == CALL_EXPR && TYPE_NEEDS_DESTRUCTOR(TREE_TYPE(op))) {
      // This changes the conversion node in place, so whoever else holds that node sees the
      // TARGET_EXPR too. EXP is still the tree returned.
      TREE_OPERAND(tmp, 0) = build_cplus_new(TREE_TYPE(op), op, 1);
      break;
    }
  }
  return exp;
}

// Gives each call it reaches a node of its own and shares whatever contains no such call. For f(x)
// + y the result is a new PLUS_EXPR with a copied call and the same y; for x + y it is the
// original tree.
tree break_out_calls(tree exp) {
  if (!exp) return nullptr;
  tree_code code = TREE_CODE(exp);
  // The copy is shallow: the argument list stays shared, and calls inside the arguments are not
  // visited.
  if (code == CALL_EXPR) return copy_node(exp);
  // A saved expression stays shared, since a second copy would be computed a second time.
  if (code == SAVE_EXPR) return exp;
  switch (TREE_CODE_CLASS(code)) {
    case 'c':
    case 'd':
    case 't':
    case 'x':
      return exp;
    case 'e':
    case 'r':
    case 's': {
      bool changed = false;
      for (int i = tree_code_length[code] - 1; i >= 0; i--) {
        tree operand = break_out_calls(TREE_OPERAND(exp, i));
        if (operand != TREE_OPERAND(exp, i)) {
          // The node is copied at the first operand that differs and then reused, so the original
          // keeps its operands and an unchanged node costs nothing.
          if (!changed) exp = copy_node(exp);
          changed = true;
          TREE_OPERAND(exp, i) = operand;
        }
      }
      return exp;
    }
    case '<':
    case '2': {
      tree op1 = break_out_calls(TREE_OPERAND(exp, 1));
      tree op0 = break_out_calls(TREE_OPERAND(exp, 0));
      if (op0 == TREE_OPERAND(exp, 0) && op1 == TREE_OPERAND(exp, 1)) return exp;
      return build(code, TREE_TYPE(exp), op0, op1);
    }
    case '1': {
      tree op0 = break_out_calls(TREE_OPERAND(exp, 0));
      if (op0 == TREE_OPERAND(exp, 0)) return exp;
      return build1(code, TREE_TYPE(exp), op0);
    }
    default:
      std::abort();
  }
}

// Copies a tree under the control of FUNC. A non-null result from FUNC replaces the node and ends
// the descent there; null means the node is copied or rebuilt and its parts are mapped in turn.
// Each node is copied before its operands are overwritten, so the original tree is not changed.
tree mapcar(tree t, tree (*func)(tree)) {
  if (!t) return nullptr;
  if (tree tmp = func(t)) return tmp;
  tree_code code = TREE_CODE(t);
  switch (code) {
    case ERROR_MARK:
      return error_mark_node;
    // copy_node leaves the copy unchained: the chain is read from the
    // original.
    case PARM_DECL: {
      tree chain = TREE_CHAIN(t);
      t = copy_node(t);
      TREE_CHAIN(t) = mapcar(chain, func);
      TREE_TYPE(t) = mapcar(TREE_TYPE(t), func);
      DECL_INITIAL(t) = mapcar(DECL_INITIAL(t), func);
      DECL_SIZE(t) = mapcar(DECL_SIZE(t), func);
      return t;
    }
    case TREE_LIST: {
      tree chain = TREE_CHAIN(t);
      t = copy_node(t);
      TREE_PURPOSE(t) = mapcar(TREE_PURPOSE(t), func);
      TREE_VALUE(t) = mapcar(TREE_VALUE(t), func);
      TREE_CHAIN(t) = mapcar(chain, func);
      return t;
    }
    case TREE_VEC: {
      t = copy_node(t);
      for (int len = TREE_VEC_LENGTH(t); len-- > 0;) TREE_VEC_ELT(t, len) = mapcar(TREE_VEC_ELT(t, len), func);
      return t;
    }
    // Constants are copied although nothing below them is mapped, because a copy made for
    // longer-lived storage must not point back at a node on the old one.
    case INTEGER_CST:
    case REAL_CST:
    case STRING_CST:
      return copy_node(t);
    // An unset operand is harmless, since mapcar returns null for null; build_cplus_new leaves the
    // third operand of its TARGET_EXPR that way.
    case TARGET_EXPR:
    case COND_EXPR:
      t = copy_node(t);
      TREE_OPERAND(t, 0) = mapcar(TREE_OPERAND(t, 0), func);
      TREE_OPERAND(t, 1) = mapcar(TREE_OPERAND(t, 1), func);
      TREE_OPERAND(t, 2) = mapcar(TREE_OPERAND(t, 2), func);
      return t;
    // Only operands 0 and 1 are mapped. The third operand of a CALL_EXPR is its saved RTL, not a
    // tree, and must not be walked.
    case COMPOUND_EXPR:
    case MODIFY_EXPR:
    case CALL_EXPR:
    case PLUS_EXPR:
    case MINUS_EXPR:
    case MULT_EXPR:
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case CEIL_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case ROUND_MOD_EXPR:
    case MIN_EXPR:
    case MAX_EXPR:
    case ALSHIFT_EXPR:
    case ARSHIFT_EXPR:
    case BIT_IOR_EXPR:
    case BIT_XOR_EXPR:
    case BIT_AND_EXPR:
    case BIT_ANDTC_EXPR:
    case TRUTH_ANDIF_EXPR:
    case TRUTH_ORIF_EXPR:
    case LT_EXPR:
    case LE_EXPR:
    case GT_EXPR:
    case GE_EXPR:
    case EQ_EXPR:
    case NE_EXPR:
    case PREDECREMENT_EXPR:
    case PREINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    // Operators a default argument or an initialiser reaches through an
    // element, a floating division, a logical operator folded from a
    // conditional one, or a rotation made from shifts.
    case ARRAY_REF:
    case RDIV_EXPR:
    case EXACT_DIV_EXPR:
    case TRUTH_AND_EXPR:
    case TRUTH_OR_EXPR:
    case TRUTH_XOR_EXPR:
    case LROTATE_EXPR:
    case RROTATE_EXPR:
      t = copy_node(t);
      TREE_OPERAND(t, 0) = mapcar(TREE_OPERAND(t, 0), func);
      TREE_OPERAND(t, 1) = mapcar(TREE_OPERAND(t, 1), func);
      return t;
    // Only operand 0 is mapped. For a COMPONENT_REF this copies the object expression, while the
    // member named by operand 1 stays the same node.
    case COMPONENT_REF:
    case INDIRECT_REF:
    case NEGATE_EXPR:
    case BIT_NOT_EXPR:
    case TRUTH_NOT_EXPR:
    case CONVERT_EXPR:
    case NOP_EXPR:
    case SAVE_EXPR:
    case ADDR_EXPR:
    // The conversions between integers and floating values, and the value
    // (not the object) an operand yields.
    case NON_LVALUE_EXPR:
    case FLOAT_EXPR:
    case FIX_TRUNC_EXPR:
    case FIX_CEIL_EXPR:
    case FIX_FLOOR_EXPR:
    case FIX_ROUND_EXPR:
    case ABS_EXPR:
    case FFS_EXPR:
      t = copy_node(t);
      TREE_OPERAND(t, 0) = mapcar(TREE_OPERAND(t, 0), func);
      return t;
    // Types are rebuilt with the type constructors instead of copy_node, so that the result goes
    // through the same path as any other type of that shape.
    case POINTER_TYPE:
      return build_pointer_type(mapcar(TREE_TYPE(t), func));
    case REFERENCE_TYPE:
      return build_reference_type(mapcar(TREE_TYPE(t), func));
    case FUNCTION_TYPE:
      return build_function_type(mapcar(TREE_TYPE(t), func), mapcar(TYPE_ARG_TYPES(t), func));
    case ARRAY_TYPE:
      return build_array_type(mapcar(TREE_TYPE(t), func), mapcar(TYPE_DOMAIN(t), func));
    // An integer type is handled as an array domain and rebuilt from its upper bound alone: the
    // domain of int[10] has the maximum 9 and becomes the range 0 to 9.
    case INTEGER_TYPE:
      return build_index_type(mapcar(TYPE_MAX_VALUE(t), func));
    case OFFSET_TYPE:
      return build_offset_type(mapcar(TYPE_OFFSET_BASETYPE(t), func), mapcar(TREE_TYPE(t), func));
    // The first argument type is the object pointer. It is skipped here because build_method_type
    // puts one in front itself; keeping it would give the method two.
    case METHOD_TYPE:
      return build_method_type(
          mapcar(TYPE_METHOD_BASETYPE(t), func),
          build_function_type(mapcar(TREE_TYPE(t), func), mapcar(TREE_CHAIN(TYPE_ARG_TYPES(t)), func)));
    // These declarations have an identity that a copy would break, so FUNC must have returned them
    // itself before this point; otherwise the compiler stops.
    case FUNCTION_DECL:
    case CONST_DECL:
    case VAR_DECL:
      my_friendly_abort(107);
    default:
      if (code == NW_EXPR || code == VEC_NW_EXPR) {
        t = copy_node(t);
        TREE_OPERAND(t, 0) = mapcar(TREE_OPERAND(t, 0), func);
        TREE_OPERAND(t, 1) = mapcar(TREE_OPERAND(t, 1), func);
        TREE_OPERAND(t, 2) = mapcar(TREE_OPERAND(t, 2), func);
        return t;
      }
      if (TYPE_PTRMEMFUNC_P(t)) return build_ptrmemfunc_type(mapcar(TYPE_PTRMEMFUNC_FN_TYPE(t), func));
      sorry("%s", "initializer contains unrecognized tree code");
      return error_mark_node;
  }
}

namespace {

// The saved expressions one copy has copied so far, with their copies: a
// saved expression reached twice in the tree is copied once, so that the
// copy still computes it once.
using saved_copy_list = std::vector<std::pair<tree, tree>>;

// Copies a SAVE_EXPR, or finds the copy made earlier: if s occurs twice in s + s, the result is s'
// + s' and not two separate saves. The pair is recorded only after the operand is mapped, and
// nested saves may add their own entries to the same list meanwhile.
tree copy_saved_once(tree t, tree (*func)(tree), saved_copy_list &copies) {
  for (const auto &[from, to] : copies)
    if (from == t) return to;
  tree copy = copy_node(t);
  TREE_OPERAND(copy, 0) = mapcar(TREE_OPERAND(t, 0), func);
  copies.emplace_back(t, copy);
  return copy;
}

// The list of the outermost break_out_target_exprs; the copies of the
// target_exprs it renews are made by nested calls that share it (the
// pointer of a new-expression is saved, built into and then yielded).
saved_copy_list *bot_saved_copies;

tree bot_manip(tree t) {
  // A node without side effects can be shared by all uses. Lists are exempt because the flag on a
  // list node does not speak for its elements; build_cplus_method_type uses it to mark an
  // artificial argument.
  if (TREE_CODE(t) != TREE_LIST && !TREE_SIDE_EFFECTS(t)) return t;
  // Operand 1 is renewed first and then given a fresh variable by build_cplus_new, so two uses of
  // one expression do not construct into the same temporary.
  if (TREE_CODE(t) == TARGET_EXPR)
    return build_cplus_new(TREE_TYPE(t), break_out_target_exprs(TREE_OPERAND(t, 1)), 0);
  if (TREE_CODE(t) == SAVE_EXPR) return copy_saved_once(t, bot_manip, *bot_saved_copies);
  return nullptr;
}

}  // namespace

tree break_out_target_exprs(tree t) {
  // A nested call, made by bot_manip for a TARGET_EXPR, shares the outer list, so a save used both
  // inside and outside that expression still has one copy.
  if (bot_saved_copies) return mapcar(t, bot_manip);
  saved_copy_list copies;
  bot_saved_copies = &copies;
  t = mapcar(t, bot_manip);
  // The list is a local variable. If the pointer were left set, the next outermost call would take
  // the nested path and use a list that no longer exists.
  bot_saved_copies = nullptr;
  return t;
}

// For mapcar: a permanent node is kept and shared, and null asks for a copy of anything else.
tree perm_manip(tree t) { return TREE_PERMANENT(t) ? t : nullptr; }

namespace {

// The list of the copy_to_permanent under way.
saved_copy_list *saved_copies;

tree perm_manip_sharing_saves(tree t) {
  if (TREE_PERMANENT(t)) return t;
  if (TREE_CODE(t) != SAVE_EXPR) return nullptr;
  return copy_saved_once(t, perm_manip_sharing_saves, *saved_copies);
}

}  // namespace

// Null and permanent trees come back as they are. Otherwise both allocation pointers are aimed at
// the permanent obstack while mapcar runs, and permanent subtrees are shared with the original.
tree copy_to_permanent(tree t) {
  if (!t || TREE_PERMANENT(t)) return t;
  obstack *saved_current = current_obstack, *saved_saveable = saveable_obstack;
  current_obstack = saveable_obstack = &permanent_obstack;
  int momentary = suspend_momentary();
  // Each call starts its own list and puts the previous one back afterwards, so a nested call
  // neither uses nor loses the outer call's copies.
  saved_copy_list copies, *outer_copies = saved_copies;
  saved_copies = &copies;
  t = mapcar(t, perm_manip_sharing_saves);
  saved_copies = outer_copies;
  resume_momentary(momentary);
  current_obstack = saved_current;
  saveable_obstack = saved_saveable;
  return t;
}

tree unsave_expr(tree expr) {
  tree t = build1(UNSAVE_EXPR, TREE_TYPE(expr), expr);
  // The wrapper must carry the flag of its operand, or code that tests it could treat the
  // expression as free of effects.
  TREE_SIDE_EFFECTS(t) = TREE_SIDE_EFFECTS(expr);
  return t;
}

// Clears, throughout EXPR, the RTL that its SAVE_EXPRs, CALL_EXPRs (and
// their arguments), RTL_EXPRs and WITH_CLEANUP_EXPRs kept from an earlier
// expansion, so that the tree can be expanded again (UNSAVE_EXPR); a
// TARGET_EXPR is not implemented ("sorry"), the others are warned about.
// Constants, declarations, types and blocks are left alone. Returns EXPR.
tree unsave_expr_now(tree expr) {
  // Empty operand slots reach this point through the recursion below, so null is ordinary input.
  if (!expr) return nullptr;
  switch (TREE_CODE(expr)) {
    case SAVE_EXPR:
      SAVE_EXPR_RTL(expr) = nullptr;
      break;
    case TARGET_EXPR:
      sorry("%s", "TARGET_EXPR reused inside UNSAVE_EXPR");
      break;
    case RTL_EXPR:
      warning("%s", "RTL_EXPR reused inside UNSAVE_EXPR");
      RTL_EXPR_SEQUENCE(expr) = nullptr;
      break;
    case CALL_EXPR:
      CALL_EXPR_RTL(expr) = nullptr;
      // The arguments are walked here because the operand loop below does not do it: it passes the
      // TREE_LIST itself to this function, which returns at class 'x' without looking at the
      // elements.
      if (TREE_OPERAND(expr, 1) && TREE_CODE(TREE_OPERAND(expr, 1)) == TREE_LIST)
        for (tree exp = TREE_OPERAND(expr, 1); exp; exp = TREE_CHAIN(exp)) unsave_expr_now(TREE_VALUE(exp));
      break;
    case WITH_CLEANUP_EXPR:
      warning("%s", "WITH_CLEANUP_EXPR reused inside UNSAVE_EXPR");
      *reinterpret_cast<rtx *>(&TREE_OPERAND(expr, 1)) = nullptr;
      break;
    default:
      break;
  }
  switch (TREE_CODE_CLASS(TREE_CODE(expr))) {
    case 'c':
    case 'd':
    case 't':
    case 'x':
    case 'b':
      return expr;
    case '1':
    case '2':
    case '<':
    case 'e':
    case 'r':
    case 's':
      // The saved results just cleared are rtx, not trees: leave them.
      for (int i = tree_code_length[TREE_CODE(expr)] - 1; i >= 0; i--) {
        if ((TREE_CODE(expr) == SAVE_EXPR || TREE_CODE(expr) == CALL_EXPR) && i == 2) continue;
        if (TREE_CODE(expr) == WITH_CLEANUP_EXPR && i == 1) continue;
        if (TREE_CODE(expr) == RTL_EXPR) continue;
        unsave_expr_now(TREE_OPERAND(expr, i));
      }
      return expr;
    default:
      my_friendly_abort(999);
  }
}

// A list of clean-ups (the collector's per-function cell, whose value is
// filled in at the end of the function) is registered as it is: the
// expander runs its elements, and a wrapper would hide the list from it.
int cp_expand_decl_cleanup(tree decl, tree cleanup) {
  if (cleanup && TREE_CODE(cleanup) == TREE_LIST) return expand_decl_cleanup(decl, cleanup);
  return expand_decl_cleanup(decl, unsave_expr(cleanup));
}

// Builds a candidate type and exchanges it for an equal one in the type hash table if there is
// one, so callers must use the returned node. For a class A and the argument char, the argument
// list becomes A*, char.
tree build_cplus_method_type(tree basetype, tree rettype, tree argtypes) {
  tree t = make_node(METHOD_TYPE);
  // The class is recorded without qualifiers, while the object pointer built below keeps those of
  // BASETYPE. A const method therefore differs from a plain one through its first argument type.
  TYPE_METHOD_BASETYPE(t) = TYPE_MAIN_VARIANT(basetype);
  TREE_TYPE(t) = rettype;
  tree ptype;
  if (TYPE_LANG_SPECIFIC(basetype) && IS_SIGNATURE(basetype))
    ptype = build_signature_pointer_type(TYPE_MAIN_VARIANT(basetype), TREE_READONLY(basetype),
                                         TREE_THIS_VOLATILE(basetype));
  else
    ptype = build_pointer_type(basetype);
  argtypes = tree_cons(nullptr, ptype, argtypes);
  TREE_SIDE_EFFECTS(argtypes) = 1;  // the object argument is artificial
  TYPE_ARG_TYPES(t) = argtypes;
  unsigned hashcode = address_hash(basetype) + address_hash(rettype) + type_hash_list(argtypes);
  t = type_hash_canon(hashcode, t);
  // A type found in the table may already be laid out; only one without a size still needs it.
  if (!TYPE_SIZE(t)) layout_type(t);
  return t;
}

// The counterpart for static members: the class is recorded, but no object pointer is put before
// the arguments.
tree build_cplus_staticfn_type(tree basetype, tree rettype, tree argtypes) {
  tree t = make_node(FUNCTION_TYPE);
  TYPE_METHOD_BASETYPE(t) = TYPE_MAIN_VARIANT(basetype);
  TREE_TYPE(t) = rettype;
  TYPE_ARG_TYPES(t) = argtypes;
  unsigned hashcode = address_hash(basetype) + address_hash(rettype) + type_hash_list(argtypes);
  t = type_hash_canon(hashcode, t);
  if (!TYPE_SIZE(t)) layout_type(t);
  return t;
}

tree build_cplus_array_type(tree elt_type, tree index_type) {
  tree t;
  // An array type whose parts are all permanent is made permanent as well, so that it can outlive
  // the function being compiled. A missing index type does not prevent this.
  if (TREE_PERMANENT(elt_type) && (!index_type || TREE_PERMANENT(index_type))) {
    obstack *saved_current = current_obstack, *saved_saveable = saveable_obstack;
    current_obstack = saveable_obstack = &permanent_obstack;
    t = build_array_type(elt_type, index_type);
    current_obstack = saved_current;
    saveable_obstack = saved_saveable;
  } else {
    t = build_array_type(elt_type, index_type);
  }
  // An array must be constructed and destroyed whenever its elements must. The flags come from the
  // element's main variant, so qualifiers make no difference.
  TYPE_NEEDS_CONSTRUCTING(t) = TYPE_NEEDS_CONSTRUCTING(TYPE_MAIN_VARIANT(elt_type));
  TYPE_NEEDS_DESTRUCTOR(t) = TYPE_NEEDS_DESTRUCTOR(TYPE_MAIN_VARIANT(elt_type));
  return t;
}

// Qualifiers on an array belong to its elements: const applied to int[2][3] recurses through both
// dimensions down to int, and each array type is rebuilt around the qualified element.
tree cp_build_type_variant(tree type, int constp, int volatilep) {
  if (TREE_CODE(type) == ARRAY_TYPE) {
    tree real_main_variant = TYPE_MAIN_VARIANT(type);
    push_obstacks(TYPE_OBSTACK(real_main_variant), TYPE_OBSTACK(real_main_variant));
    type = build_cplus_array_type(cp_build_type_variant(TREE_TYPE(type), constp, volatilep), TYPE_DOMAIN(type));
    // The array builder may return a node that lives on another obstack. It is copied before its
    // main variant is changed, and the copy's cached pointer and reference types are cleared
    // because they refer to the node it was copied from.
    if (TYPE_OBSTACK(type) != TYPE_OBSTACK(real_main_variant)) {
      type = copy_node(type);
      TYPE_POINTER_TO(type) = TYPE_REFERENCE_TO(type) = nullptr;
    }
    TYPE_MAIN_VARIANT(type) = real_main_variant;
    pop_obstacks();
  }
  return build_type_variant(type, constp, volatilep);
}

tree build_exception_variant(tree type, tree raises) {
  int constp = TREE_READONLY(type), volatilep = TREE_THIS_VOLATILE(type);
  for (tree v = TYPE_NEXT_VARIANT(TYPE_MAIN_VARIANT(type)); v; v = TYPE_NEXT_VARIANT(v)) {
    // A throw list does not change const or volatile, so only variants with the same qualifiers as
    // TYPE can match.
    if (TREE_READONLY(v) != constp || TREE_THIS_VOLATILE(v) != volatilep) continue;
    // Element by element: the types named must be the same nodes (a type
    // is never taken apart as if it were a list).
    if (simple_cst_list_equal(TYPE_RAISES_EXCEPTIONS(v), raises) == 1) return v;
  }
  // The variant joins TYPE's chain of variants, so it lives as long as
  // TYPE does: one made on a function's storage would leave the chain
  // pointing into freed memory once the function is done.
  obstack *saved = current_obstack;
  if (current_obstack != &permanent_obstack && TYPE_OBSTACK(type)) current_obstack = TYPE_OBSTACK(type);
  tree v = copy_node(type);
  current_obstack = saved;
  // The new variant goes directly behind TYPE: M, T, X becomes M, T, v, X. Its own link must be
  // set first, or the rest of the chain would be lost.
  TYPE_NEXT_VARIANT(v) = TYPE_NEXT_VARIANT(type);
  TYPE_NEXT_VARIANT(type) = v;
  if (raises && !TREE_PERMANENT(raises)) {
    push_obstacks_nochange();
    end_temporary_allocation();
    // The variant can outlive the list it was given, so the list cells are copied to permanent
    // storage. The types they name are still the same nodes.
    raises = copy_list(raises);
    pop_obstacks();
  }
  TYPE_RAISES_EXCEPTIONS(v) = raises;
  return v;
}

// array_type_nelts yields the highest index, one less than the number of elements: for int[10] it
// gives 9, and this returns 10.
tree array_type_nelts_top(tree type) {
  return fold(build(PLUS_EXPR, sizetype, array_type_nelts(type), integer_one_node));
}

// Multiplies the counts of all dimensions: int[2][3][4] starts with 2, becomes 6 and ends as 24.
tree array_type_nelts_total(tree type) {
  tree sz = array_type_nelts_top(type);
  for (type = TREE_TYPE(type); TREE_CODE(type) == ARRAY_TYPE; type = TREE_TYPE(type))
    sz = fold(build(MULT_EXPR, sizetype, sz, array_type_nelts_top(type)));
  return sz;
}

int is_overloaded_fn(tree x) {
  if (TREE_CODE(x) == FUNCTION_DECL) return 1;
  return TREE_CODE(x) == TREE_LIST && TREE_VALUE(x) &&
         (TREE_CODE(TREE_VALUE(x)) == FUNCTION_DECL || TREE_CODE(TREE_VALUE(x)) == TEMPLATE_DECL);
}

// Unlike is_overloaded_fn, this rejects a bare FUNCTION_DECL. A list qualifies by its form, even
// if it holds a single function.
int really_overloaded_fn(tree x) {
  return TREE_CODE(x) == TREE_LIST && TREE_VALUE(x) &&
         (TREE_CODE(TREE_VALUE(x)) == FUNCTION_DECL || TREE_CODE(TREE_VALUE(x)) == TEMPLATE_DECL);
}

// For a list the result is the head of an overload chain; the other candidates follow through
// DECL_NEXT_OVERLOAD, as decl_list_length walks them.
tree get_first_fn(tree from) {
  if (TREE_CODE(from) == FUNCTION_DECL) return from;
  my_friendly_assert(TREE_CODE(from) == TREE_LIST, 9);
  return TREE_VALUE(from);
}

int decl_list_length(tree decl) {
  my_friendly_assert(TREE_CODE(decl) == FUNCTION_DECL || TREE_CODE(decl) == TEMPLATE_DECL, 300);
  int n = 0;
  // A declaration without language-specific data has no overload link to follow, so it is counted
  // and ends the chain.
  for (; decl; decl = DECL_LANG_SPECIFIC(decl) ? DECL_NEXT_OVERLOAD(decl) : nullptr) n++;
  return n;
}

int count_functions(tree t) {
  if (TREE_CODE(t) == FUNCTION_DECL) return 1;
  if (TREE_CODE(t) == TREE_LIST) return decl_list_length(TREE_VALUE(t));
  my_friendly_abort(359);
}

// Compares nodes by identity, not by name or signature.
tree decl_value_member(tree elem, tree decl) {
  for (; decl; decl = DECL_LANG_SPECIFIC(decl) ? DECL_NEXT_OVERLOAD(decl) : nullptr)
    if (decl == elem) return elem;
  return nullptr;
}

tree fnaddr_from_vtable_entry(tree entry) {
  // With thunks the entry is an address expression: if it names a thunk, the thunk's DECL_INITIAL
  // holds the result, otherwise the entry is the address itself. Without thunks the entry is a
  // constructor, and the function address is its third element, two links down the list.
  if (flag_vtable_thunks) {
    tree func = TREE_OPERAND(entry, 0);
    if (TREE_CODE(func) == THUNK_DECL) return DECL_INITIAL(func);
    return entry;
  }
  return TREE_VALUE(TREE_CHAIN(TREE_CHAIN(CONSTRUCTOR_ELTS(entry))));
}

void set_fnaddr_from_vtable_entry(tree entry, tree value) {
  if (flag_vtable_thunks) std::abort();
  TREE_VALUE(TREE_CHAIN(TREE_CHAIN(CONSTRUCTOR_ELTS(entry)))) = value;
}

// Drops the object pointer: for a method with the argument types A*, int, void the result starts
// at int. T must have at least one argument type.
tree function_arg_chain(tree t) { return TREE_CHAIN(TYPE_ARG_TYPES(TREE_TYPE(t))); }

// Strips at most one level of CODE. With POINTER_TYPE, both A and A* give a true result for a
// class A, but A** does not.
int promotes_to_aggr_type(tree t, tree_code code) {
  if (TREE_CODE(t) == code) t = TREE_TYPE(t);
  return IS_AGGR_TYPE(t);
}

// The types need only be of the same kind, not equal: two different records pass, a record and a
// union do not.
int is_aggr_type_2(tree t1, tree t2) {
  if (TREE_CODE(t1) != TREE_CODE(t2)) return 0;
  return IS_AGGR_TYPE(t1) && IS_AGGR_TYPE(t2);
}

namespace {

}  // namespace

// S must take exactly two strings, in the order of the types. Both texts are obtained before PFN
// runs, so they have to be valid at the same time.
void message_2_types(void (*pfn)(const char *, ...), const char *s, tree type1, tree type2) {
  pfn(s, type_name_text(type1), type_name_text(type2));
}

// Orders identifiers by the address of their spelling, not alphabetically. The order is consistent
// within one run but may differ in the next, so output should not depend on it.
int id_cmp(const void *p1, const void *p2) {
  tree a = *static_cast<const tree *>(p1), b = *static_cast<const tree *>(p2);
  const char *x = IDENTIFIER_POINTER(a), *y = IDENTIFIER_POINTER(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

void print_lang_statistics() {
  print_obstack_statistics("class_obstack", &class_obstack);
  print_obstack_statistics("permanent_obstack", &permanent_obstack);
  print_obstack_statistics("maybepermanent_obstack", &maybepermanent_obstack);
  print_search_statistics();
  print_class_statistics();
}

// The printable name of a declaration for the core's messages. Function
// names stay valid through the next three other functions printed; the
// function being compiled is never overwritten.
const char *lang_printable_name(tree decl) {
  static tree decl_ring[4];
  static char *print_ring[4];
  static int ring_counter;
  if (TREE_CODE(decl) != FUNCTION_DECL || !DECL_LANG_SPECIFIC(decl)) return decl_as_string(decl, 1);
  // A hit returns the stored text without advancing the ring, and so no function occupies two
  // slots.
  for (int i = 0; i < 4; i++)
    if (decl_ring[i] == decl) return print_ring[i];
  if (++ring_counter == 4) ring_counter = 0;
  // The slot of the function being compiled is passed over. As a function has at most one slot,
  // the next one is free to use, and the abort only guards that rule.
  if (current_function_decl && decl_ring[ring_counter] == current_function_decl) {
    if (++ring_counter == 4) ring_counter = 0;
    if (decl_ring[ring_counter] == current_function_decl) my_friendly_abort(106);
  }
  std::free(print_ring[ring_counter]);
  const char *asm_name = DECL_ASSEMBLER_NAME(decl) ? IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)) : "";
  // Recognises a destructor by its assembler name, such as "_._1A". The tests run left to right
  // and stop at the terminator, so a short name is not read past its end.
  bool dtor = asm_name[0] && asm_name[1] == '.' && asm_name[2] == '_';
  const char *text = decl_as_string(decl, !(DECL_CONSTRUCTOR_P(decl) || dtor));
  // The text is copied so that it no longer depends on storage owned by decl_as_string. It must
  // come from malloc, because the slot is released with free when it is reused.
  print_ring[ring_counter] = static_cast<char *>(std::malloc(std::strlen(text) + 1));
  std::strcpy(print_ring[ring_counter], text);
  decl_ring[ring_counter] = decl;
  return print_ring[ring_counter];
}

void __eprintf(const char *format, const char *a, unsigned b, const char *c) {
  std::fprintf(stderr, format, a, b, c);
  // abort need not flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace compiler
