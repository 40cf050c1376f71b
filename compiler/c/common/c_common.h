// The C-family common routines, shared by the C and C++ front ends. Each
// front end supplies the type-checking routines they call (common_type,
// build_binary_op, build_unary_op, default_conversion, signed_type,
// unsigned_type, convert); signed_or_unsigned_type, which both need the
// same way, is defined here.
#pragma once

#include <cstdio>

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

// The warning NEGATIVE or TOO_WIDE for a constant shift COUNT that is
// negative or not less than the width of TYPE0.
void shift_count_checks(tree count, tree type0, const char *negative, const char *too_wide);
// The type an arithmetic operation done in RESULT_TYPE can be done in
// instead when both operands are narrower and the value comes out the same
// (SHORTEN -1: a division, whose signedness follows the first operand).
tree shorten_binary_op(tree result_type, tree op0, tree op1, int shorten);
// The narrower type a shift of OP0 by the constant COUNT can be done in, or
// null when it must be done in RESULT_TYPE.
tree shorten_shift_type(tree result_type, tree op0, tree count);
// The -W warnings of a comparison done in RESULT_TYPE between operands
// whose signedness differs.
void warn_signed_comparison(tree_code resultcode, tree result_type, tree op0, tree op1, tree orig_op0,
                            tree orig_op1);

// Gives an array type without size the domain its initial value needs:
// 0 done, 1 the initialiser does not determine the size, 2 no initialiser
// (with do_default the array gets one element anyway).
int complete_array_type(tree type, tree initial_value, int do_default);
// null_pointer_node for an absolute constant, the object whose address a
// relocatable constant holds, or null when the value cannot be static data.
tree initializer_constant_valid_p(tree value, tree endtype);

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
// The functions defined with the constructor and destructor attributes
// that a front end calls from its start-up and exit code (the C++ front
// end's end of unit), newest first.
extern tree static_ctors;
extern tree static_dtors;

// Format checking of the printf and scanf families and of the functions
// with the format attribute (-Wformat).
void init_function_format_info();
// Remembers a function whose arguments follow a format.
void record_function_format(tree name, tree assembler_name, int is_scanf, int format_num,
                            int first_arg_num);
// Checks a call's converted arguments against its format string.
void check_function_format(tree name, tree assembler_name, tree params);

// String literals, the function-name variables and directive lines.
tree combine_strings(tree strings);
void declare_function_name();
void declare_hidden_char_array(const char *name, const char *value);
// The rest of a #define or #undef line, without its leading blanks; the
// newline is left in the stream. Valid until the next call.
char *get_directive_line(FILE *finput);
void c_expand_expr_stmt(tree expr);

// The pragma state machine of #pragma pack and #pragma weak, fed token by
// token; a null text ends the line.
enum pragma_state {
  ps_start,
  ps_done,
  ps_bad,
  ps_weak,
  ps_name,
  ps_equals,
  ps_value,
  ps_pack,
  ps_left,
  ps_align,
  ps_right
};
void handle_pragma_token(const char *text, tree token);
void handle_pragma_weak(pragma_state state, const char *name, const char *value);

}  // namespace compiler
