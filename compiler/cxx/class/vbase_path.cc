// Conversions of a pointer along a path of base nodes: adding or
// subtracting base offsets, fetching the pointer to a virtual base from
// the object when the complete object's layout is not known, and keeping a
// null pointer null. Also the two questions that let conversions and
// virtual calls take short cuts: is the dynamic type known, and is the
// pointer known not to be null.
#include <cstring>
#include <string>

#include "compiler/core/function_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// The null pointer of TYPE for the guards.
tree null_of(tree type) { return build1(NOP_EXPR, type, integer_zero_node); }

tree equals_zero(tree expr) { return build(EQ_EXPR, boolean_type_node, expr, integer_zero_node); }

}  // namespace

tree build_vbase_pointer(tree exp, tree type) {
  std::string name = std::string("_vb.") + type_name_text(type);
  return build_component_ref(exp, get_identifier(name.c_str()), NULL_TREE, 0);
}

int resolves_to_fixed_type_p(tree instance, int *nonnull) {
  auto set_nonnull = [nonnull] {
    if (nonnull) *nonnull = 1;
  };
  switch (TREE_CODE(instance)) {
    case INDIRECT_REF:
      // Not through a cast: the operand points to exactly this type.
      if (TREE_TYPE(TREE_OPERAND(instance, 0)) &&
          TREE_TYPE(instance) == TREE_TYPE(TREE_TYPE(TREE_OPERAND(instance, 0))))
        instance = TREE_OPERAND(instance, 0);
      [[fallthrough]];
    case CALL_EXPR:
      if (TREE_HAS_CONSTRUCTOR(instance)) {
        set_nonnull();
        return 1;
      }
      return 0;
    case SAVE_EXPR:
      if (TREE_HAS_CONSTRUCTOR(instance)) {
        set_nonnull();
        return 1;
      }
      return resolves_to_fixed_type_p(TREE_OPERAND(instance, 0), nonnull);
    case RTL_EXPR:
      if (TREE_CALLS_NEW(instance)) {
        set_nonnull();
        return 1;
      }
      return 0;
    case PLUS_EXPR:
    case MINUS_EXPR:
      if (TREE_CODE(TREE_OPERAND(instance, 1)) == INTEGER_CST)
        resolves_to_fixed_type_p(TREE_OPERAND(instance, 0), nonnull);
      if (TREE_CODE(TREE_OPERAND(instance, 0)) == ADDR_EXPR)
        return resolves_to_fixed_type_p(TREE_OPERAND(instance, 0), nonnull);
      return 0;
    case NOP_EXPR:
    case CONVERT_EXPR:
      return resolves_to_fixed_type_p(TREE_OPERAND(instance, 0), nonnull);
    case ADDR_EXPR:
      set_nonnull();
      return resolves_to_fixed_type_p(TREE_OPERAND(instance, 0), nonnull);
    case COMPONENT_REF:
      return resolves_to_fixed_type_p(TREE_OPERAND(instance, 1), nonnull);
    case WITH_CLEANUP_EXPR:
      if (TREE_CODE(TREE_OPERAND(instance, 0)) == ADDR_EXPR)
        return resolves_to_fixed_type_p(TREE_OPERAND(instance, 0), nonnull);
      [[fallthrough]];
    case VAR_DECL:
    case FIELD_DECL:
      if (TREE_CODE(TREE_TYPE(instance)) == ARRAY_TYPE && IS_AGGR_TYPE(TREE_TYPE(TREE_TYPE(instance)))) {
        set_nonnull();
        return 1;
      }
      [[fallthrough]];
    case TARGET_EXPR:
    case PARM_DECL:
      if (IS_AGGR_TYPE(TREE_TYPE(instance))) {
        set_nonnull();
        return 1;
      }
      if (nonnull) {
        if (instance == current_class_decl && flag_this_is_variable <= 0) {
          // A destructor may still meet `this = 0'.
          if (!current_function_decl || !destructor_name_p(DECL_ASSEMBLER_NAME(current_function_decl)))
            *nonnull = 1;
          // In a constructor the type is known.
          if (flag_this_is_variable < 0) return 1;
        } else if (TREE_CODE(TREE_TYPE(instance)) == REFERENCE_TYPE) {
          *nonnull = 1;
        }
      }
      return 0;
    default:
      return 0;
  }
}

int complete_type_p(tree expr) {
  // The class the expression designates: through a pointer, the class it
  // points to.
  tree type = TYPE_MAIN_VARIANT(TREE_TYPE(expr));
  if (TREE_CODE(type) == POINTER_TYPE || TREE_CODE(type) == REFERENCE_TYPE) type = TYPE_MAIN_VARIANT(TREE_TYPE(type));
  while (true) {
    switch (TREE_CODE(expr)) {
      case SAVE_EXPR:
      case INDIRECT_REF:
      case ADDR_EXPR:
      case NOP_EXPR:
      case CONVERT_EXPR:
        expr = TREE_OPERAND(expr, 0);
        continue;
      case CALL_EXPR:
        if (!TREE_HAS_CONSTRUCTOR(expr)) return 0;
        [[fallthrough]];
      case VAR_DECL:
      case FIELD_DECL:
        if (TREE_CODE(TREE_TYPE(expr)) == ARRAY_TYPE && IS_AGGR_TYPE(TREE_TYPE(TREE_TYPE(expr))) &&
            TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(expr))) == type)
          return 1;
        [[fallthrough]];
      case TARGET_EXPR:
      case PARM_DECL:
        return IS_AGGR_TYPE(TREE_TYPE(expr)) && TYPE_MAIN_VARIANT(TREE_TYPE(expr)) == type;
      default:
        return 0;
    }
  }
}

// EXPR (a pointer, or with ALIAS_THIS `this') converted along the base
// path PATH to a pointer of TYPE: CODE PLUS_EXPR goes from the derived class
// to the base, MINUS_EXPR back, which a virtual base refuses. Unless the
// object's type is known, a virtual base is reached through its base
// pointer; the base's offset is then added or subtracted. A pointer that
// may be null is tested once, a null staying null.
tree build_vbase_path(tree_code code, tree type, tree expr, tree path, int alias_this) {
  int nonnull = 0;
  resolves_to_fixed_type_p(expr, &nonnull);
  if (alias_this && flag_this_is_variable <= 0) nonnull = 1;
  int fixed_type_p = complete_type_p(expr);
  if (!fixed_type_p && TREE_SIDE_EFFECTS(expr)) expr = save_expr(expr);
  tree nonnull_expr = expr;

  // Walk from the derived class towards the base.
  if (BINFO_INHERITANCE_CHAIN(path)) {
    tree reversed = NULL_TREE;
    for (; path; path = BINFO_INHERITANCE_CHAIN(path)) {
      tree r = copy_node(path);
      BINFO_INHERITANCE_CHAIN(r) = reversed;
      reversed = r;
    }
    path = reversed;
  }
  tree basetype = BINFO_TYPE(path);

  bool changed = false;
  tree last = NULL_TREE, last_virtual = NULL_TREE, null_expr = NULL_TREE;
  for (; path; path = BINFO_INHERITANCE_CHAIN(path)) {
    if (TREE_VIA_VIRTUAL(path)) {
      last_virtual = BINFO_TYPE(path);
      if (code != PLUS_EXPR) {
        cp_error("cannot cast up from virtual baseclass `%T'", last_virtual);
        return error_mark_node;
      }
      changed = !fixed_type_p;
      if (changed) {
        if (last) {
          tree binfo = get_binfo(last, TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(nonnull_expr))), 0);
          nonnull_expr = convert_pointer_to_real(binfo, nonnull_expr);
        }
        tree ind = build_indirect_ref(nonnull_expr, nullptr);
        nonnull_expr = build_vbase_pointer(ind, last_virtual);
        if (nonnull_expr == error_mark_node) return error_mark_node;
        if (!nonnull && (TREE_CODE(type) == POINTER_TYPE || !flag_assume_nonnull_objects) && !null_expr) {
          tree vptr_type = build_pointer_type(last_virtual);
          null_expr = null_of(vptr_type);
          expr = build(COND_EXPR, vptr_type, equals_zero(expr), null_expr, nonnull_expr);
        }
      }
    }
    last = path;
  }

  // Once through a virtual base, the pointer is not null any more: one
  // test suffices.
  if (null_expr) {
    TREE_OPERAND(expr, 2) = nonnull_expr;
    TREE_TYPE(expr) = TREE_TYPE(TREE_OPERAND(expr, 1)) = TREE_TYPE(nonnull_expr);
  } else {
    expr = nonnull_expr;
  }

  tree offset = integer_zero_node;
  if (changed) {
    tree intype = TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(expr)));
    if (intype != BINFO_TYPE(last)) {
      tree binfo = get_binfo(last, intype, 0);
      if (binfo && binfo != error_mark_node) offset = BINFO_OFFSET(binfo);
    }
  } else if (last_virtual) {
    tree vb = binfo_member(last_virtual, CLASSTYPE_VBASECLASSES(basetype));
    offset = vb ? size_binop(PLUS_EXPR, BINFO_OFFSET(vb), BINFO_OFFSET(last)) : BINFO_OFFSET(last);
  } else {
    offset = BINFO_OFFSET(last);
  }

  if (offset && TREE_CODE(offset) == INTEGER_CST && TREE_INT_CST_LOW(offset)) {
    offset = convert(type, offset);
    // The pointer is retyped first without converting again, so that the
    // arithmetic is between pointers of TYPE only.
    if (!nonnull) {
      if (null_expr)
        TREE_TYPE(null_expr) = type;
      else
        null_expr = null_of(type);
      if (TREE_SIDE_EFFECTS(expr)) expr = save_expr(expr);
      return build(COND_EXPR, type, equals_zero(expr), null_expr, build(code, type, build1(NOP_EXPR, type, expr), offset));
    }
    return build(code, type, build1(NOP_EXPR, type, expr), offset);
  }
  if (null_expr) {
    TREE_TYPE(expr) = type;
    return expr;
  }
  return build1(NOP_EXPR, type, expr);
}

}  // namespace compiler
