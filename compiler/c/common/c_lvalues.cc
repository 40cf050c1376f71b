// The lvalue forms both languages accept beyond the plain ones: a cast
// used as an lvalue, which is assigned through to its operand.
#include "compiler/c/common/c_common.h"
#include "compiler/core/tree.h"

namespace compiler {

bool conversion_code_p(tree_code code) {
  return code == NOP_EXPR || code == CONVERT_EXPR || code == FLOAT_EXPR || code == FIX_TRUNC_EXPR ||
         code == FIX_FLOOR_EXPR || code == FIX_ROUND_EXPR || code == FIX_CEIL_EXPR;
}

tree increment_through_cast(tree_code code, tree arg, tree argtype, tree inc) {
  arg = stabilize_reference(arg);
  tree value = code == PREINCREMENT_EXPR || code == PREDECREMENT_EXPR ? arg : save_expr(arg);
  tree sum = build(code == PREINCREMENT_EXPR || code == POSTINCREMENT_EXPR ? PLUS_EXPR : MINUS_EXPR, argtype, value,
                   inc);
  TREE_SIDE_EFFECTS(sum) = 1;
  tree modify = build_modify_expr(arg, NOP_EXPR, sum);
  tree compound = build(COMPOUND_EXPR, TREE_TYPE(arg), modify, value);
  TREE_USED(compound) = 1;
  return compound;
}

}  // namespace compiler
