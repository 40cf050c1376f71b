// The binary operation both type checkers build the same way: the operands
// stripped and classified, the operators whose rules the two languages
// share (sums, differences, products, divisions, remainders, bitwise
// operations), the narrowing of the operation, the shift or the comparison,
// and the node converted, built and folded. What each language decides for
// itself comes through its binop_language record.
#pragma once

#include "compiler/c/common/front_end.h"
#include "compiler/core/tree.h"

namespace compiler {

// One binary operation being built: the operator and the one named in the
// "invalid operands" message, the operands as written and as converted,
// their types and type codes, the code of the node to build and its types,
// and how the operands may be narrowed.
struct binop_job {
  tree_code code, error_code;
  tree orig_op0, orig_op1;
  tree op0 = nullptr, op1 = nullptr;
  tree type0 = nullptr, type1 = nullptr;
  tree_code code0 = ERROR_MARK, code1 = ERROR_MARK;
  tree_code resultcode = ERROR_MARK;
  tree result_type = nullptr, build_type = nullptr, final_type = nullptr;
  int converted = 0, shorten = 0, short_compare = 0, short_shift = 0, common = 0;
};

// What a front end decides itself about a binary operation.
struct binop_language {
  // Whether operands of this type code take part in the usual arithmetic
  // (C counts complex types, C++ does not).
  bool (*arithmetic_code_p)(tree_code code);
  // Whether two pointer types point to compatible types.
  bool (*compatible_targets_p)(tree type0, tree type1);
  // Whether an integer division or remainder may be done narrow.
  bool (*division_shortens_p)(const binop_job &b);
  // The warning for a constant zero divisor of a division or remainder;
  // null when the language gives none.
  void (*zero_divisor_warning)(const binop_job &b);
  // The operators whose rules are the language's own (truth operations,
  // shifts and rotations, comparisons, minimum and maximum). A tree
  // returned is the whole operation.
  tree (*own_operands)(binop_job &b);
  // The value of a comparison that the operand types decide, as the
  // operation's result.
  tree (*decided_comparison)(tree value);
  // Reports operands that the operator does not accept.
  void (*invalid_operands)(const binop_job &b);
};

// The operation B sets up, on the operands the front end has converted:
// the expression, or error_mark_node after the error.
tree build_binary_op_common(binop_job &b, const binop_language &lang);

// The pieces of the operators whose rules differ only in part.

// A left or right shift of integers: the count checked against the width
// of the left operand, whose type is the result's; a right shift by a
// positive constant may be done narrow.
void checked_shift_operands(binop_job &b);
// The shift or rotation count made an int.
void int_shift_count(binop_job &b);
// A comparison of a pointer with the null pointer constant, either way
// round: done in the pointer's type. False when the operands are no such
// pair.
bool null_pointer_comparison(binop_job &b);
// A comparison of a pointer with an integer, either way round: done in the
// pointer's type. False when the operands are no such pair.
bool pointer_integer_comparison(binop_job &b);
// The warning NEGATIVE or TOO_WIDE for a constant shift COUNT that is
// negative or not less than the width of TYPE0.
void shift_count_checks(tree count, tree type0, const char *negative, const char *too_wide);
// Whether OP1 is a constant divisor other than -1, the one divisor that can
// make the quotient of two narrow operands overflow their type.
bool narrowing_divisor_p(tree op1);

// Builds and folds a binary node; when folding leaves it alone it is
// constant exactly when both operands are.
tree build_folded(tree_code code, tree type, tree op0, tree op1);
// The pointer PTROP of RESULT_TYPE plus or minus (RESULTCODE) the integer
// INTOP times the element size SIZE_EXP, the product taken in a signed
// integer as wide as a pointer.
tree scaled_pointer_sum(tree_code resultcode, tree result_type, tree ptrop, tree intop, tree size_exp);
// The difference of the pointers OP0 and OP1 in elements of SIZE bytes,
// of ptrdiff_type_node; SIZE is asked of ELEMENT_SIZE when null, after the
// check that OP1's target is complete, so that its message comes first.
tree scaled_pointer_diff(tree op0, tree op1, tree size, tree (*element_size)(tree type));

}  // namespace compiler
