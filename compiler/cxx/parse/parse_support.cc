// Small services of the declaration side that the parser and the
// expression code call: named temporaries, static tables, __alignof__,
// subscripts, delete expressions, case values, and the re-reading of a
// declarator as an expression (and back) when the parser took the wrong
// reading of a construct such as T(x).
#include <string>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/parse/parse.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/stmt.h"

namespace compiler {

// The number of the current function's next temporary (restarted by each
// function definition, saved with the function's context).

namespace {

// The number of the next temporary at file scope or with static storage.
int global_temp_name_counter;

// The last empty table made by finish_table.
tree empty_table;

// The '.' cannot occur in a source identifier, so a name such as "_.tmp_3" for number 3 cannot
// clash with one the user wrote.
tree temp_name(int number) { return get_identifier(("_.tmp_" + std::to_string(number)).c_str()); }

tree name_string(tree decl) {
  tree name = DECL_NAME(decl);
  return build_string(IDENTIFIER_LENGTH(name), IDENTIFIER_POINTER(name));
}

// ELEMENTS becomes the constructor's operand itself, not a copy. The constant and static flags
// mark the list as one that can be laid out as initialised data rather than built by code at run
// time.
tree constant_brace_list(tree type, tree elements) {
  tree init = build(CONSTRUCTOR, type, NULL_TREE, elements);
  TREE_CONSTANT(init) = 1;
  TREE_STATIC(init) = 1;
  return init;
}

bool array_or_function_p(tree type) {
  return type && (TREE_CODE(type) == ARRAY_TYPE || TREE_CODE(type) == FUNCTION_TYPE);
}

// A declarator read as an expression.
tree reparse_decl_as_expr1(tree decl) {
  // The innermost name is resolved first and the operators are applied on the way out. For *p[2]
  // the INDIRECT_REF recurses into the ARRAY_REF, which recurses into p; then the subscript is
  // built, and last the indirection.
  switch (TREE_CODE(decl)) {
    case IDENTIFIER_NODE:
      return do_identifier(decl);
    case INDIRECT_REF:
      return build_x_indirect_ref(reparse_decl_as_expr1(TREE_OPERAND(decl, 0)), "unary *");
    case ADDR_EXPR:
      return build_x_unary_op(ADDR_EXPR, reparse_decl_as_expr1(TREE_OPERAND(decl, 0)));
    case BIT_NOT_EXPR:
      return build_x_unary_op(BIT_NOT_EXPR, reparse_decl_as_expr1(TREE_OPERAND(decl, 0)));
    case SCOPE_REF:
      // No recursion here: the operands are the qualifying scope and the member, not nested
      // declarators.
      return build_offset_ref(TREE_OPERAND(decl, 0), TREE_OPERAND(decl, 1));
    case ARRAY_REF:
      // Operand 0 is a declarator and is reread; the subscript in operand 1 is passed on as the
      // expression it already is.
      return grok_array_decl(reparse_decl_as_expr1(TREE_OPERAND(decl, 0)), TREE_OPERAND(decl, 1));
    default:
      my_friendly_abort(5);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Temporaries and tables.

void clear_temp_name() { temp_name_counter = 0; }

// File-scope and static temporaries take their number from global_temp_name_counter, the others
// from the per-function temp_name_counter. The caller gets whatever the push returned, which may
// be the error node.
tree get_temp_name(tree type, int is_static) {
  push_obstacks_nochange();
  int toplev = toplevel_bindings_p();
  tree decl;
  if (toplev || is_static) {
    // The declaration outlives the function being compiled, so allocation is switched to permanent
    // storage before the name and the node are made. The obstack push and pop around the body
    // restore the previous state.
    end_temporary_allocation();
    decl = pushdecl_top_level(build_decl(VAR_DECL, temp_name(global_temp_name_counter++), type));
  } else {
    decl = pushdecl(build_decl(VAR_DECL, temp_name(temp_name_counter++), type));
  }
  if (usable_node(decl)) {
    TREE_USED(decl) = 1;
    TREE_STATIC(decl) = is_static;
    // Inside a function the variable is expanded at once, static ones included; at file scope
    // there is no function body to expand it into.
    if (!toplev) {
      expand_decl(decl);
      expand_decl_init(decl);
    }
  }
  pop_obstacks();
  return decl;
}

// Shares the function's counter with get_temp_name, so number 4 gives "__.tmp_4" here. The
// declaration is not entered in a binding level: the returned node is the way to reach it.
tree get_temp_regvar(tree type, tree init) {
  // Register temporaries carry one more leading '_'.
  std::string name = "_" + std::string(IDENTIFIER_POINTER(temp_name(temp_name_counter++)));
  tree decl = build_decl(VAR_DECL, get_identifier(name.c_str()), type);
  TREE_USED(decl) = 1;
  DECL_REGISTER(decl) = 1;
  // The initial value has to be stored before expand_decl_init below, which emits the code for it.
  if (init) store_init_value(decl, init);
  if (type_needs_gc_entry(type)) DECL_GC_OFFSET(decl) = next_gc_slot();
  expand_decl(decl);
  expand_decl_init(decl);
  return decl;
}

// INIT needs at least one element: the upper bound is its length minus one, so three elements give
// the index range 0 to 2, and the first element is read without a check.
tree finish_table(tree name, tree type, tree init, int is_public) {
  tree itype = build_index_type(typed_int_cst(static_cast<unsigned>(list_length(init) - 1), 0, integer_type_node));
  tree atype = build_array_type(type, itype);
  layout_type(atype);
  bool is_empty = false;
  // Emptiness is a comparison of nodes, not of values: the single element must be the shared
  // integer_zero_node itself. A zero held in another node makes an ordinary table.
  if (TREE_VALUE(init) == integer_zero_node && TREE_CHAIN(init) == NULL_TREE) {
    // A new empty table on every such call.
    empty_table = get_temp_name(atype, 1);
    DECL_INITIAL(empty_table) = constant_brace_list(atype, init);
    cp_finish_decl(empty_table, NULL_TREE, name_string(empty_table), 0, 0);
    is_empty = true;
  }
  tree decl;
  if (name == NULL_TREE) {
    // Without a name to declare, the empty table itself is the result; it has already been
    // finished above.
    if (is_empty) return empty_table;
    decl = get_temp_name(atype, 1);
  } else {
    decl = pushdecl(build_decl(VAR_DECL, name, atype));
    TREE_STATIC(decl) = 1;
  }
  tree asmspec;
  if (!is_empty) {
    TREE_PUBLIC(decl) = is_public;
    DECL_INITIAL(decl) = constant_brace_list(atype, init);
    asmspec = name_string(decl);
  } else {
    // The table stands for the empty one.
    DECL_EXTERNAL(decl) = 1;
    TREE_STATIC(decl) = 0;
    // A named empty table gets no storage of its own. If the empty table is "_.tmp_7", the name is
    // declared external with that assembler name, so uses of it refer to "_.tmp_7".
    asmspec = name_string(empty_table);
  }
  cp_finish_decl(decl, NULL_TREE, asmspec, 0, 0);
  return decl;
}

// ---------------------------------------------------------------------------
// Expressions the parser hands over.

tree grok_alignof(tree expr) {
  if (TREE_CODE(expr) == COMPONENT_REF && DECL_BIT_FIELD(TREE_OPERAND(expr, 1)))
    error("`__alignof__' applied to a bit-field");
  if (TREE_CODE(expr) == INDIRECT_REF) {
    // The pointer, or a pointer it was converted from, with the most
    // aligned target.
    tree best = TREE_OPERAND(expr, 0);
    tree t = best;
    unsigned best_align = TYPE_ALIGN(TREE_TYPE(TREE_TYPE(best)));
    // Looks through pointer conversions. For *(char *)dp with dp a double *, the search starts
    // with char's alignment, steps to dp, finds double's larger and answers with that. On equal
    // alignment the outer pointer is kept.
    while (TREE_CODE(t) == NOP_EXPR && TREE_CODE(TREE_TYPE(TREE_OPERAND(t, 0))) == POINTER_TYPE) {
      t = TREE_OPERAND(t, 0);
      unsigned align = TYPE_ALIGN(TREE_TYPE(TREE_TYPE(t)));
      if (align > best_align) {
        best = t;
        best_align = align;
      }
    }
    return c_alignof(TREE_TYPE(TREE_TYPE(best)));
  }
  // An array or function value after a comma decays to a pointer, so the alignment given is the
  // pointer's.
  if (TREE_CODE(expr) == COMPOUND_EXPR && array_or_function_p(TREE_TYPE(expr))) expr = default_conversion(expr);
  return c_alignof(TREE_TYPE(expr));
}

tree grok_array_decl(tree array_expr, tree index_exp) {
  if (!array_expr || !index_exp) return error_mark_node;
  tree type = TREE_TYPE(array_expr);
  if (type == error_mark_node || index_exp == error_mark_node) return error_mark_node;
  if (type == NULL_TREE) {
    error("parser may be lost: is there a '{' missing somewhere?");
    return NULL_TREE;
  }
  // This changes just the type used for the choices below; array_expr keeps its reference or
  // offset form.
  if (TREE_CODE(type) == OFFSET_TYPE || TREE_CODE(type) == REFERENCE_TYPE) type = TREE_TYPE(type);
  if (IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type) && TYPE_OVERLOADS_ARRAY_REF(type))
    return build_opfncall(ARRAY_REF, LK_NORMAL, array_expr, index_exp, NULL_TREE);

  // Either operand may be the pointer.
  tree index_type = TREE_TYPE(index_exp);
  // p1 and i1 are the first operand read as pointer and as integer, p2 and i2 the second. For
  // 2[a], i1 is 2 and p2 is a, so the operands are swapped below. An array is kept as it is
  // instead of being converted to a pointer.
  tree p1 = TREE_CODE(type) == ARRAY_TYPE ? array_expr : build_expr_type_conversion(DESIRE_POINTER, array_expr, 0);
  tree p2 = index_type && TREE_CODE(index_type) == ARRAY_TYPE
                ? index_exp
                : build_expr_type_conversion(DESIRE_POINTER, index_exp, 0);
  tree i1 = build_expr_type_conversion(DESIRE_INTEGRAL, array_expr, 0);
  tree i2 = build_expr_type_conversion(DESIRE_INTEGRAL, index_exp, 0);
  // Both readings fit, for instance when two class objects each convert to a pointer and to an
  // integer. After the error the first operand is taken as the pointer.
  if (p1 && i2 && i1 && p2) error("ambiguous conversion for array subscript");
  if (p1 && i2) {
    array_expr = p1;
    index_exp = i2;
  } else if (i1 && p2) {
    array_expr = p2;
    index_exp = i1;
  } else {
    cp_error("invalid types `%T[%T]' for array subscript", type, index_type);
    return error_mark_node;
  }
  // An ambiguous conversion yields the error node, which is not null and so passes the tests
  // above; it is caught here.
  if (array_expr == error_mark_node || index_exp == error_mark_node)
    error("ambiguous conversion for array subscript");
  return build_array_ref(array_expr, index_exp);
}

// DOING_VEC is 0 for plain delete, 1 for delete [] and 2 for delete [SIZE]; SIZE is read just in
// the last case.
tree delete_sanity(tree exp, tree size, int doing_vec, int use_global_delete) {
  // The operand is used several times below, so it is stabilised to have its side effects happen
  // once.
  tree t = stabilize_reference(convert_from_reference(exp));
  if (!usable_node(t)) return error_mark_node;
  tree type = TREE_TYPE(t);
  tree maxindex = NULL_TREE;
  tree elt_size = NULL_TREE;
  if (doing_vec == 2) {
    // The highest index, not the count: delete [10] p gives 9. For the other forms maxindex stays
    // null.
    maxindex = build_binary_op(MINUS_EXPR, size, integer_one_node, 1);
    if (!flag_traditional) pedwarn("anachronistic use of array size in vector delete");
  }
  if (doing_vec) elt_size = c_sizeof(type);

  tree_code code = TREE_CODE(type);
  if (!doing_vec) {
    if (code != POINTER_TYPE) {
      cp_error("type `%#T' argument given to `delete', expected pointer", type);
      return error_mark_node;
    }
    // Deleting a null pointer does nothing.
    if (integer_zerop(t)) return build1(NOP_EXPR, void_type_node, t);
  }
  if (code == POINTER_TYPE && TREE_CODE(TREE_TYPE(type)) == FUNCTION_TYPE) {
    error("cannot delete a function");
    return error_mark_node;
  }
  if (doing_vec)
    return build_vec_delete(t, maxindex, elt_size, integer_one_node, integer_two_node, use_global_delete);

  tree target = TREE_TYPE(type);
  if (IS_AGGR_TYPE(target) && TYPE_LANG_SPECIFIC(target) && TYPE_GETS_DELETE(target)) {
    // Access to the class's own operator delete is checked first.
    tree check = build_opfncall(DL_EXPR, LK_NORMAL, t, size_zero_node, NULL_TREE);
    // The call was built for its diagnostics and is dropped; the deletion itself comes from
    // build_delete.
    if (check == error_mark_node) return error_mark_node;
  }
  return build_delete(type, t, integer_three_node, LK_NORMAL | LK_IN_CHARGE_ADDED, use_global_delete);
}

// A null value is passed through. Otherwise the result is a converted integer constant or the
// error node.
tree check_cp_case_value(tree value) {
  if (value == NULL_TREE) return value;
  STRIP_TYPE_NOPS(value);
  // A constant variable is replaced by its value: after const int n = 3, case n becomes 3. The
  // initialiser may carry conversions of its own, hence the second strip.
  if (TREE_READONLY_DECL_P(value)) {
    value = decl_constant_value(value);
    STRIP_TYPE_NOPS(value);
  }
  value = fold(value);
  if (TREE_CODE(value) != INTEGER_CST && value != error_mark_node) {
    cp_error("case label `%E' does not reduce to an integer constant", value);
    value = error_mark_node;
  } else if (value != error_mark_node) {
    value = default_conversion(value);
  }
  constant_expression_warning(value);
  return value;
}

// ---------------------------------------------------------------------------
// Declarators and expressions, one read as the other.

tree reparse_decl_as_expr(tree type, tree decl) {
  decl = reparse_decl_as_expr1(decl);
  // With a type this is T(x), a functional cast with one argument; without one the reread
  // expression stands alone.
  if (type) decl = build_functional_cast(type, build_tree_list(NULL_TREE, decl));
  return decl;
}

// DECL is a call whose operand 0 is null for plain T(), giving a value-less cast. For T()() the
// outer node holds that call, so T() is built first and then called with no arguments.
tree reparse_absdcl_as_expr(tree type, tree decl) {
  tree inner = TREE_OPERAND(decl, 0);
  if (inner == NULL_TREE) return build_functional_cast(type, NULL_TREE);
  // T()(): the inner call is read the same way before it is called.
  decl = TREE_CODE(inner) == CALL_EXPR ? reparse_absdcl_as_expr(type, inner) : reparse_decl_as_expr(type, inner);
  decl = build_x_function_call(decl, NULL_TREE, current_class_decl);
  if (usable_node(decl) && TREE_CODE(decl) == CALL_EXPR && TREE_TYPE(decl) != void_type_node)
    decl = require_complete_type(decl);
  return decl;
}

// DECL is a chain of calls, innermost cast first: operand 1 holds the type and operand 0 leads to
// the next cast outward. For (A)(B)x, B is applied before A. With an untyped brace list DECL must
// not be null.
tree reparse_absdcl_as_casts(tree decl, tree expr) {
  if (TREE_CODE(expr) == CONSTRUCTOR && TREE_TYPE(expr) == NULL_TREE) {
    // The cast next to the brace list builds the object.
    tree type = groktypename(TREE_VALUE(TREE_OPERAND(decl, 1)));
    // This cast is used up here, so the loop below starts with the next one; if there is none, the
    // digested list is the result.
    decl = TREE_OPERAND(decl, 0);
    if (usable_node(type) && TYPE_LANG_SPECIFIC(type) && IS_AGGR_TYPE(type) && IS_SIGNATURE(type)) {
      error("cast specifies signature type");
      return error_mark_node;
    }
    expr = digest_init(type, expr, nullptr);
    // An array type without a size takes its bound from the list: (int []){1, 2, 3} gets indices 0
    // to 2.
    if (usable_node(type) && TREE_CODE(type) == ARRAY_TYPE && TYPE_SIZE(type) == NULL_TREE) {
      int failure = complete_array_type(type, expr, 1);
      if (failure) my_friendly_abort(78);
    }
  }
  // Each cast converts and folds the casts inside it again: a chain is
  // held to the depth limit of the other operators.
  int casts = 0;
  while (decl) {
    // The count is raised before the test, so exactly max_expression_depth casts are accepted and
    // the next is refused.
    if (++casts > max_expression_depth) {
      error("expression nested too deeply");
      return error_mark_node;
    }
    tree type = groktypename(TREE_VALUE(TREE_OPERAND(decl, 1)));
    decl = TREE_OPERAND(decl, 0);
    expr = build_c_cast(type, expr, 0);
    if (expr != error_mark_node && !note_operator_depth(expr)) return error_mark_node;
  }
  return expr;
}

tree finish_decl_parsing(tree decl) {
  switch (TREE_CODE(decl)) {
    case IDENTIFIER_NODE:
      return decl;
    case INDIRECT_REF:
      // The expression's operator carries no qualifiers, so the qualifier list is null.
      return make_pointer_declarator(NULL_TREE, finish_decl_parsing(TREE_OPERAND(decl, 0)));
    case ADDR_EXPR:
      return make_reference_declarator(NULL_TREE, finish_decl_parsing(TREE_OPERAND(decl, 0)));
    case BIT_NOT_EXPR:
    case ARRAY_REF:
      // The node is rewritten in place and returned; an array bound in operand 1 stays untouched.
      TREE_OPERAND(decl, 0) = finish_decl_parsing(TREE_OPERAND(decl, 0));
      return decl;
    case SCOPE_REF:
      // The class scope is left open on return, so that what follows the qualified name is looked
      // up in it. The depth is read after the push and therefore records the level just entered.
      push_nested_class(TREE_TYPE(TREE_OPERAND(decl, 0)), 3);
      TREE_COMPLEXITY(decl) = current_class_depth;
      return decl;
    default:
      my_friendly_abort(5);
  }
}

}  // namespace compiler
