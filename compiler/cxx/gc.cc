// The compiler's side of the pointer-tracking collector (-fgc): the
// run-time routines it calls, the question whether a stored value needs
// protecting, and the protection itself. A protected value is registered
// under a slot number of its function; a function that used slots pushes a
// frame of them on entry and pops it on exit.
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

tree gc_nonobject;
tree gc_visible;
tree gc_white;
tree gc_offwhite;
tree gc_grey;
tree gc_black;
tree gc_protect_fndecl;
tree gc_unprotect_fndecl;
tree gc_push_fndecl;
tree gc_pop_fndecl;

namespace {

tree gc_constant(unsigned value) { return typed_int_cst(value, 0, integer_type_node); }

// Fields the collector never follows: the virtual-table and virtual-base
// pointers the compiler adds ("_vptr." and "_vb." after the leading
// character).
bool compiler_pointer_field_p(tree field) {
  tree name = DECL_NAME(field);
  if (!name) return false;
  const char *text = IDENTIFIER_POINTER(name);
  return std::strncmp(text, "_vptr.", 6) == 0 || (text[0] && std::strncmp(text + 1, "vb.", 3) == 0);
}

bool unary_kind_p(tree_code code) {
  switch (code) {
    case WITH_CLEANUP_EXPR:
    case CONVERT_EXPR:
    case NOP_EXPR:
    case NON_LVALUE_EXPR:
    case SAVE_EXPR:
    case PREINCREMENT_EXPR:
    case PREDECREMENT_EXPR:
    case POSTINCREMENT_EXPR:
    case POSTDECREMENT_EXPR:
      return true;
    default:
      return false;
  }
}

// Whether the value SOURCE needs no protection by itself.
bool source_safe(tree destination, tree source) {
  tree_code code = TREE_CODE(source);
  if (unary_kind_p(code)) return source_safe(destination, TREE_OPERAND(source, 0));
  // Constants (a null pointer stored into a pointer) hold no object.
  if (TREE_CODE_CLASS(code) == 'c') return true;
  switch (code) {
    case PARM_DECL:
    case ADDR_EXPR:
    case RTL_EXPR:
      return true;
    case VAR_DECL:
      return TREE_STATIC(source) || !destination;
    case COMPONENT_REF:
      return compiler_pointer_field_p(TREE_OPERAND(source, 1)) || source_safe(destination, TREE_OPERAND(source, 0));
    case COMPOUND_EXPR:
    case TARGET_EXPR:
      return source_safe(destination, TREE_OPERAND(source, 1));
    case COND_EXPR:
      return source_safe(destination, TREE_OPERAND(source, 1)) && source_safe(destination, TREE_OPERAND(source, 2));
    case PLUS_EXPR:
    case MINUS_EXPR: {
      tree a = TREE_OPERAND(source, 0);
      tree b = TREE_OPERAND(source, 1);
      return (source_safe(destination, a) || type_needs_gc_entry(TREE_TYPE(a))) &&
             (!type_needs_gc_entry(TREE_TYPE(b)) || source_safe(destination, b));
    }
    default:
      // Result declarations, indirections, subscripts, calls, member offset
      // references and whatever else computes a value are never safe by
      // themselves: protecting them is always correct.
      return false;
  }
}

}  // namespace

void init_gc_processing() {
  tree class_star_int = tree_cons(NULL_TREE, class_star_type_node, tree_cons(NULL_TREE, integer_type_node, NULL_TREE));
  gc_protect_fndecl = define_function("__gc_protect", build_function_type(class_star_type_node, class_star_int),
                                      NOT_BUILTIN, nullptr, nullptr);
  tree void_ftype_int_more = build_function_type(void_type_node, tree_cons(NULL_TREE, integer_type_node, NULL_TREE));
  gc_unprotect_fndecl = define_function("__gc_unprotect", void_ftype_int_more, NOT_BUILTIN, nullptr, nullptr);
  gc_push_fndecl = define_function("__gc_push", void_ftype_int_more, NOT_BUILTIN, nullptr, nullptr);
  gc_pop_fndecl = define_function("__gc_pop", build_function_type(void_type_node, void_list_node), NOT_BUILTIN,
                                  nullptr, nullptr);
  gc_nonobject = gc_constant(0x80000000u);
  gc_visible = gc_constant(0x40000000u);
  gc_white = gc_constant(0);
  gc_offwhite = gc_constant(0x10000000u);
  gc_grey = gc_constant(0x20000000u);
  gc_black = gc_constant(0x30000000u);
}

int value_safe_from_gc(tree destination, tree source) {
  if (source == error_mark_node) return 1;
  if (TREE_CODE(source) == PARM_DECL || (TREE_CODE(source) == VAR_DECL && TREE_STATIC(source)) ||
      TREE_CODE(source) == ADDR_EXPR || TREE_REFERENCE_EXPR(source))
    return 1;
  if (destination && TREE_CODE(destination) == VAR_DECL && TREE_STATIC(destination)) return 1;
  if (source_safe(destination, source)) return 1;

  // Not safe by itself: where it is stored decides.
  if (!destination) return 0;
  tree_code code = TREE_CODE(destination);
  if (unary_kind_p(code) && code != CONVERT_EXPR) return value_safe_from_gc(TREE_OPERAND(destination, 0), source);
  switch (code) {
    case INDIRECT_REF:
    case ARRAY_REF:
      return 1;
    case COMPONENT_REF:
      if (compiler_pointer_field_p(TREE_OPERAND(destination, 1))) return 1;
      return value_safe_from_gc(TREE_OPERAND(destination, 0), source);
    case COMPOUND_EXPR:
    case TARGET_EXPR:
      return value_safe_from_gc(TREE_OPERAND(destination, 1), source);
    case COND_EXPR:
      return value_safe_from_gc(TREE_OPERAND(destination, 1), source) &&
             value_safe_from_gc(TREE_OPERAND(destination, 2), source);
    default:
      // Variables and parameters, and anything else: protect.
      return 0;
  }
}

tree protect_value_from_gc(tree destination, tree source) {
  if (!destination) {
    // A value in flight (an argument) is held in a register temporary with
    // a slot of its own, released when the scope ends; the protected value
    // is then the temporary's, so that the source is evaluated once.
    tree temp = get_temp_regvar(TREE_TYPE(source), source);
    if (!DECL_GC_OFFSET(temp)) DECL_GC_OFFSET(temp) = next_gc_slot();
    tree slot = build_tree_list(NULL_TREE, DECL_GC_OFFSET(temp));
    tree cleanup = build_function_call(gc_unprotect_fndecl, slot);
    if (!cp_expand_decl_cleanup(NULL_TREE, cleanup)) {
      cp_compiler_error("cannot unprotect parameter in this scope");
      return error_mark_node;
    }
    destination = temp;
    source = temp;
  }
  if (TREE_CODE(destination) == VAR_DECL && TREE_STATIC(destination)) my_friendly_abort(44);
  while (TREE_CODE(destination) == COMPONENT_REF || TREE_CODE(destination) == INDIRECT_REF)
    destination = TREE_OPERAND(destination, 0);
  if (TREE_CODE(destination) != VAR_DECL && TREE_CODE(destination) != PARM_DECL) my_friendly_abort(45);
  if (!DECL_GC_OFFSET(destination)) DECL_GC_OFFSET(destination) = next_gc_slot();
  current_function_obstack_usage = 1;
  tree args = tree_cons(NULL_TREE, source, build_tree_list(NULL_TREE, DECL_GC_OFFSET(destination)));
  tree call = build_function_call(gc_protect_fndecl, args);
  if (call == error_mark_node) return error_mark_node;
  return build1(NOP_EXPR, TREE_TYPE(source), call);
}

tree next_gc_slot() {
  int next = current_function_obstack_index ? static_cast<int>(TREE_INT_CST_LOW(current_function_obstack_index)) + 1 : 1;
  current_function_obstack_index = size_int(next);
  return current_function_obstack_index;
}

}  // namespace compiler
