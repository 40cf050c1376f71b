// Doubles of the C-family routines that the type checker calls, for the
// tests of the type checker and of initialisers.
#include <initializer_list>

#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"

namespace compiler {

tree c_build_type_variant(tree type, int constp, int volatilep) {
  return build_type_variant(type, constp, volatilep);
}
tree type_for_size(unsigned precision, int unsignedp) {
  for (tree t : {integer_type_node, signed_char_type_node, short_integer_type_node,
                 long_long_integer_type_node})
    if (TYPE_PRECISION(t) == precision) return unsignedp ? unsigned_type(t) : t;
  for (tree t : {intQI_type_node, intHI_type_node, intSI_type_node, intDI_type_node})
    if (precision <= TYPE_PRECISION(t)) return unsignedp ? unsigned_type(t) : t;
  return nullptr;
}
tree shorten_compare(tree *, tree *, tree *, tree_code *) { return nullptr; }
void binary_op_error(tree_code code) {
  const char *opname = "?";
  switch (code) {
    case PLUS_EXPR: opname = "+"; break;
    case MINUS_EXPR: opname = "-"; break;
    case MULT_EXPR: opname = "*"; break;
    case ALSHIFT_EXPR: opname = "<<"; break;
    case BIT_AND_EXPR: opname = "&"; break;
    default: break;
  }
  error("invalid operands to binary %s", opname);
}
void unsigned_conversion_warning(tree, tree) {}
void overflow_warning(tree) {}
tree convert_and_check(tree type, tree expr) { return convert(type, expr); }
// A comparison with zero, as the real routine gives for a plain value.
tree truthvalue_conversion(tree expr) {
  if (TREE_CODE_CLASS(TREE_CODE(expr)) == '<') return expr;
  if (TREE_CODE(TREE_TYPE(expr)) == POINTER_TYPE)
    return build_binary_op(NE_EXPR, expr, null_pointer_node, 1);
  return build_binary_op(NE_EXPR, expr, integer_zero_node, 1);
}
void put_var_into_stack(tree) {}

}  // namespace compiler
