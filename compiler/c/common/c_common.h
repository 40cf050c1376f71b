// The C-family common routines, shared by the C and C++ front ends. Each
// front end supplies the type-checking routines they call (common_type,
// build_binary_op, build_unary_op, default_conversion, signed_type,
// unsigned_type, signed_or_unsigned_type, convert).
#pragma once

#include "compiler/core/tree.h"

namespace compiler {

tree truthvalue_conversion(tree expr);
tree shorten_compare(tree *op0_ptr, tree *op1_ptr, tree *restype_ptr, tree_code *rescode_ptr);
void constant_expression_warning(tree value);
void overflow_warning(tree value);
void unsigned_conversion_warning(tree result, tree operand);
tree convert_and_check(tree type, tree expr);
tree check_case_value(tree value);
tree type_for_size(unsigned precision, int unsignedp);
tree type_for_mode(machine_mode mode, int unsignedp);
int min_precision(tree value, int unsignedp);
void binary_op_error(tree_code code);
tree c_build_type_variant(tree type, int constp, int volatilep);

}  // namespace compiler
