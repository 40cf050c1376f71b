// The rule groups of fold, shared between the files that implement them.
// Each takes the node, its code and type and its stripped operands, and
// returns the folded tree (the node itself when no rule applies).
#pragma once

#include "compiler/core/tree.h"

namespace compiler {

// The constant step: const_binop of constant operands, else t.
tree fold_constant_step(tree t, tree_code code, tree type, tree arg0, tree arg1, bool wins);
tree fold_bit_ior(tree t, tree type, tree arg0, tree arg1, bool wins);
tree fold_bit_and(tree t, tree type, tree arg0, tree arg1, bool wins);
tree fold_comparison(tree t, tree_code code, tree type, tree arg0, tree arg1);
tree fold_truth(tree t, tree_code code, tree type, tree arg0, tree arg1);
tree fold_conditional(tree t, tree_code code, tree type, tree arg0, tree arg1);

}  // namespace compiler
