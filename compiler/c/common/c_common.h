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

namespace compiler {

// One attribute the front end knows: its id, its name (an identifier node,
// compared by identity), its argument counts and whether it needs a
// declaration rather than just a type.
struct attribute_table_entry {
  int id;
  tree name;
  int min;
  int max;
  int decl_req;
};
extern attribute_table_entry attrtab[50];
extern int attrtab_idx;
void add_attribute(int id, const char *string, int min_len, int max_len, int decl_req);
void init_attributes();
void decl_attributes(tree node, tree attributes, tree prefix_attributes);
// Format checking: remembers a function whose arguments follow a format.
void record_function_format(tree name, tree assembler_name, int is_scanf, int format_num,
                            int first_arg_num);

}  // namespace compiler
