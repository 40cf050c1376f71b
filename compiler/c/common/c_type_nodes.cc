// The standard type nodes of the C family, which each front end's
// declaration setup fills in, and the function types of the built-ins both
// front ends declare.
#include "compiler/c/common/c_common.h"

namespace compiler {

// Holds the type nodes shared by the C family and builds function types from them. The variables
// start null, and a front end must fill in the basic types before it calls
// make_builtin_function_types, which reads them to make the signatures. Each signature goes
// through builtin_function_type, where the caller's list_end supplies the tail of the argument
// list.
tree short_integer_type_node;
tree short_unsigned_type_node;
tree long_integer_type_node;
tree long_unsigned_type_node;
tree long_long_integer_type_node;
tree long_long_unsigned_type_node;
tree signed_char_type_node;
tree unsigned_char_type_node;
tree float_type_node;
tree double_type_node;
tree long_double_type_node;
tree wchar_type_node;
tree signed_wchar_type_node;
tree unsigned_wchar_type_node;
tree char_array_type_node;
tree wchar_array_type_node;
tree int_array_type_node;
tree ptr_type_node;
tree const_ptr_type_node;
tree ptrdiff_type_node;
tree string_type_node;
tree const_string_type_node;
tree intQI_type_node;
tree intHI_type_node;
tree intSI_type_node;
tree intDI_type_node;
tree unsigned_intQI_type_node;
tree unsigned_intHI_type_node;
tree unsigned_intSI_type_node;
tree unsigned_intDI_type_node;
tree boolean_type_node;
tree boolean_true_node;
tree boolean_false_node;
tree default_function_type;
tree float_ftype_float;
tree double_ftype_double;
tree ldouble_ftype_ldouble;
tree double_ftype_double_double;
tree int_ftype_int;
tree long_ftype_long;
tree void_ftype_ptr_ptr_int;
tree int_ftype_cptr_cptr_sizet;
tree void_ftype_ptr_int_int;
tree string_ftype_ptr_ptr;
tree int_ftype_string_string;

// The precision has to be set before layout_type, which works out the size and mode from it.
tree make_real_type(int precision) {
  tree type = make_node(REAL_TYPE);
  TYPE_PRECISION(type) = precision;
  layout_type(type);
  return type;
}

tree typed_int_constant(int value, tree type) {
  // The constant is held in two halves, so the sign must fill the high one: -1 passes all ones and
  // -1, while 5 passes 5 and 0.
  return typed_int_cst(static_cast<unsigned>(value), value < 0 ? -1 : 0, type);
}

// list_end is called afresh for each type; what it returns decides how the argument list is
// terminated.
tree builtin_function_type(tree result, std::initializer_list<tree> args, tree (*list_end)()) {
  tree list = list_end();
  // tree_cons adds at the front, so the arguments are taken last to first: for {a, b}, b is linked
  // to the tail and then a to b, which keeps the written order.
  for (auto it = args.end(); it != args.begin();) list = tree_cons(nullptr, *--it, list);
  return build_function_type(result, list);
}

void make_builtin_function_types(tree (*list_end)(), bool float_variants) {
  auto function_type = [list_end](tree result, std::initializer_list<tree> args) {
    return builtin_function_type(result, args, list_end);
  };
  // Without float_variants, float_ftype_float and ldouble_ftype_ldouble keep their earlier value,
  // null unless something else set them, so they must not be used then.
  if (float_variants) float_ftype_float = function_type(float_type_node, {float_type_node});
  double_ftype_double = function_type(double_type_node, {double_type_node});
  if (float_variants)
    ldouble_ftype_ldouble = function_type(long_double_type_node, {long_double_type_node});
  double_ftype_double_double = function_type(double_type_node, {double_type_node, double_type_node});
  int_ftype_int = function_type(integer_type_node, {integer_type_node});
  long_ftype_long = function_type(long_integer_type_node, {long_integer_type_node});
  void_ftype_ptr_ptr_int = function_type(void_type_node, {ptr_type_node, ptr_type_node, integer_type_node});
  int_ftype_cptr_cptr_sizet =
      function_type(integer_type_node, {const_ptr_type_node, const_ptr_type_node, sizetype});
  void_ftype_ptr_int_int =
      function_type(void_type_node, {ptr_type_node, integer_type_node, integer_type_node});
  // Despite the name, the parameters are string_type_node and const_string_type_node, not the
  // generic pointer types.
  string_ftype_ptr_ptr = function_type(string_type_node, {string_type_node, const_string_type_node});
  int_ftype_string_string =
      function_type(integer_type_node, {const_string_type_node, const_string_type_node});
}

}  // namespace compiler
