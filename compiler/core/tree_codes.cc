// The standard tree-code tables: class letter, operand count and name of
// each of the 126 codes, in code order.
#include "compiler/core/tree.h"

namespace compiler {

namespace {

struct tree_code_entry {
  const char *type;
  int length;
  const char *name;
};

// identifier_node's operand count is set by set_identifier_size.
constexpr tree_code_entry standard_codes[] = {
    {"x", 0, "error_mark"},
    {"x", -1, "identifier_node"},
    {"x", 2, "op_identifier"},
    {"x", 2, "tree_list"},
    {"x", 2, "tree_vec"},
    {"b", 0, "block"},
    {"t", 0, "void_type"},
    {"t", 0, "integer_type"},
    {"t", 0, "real_type"},
    {"t", 0, "complex_type"},
    {"t", 0, "enumeral_type"},
    {"t", 0, "boolean_type"},
    {"t", 0, "char_type"},
    {"t", 0, "pointer_type"},
    {"t", 0, "offset_type"},
    {"t", 0, "reference_type"},
    {"t", 0, "method_type"},
    {"t", 0, "file_type"},
    {"t", 0, "array_type"},
    {"t", 0, "set_type"},
    {"t", 0, "record_type"},
    {"t", 0, "union_type"},
    {"t", 0, "qual_union_type"},
    {"t", 0, "function_type"},
    {"t", 0, "lang_type"},
    {"c", 2, "integer_cst"},
    {"c", 3, "real_cst"},
    {"c", 3, "complex_cst"},
    {"c", 3, "string_cst"},
    {"d", 0, "function_decl"},
    {"d", 0, "label_decl"},
    {"d", 0, "const_decl"},
    {"d", 0, "type_decl"},
    {"d", 0, "var_decl"},
    {"d", 0, "parm_decl"},
    {"d", 0, "result_decl"},
    {"d", 0, "field_decl"},
    {"r", 2, "component_ref"},
    {"r", 3, "bit_field_ref"},
    {"r", 1, "indirect_ref"},
    {"r", 2, "offset_ref"},
    {"r", 1, "buffer_ref"},
    {"r", 2, "array_ref"},
    {"e", 2, "constructor"},
    {"e", 2, "compound_expr"},
    {"e", 2, "modify_expr"},
    {"e", 2, "init_expr"},
    {"e", 3, "target_expr"},
    {"e", 3, "cond_expr"},
    {"e", 3, "bind_expr"},
    {"e", 3, "call_expr"},
    {"e", 4, "method_call_expr"},
    {"e", 3, "with_cleanup_expr"},
    {"e", 1, "cleanup_point_expr"},
    {"x", 0, "placeholder_expr"},
    {"e", 2, "with_record_expr"},
    {"2", 2, "plus_expr"},
    {"2", 2, "minus_expr"},
    {"2", 2, "mult_expr"},
    {"2", 2, "trunc_div_expr"},
    {"2", 2, "ceil_div_expr"},
    {"2", 2, "floor_div_expr"},
    {"2", 2, "round_div_expr"},
    {"2", 2, "trunc_mod_expr"},
    {"2", 2, "ceil_mod_expr"},
    {"2", 2, "floor_mod_expr"},
    {"2", 2, "round_mod_expr"},
    {"2", 2, "rdiv_expr"},
    {"2", 2, "exact_div_expr"},
    {"1", 1, "fix_trunc_expr"},
    {"1", 1, "fix_ceil_expr"},
    {"1", 1, "fix_floor_expr"},
    {"1", 1, "fix_round_expr"},
    {"1", 1, "float_expr"},
    {"2", 2, "expon_expr"},
    {"1", 1, "negate_expr"},
    {"2", 2, "min_expr"},
    {"2", 2, "max_expr"},
    {"1", 1, "abs_expr"},
    {"1", 1, "ffs_expr"},
    {"2", 2, "alshift_expr"},
    {"2", 2, "arshift_expr"},
    {"2", 2, "lrotate_expr"},
    {"2", 2, "rrotate_expr"},
    {"2", 2, "bit_ior_expr"},
    {"2", 2, "bit_xor_expr"},
    {"2", 2, "bit_and_expr"},
    {"2", 2, "bit_andtc_expr"},
    {"1", 1, "bit_not_expr"},
    {"e", 2, "truth_andif_expr"},
    {"e", 2, "truth_orif_expr"},
    {"e", 2, "truth_and_expr"},
    {"e", 2, "truth_or_expr"},
    {"e", 2, "truth_xor_expr"},
    {"e", 1, "truth_not_expr"},
    {"<", 2, "lt_expr"},
    {"<", 2, "le_expr"},
    {"<", 2, "gt_expr"},
    {"<", 2, "ge_expr"},
    {"<", 2, "eq_expr"},
    {"<", 2, "ne_expr"},
    {"2", 2, "in_expr"},
    {"<", 2, "set_le_expr"},
    {"1", 1, "card_expr"},
    {"2", 2, "range_expr"},
    {"1", 1, "convert_expr"},
    {"1", 1, "nop_expr"},
    {"1", 1, "non_lvalue_expr"},
    {"e", 3, "save_expr"},
    {"e", 2, "rtl_expr"},
    {"e", 1, "addr_expr"},
    {"e", 1, "reference_expr"},
    {"e", 1, "entry_value_expr"},
    {"2", 2, "complex_expr"},
    {"1", 1, "conj_expr"},
    {"1", 1, "realpart_expr"},
    {"1", 1, "imagpart_expr"},
    {"e", 2, "predecrement_expr"},
    {"e", 2, "preincrement_expr"},
    {"e", 2, "postdecrement_expr"},
    {"e", 2, "postincrement_expr"},
    {"s", 1, "label_expr"},
    {"s", 1, "goto_expr"},
    {"s", 1, "return_expr"},
    {"s", 1, "exit_expr"},
    {"s", 1, "loop_expr"},
};

static_assert(sizeof standard_codes / sizeof standard_codes[0] == NUM_STANDARD_TREE_CODES);

template <typename T, T tree_code_entry::*field>
struct column {
  T values[NUM_STANDARD_TREE_CODES];
  constexpr column() : values() {
    for (int i = 0; i < NUM_STANDARD_TREE_CODES; i++) values[i] = standard_codes[i].*field;
  }
};

constexpr column<const char *, &tree_code_entry::type> type_column;
constexpr column<int, &tree_code_entry::length> length_column;
constexpr column<const char *, &tree_code_entry::name> name_column;

}  // namespace

extern const char *const *const standard_tree_code_type = type_column.values;
extern const int *const standard_tree_code_length = length_column.values;
extern const char *const *const standard_tree_code_name = name_column.values;

}  // namespace compiler
