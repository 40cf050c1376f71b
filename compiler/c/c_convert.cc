// The conversion hook: converts an expression to a type by the kind of the
// target type, through the core's conversion routines, folding the result.
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"

namespace compiler {

tree convert(tree type, tree expr) {
  tree intype = TREE_TYPE(expr);
  if (intype == type || expr == error_mark_node) return expr;
  // A target type that is already an error was reported where it was made.
  if (TREE_CODE(type) == ERROR_MARK) return error_mark_node;
  if (TYPE_MAIN_VARIANT(type) == TYPE_MAIN_VARIANT(intype))
    return fold(build1(NOP_EXPR, type, expr));
  if (TREE_CODE(intype) == ERROR_MARK) return error_mark_node;
  if (TREE_CODE(intype) == VOID_TYPE) {
    error("void value not ignored as it ought to be");
    return error_mark_node;
  }
  switch (TREE_CODE(type)) {
    case VOID_TYPE:
      return build1(CONVERT_EXPR, type, expr);
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
      return fold(convert_to_integer(type, expr));
    case POINTER_TYPE:
      return fold(convert_to_pointer(type, expr));
    case REAL_TYPE:
      return fold(convert_to_real(type, expr));
    case COMPLEX_TYPE:
      return fold(convert_to_complex(type, expr));
    default:
      error("conversion to non-scalar type requested");
      return error_mark_node;
  }
}

}  // namespace compiler
