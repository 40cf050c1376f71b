// The C-family common routines, shared by the C and C++ front ends. Each
// front end supplies the routines they call (compiler/c/common/front_end.h,
// and signed_type, unsigned_type and convert of compiler/core/frontend.h);
// signed_or_unsigned_type, which both need the same way, is defined here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "compiler/c/common/front_end.h"
#include "compiler/core/frontend.h"
#include "compiler/core/real.h"
#include "compiler/core/tree.h"

namespace compiler {

// The standard type and value nodes both front ends make at start-up and
// the function types of the built-ins they both declare.
extern tree short_integer_type_node;
extern tree short_unsigned_type_node;
extern tree long_integer_type_node;
extern tree long_unsigned_type_node;
extern tree long_long_integer_type_node;
extern tree long_long_unsigned_type_node;
extern tree signed_char_type_node;
extern tree unsigned_char_type_node;
extern tree float_type_node;
extern tree double_type_node;
extern tree long_double_type_node;
extern tree wchar_type_node;
extern tree signed_wchar_type_node;
extern tree unsigned_wchar_type_node;
extern tree char_array_type_node;
extern tree wchar_array_type_node;
extern tree int_array_type_node;
extern tree ptr_type_node;
extern tree const_ptr_type_node;
extern tree ptrdiff_type_node;
extern tree string_type_node;
extern tree const_string_type_node;
extern tree intQI_type_node;
extern tree intHI_type_node;
extern tree intSI_type_node;
extern tree intDI_type_node;
extern tree unsigned_intQI_type_node;
extern tree unsigned_intHI_type_node;
extern tree unsigned_intSI_type_node;
extern tree unsigned_intDI_type_node;
extern tree boolean_type_node;
extern tree boolean_true_node;
extern tree boolean_false_node;
extern tree default_function_type;
extern tree float_ftype_float;
extern tree double_ftype_double;
extern tree ldouble_ftype_ldouble;
extern tree double_ftype_double_double;
extern tree int_ftype_int;
extern tree long_ftype_long;
extern tree void_ftype_ptr_ptr_int;
extern tree int_ftype_cptr_cptr_sizet;
extern tree void_ftype_ptr_int_int;
extern tree string_ftype_ptr_ptr;
extern tree int_ftype_string_string;
// A floating type of PRECISION bits, laid out.
tree make_real_type(int precision);
// The integer constant VALUE of TYPE.
tree typed_int_constant(int value, tree type);
// The function type returning RESULT with the parameter types ARGS, the
// list closed by the void entry LIST_END gives (each front end closes its
// lists its own way).
tree builtin_function_type(tree result, std::initializer_list<tree> args, tree (*list_end)());
// Makes the function types above from the standard types. The float and
// long double variants are made only for a front end that declares
// built-ins of those types (FLOAT_VARIANTS).
void make_builtin_function_types(tree (*list_end)(), bool float_variants);

// The token text of the lexer, NUL-terminated, at least maxtoken + 2 bytes.
extern char *token_buffer;
extern int maxtoken;
// Grows the token text; P points into it, and the same place in the new
// text is returned.
char *extend_token_buffer(char *p);
// Stores C at P in the token text, growing it first so that at least three
// bytes stay free after P; returns the place after C.
char *store_token_char(char *p, int c);
void init_token_buffer();
// The tree code of the one-character operator C (ERROR_MARK when C is
// none): the code of the operator and of its assignment form.
tree_code operator_code(int c);
// A slot of a lexer's keyword table: the keyword (an empty string for an
// empty or switched-off slot), its token and its reserved-identifier index
// (0 for none). The rows the tables are made from have the same shape.
struct reserved_word {
  const char *name;
  short token;
  int rid;
};
// Empties every slot of SLOTS and places each row of ROWS in the slot of
// HASH(word, length); false when a hash passes the last slot or two rows
// meet in one slot (each language's hash is perfect over its keywords).
template <std::size_t N, std::size_t M>
constexpr bool place_keywords(std::array<reserved_word, N> &slots, const reserved_word (&rows)[M],
                              int (*hash)(const char *, int)) {
  for (reserved_word &slot : slots) slot = {"", 0, 0};
  for (const reserved_word &row : rows) {
    int length = 0;
    while (row.name[length]) length++;
    int key = hash(row.name, length);
    if (key < 0 || key >= static_cast<int>(N) || slots[key].name[0] != '\0') return false;
    slots[key] = row;
  }
  return true;
}
// The slot of SLOTS that holds the keyword TEXT of LENGTH bytes, or null.
// Only words of MIN to MAX bytes are looked up, each in the slot of its
// hash; a switched-off slot's empty name matches no word.
template <std::size_t N>
reserved_word *find_keyword(std::array<reserved_word, N> &slots, const char *text, int length, int min, int max,
                            int (*hash)(const char *, int)) {
  if (length < min || length > max) return nullptr;
  int key = hash(text, length);
  if (key < 0 || key >= static_cast<int>(N)) return nullptr;
  reserved_word &slot = slots[key];
  if (slot.name[0] != text[0]) return nullptr;
  if (std::strncmp(slot.name + 1, text + 1, length - 1) != 0 || slot.name[length] != '\0') return nullptr;
  return &slot;
}
// Empties the slot of the keyword WORD, which then reads as an identifier.
template <std::size_t N>
void disable_keyword(std::array<reserved_word, N> &slots, const char *word) {
  for (reserved_word &slot : slots)
    if (!std::strcmp(slot.name, word)) slot.name = "";
}

// The token numbers one grammar gives the operators that both lexers read
// alike.
struct operator_tokens {
  int arithcompare, eqcompare, assign;
  int plusplus, minusminus, andand, oror, lshift, rshift;
};
// The operator of two or three characters that starts with C, C1 being the
// character after it (read already, and stored as the token text's second
// character by the caller): <= >= != ==, ++ -- && ||, << >> and <<= >>=
// (whose third character is read with GET and put back with UNGET when it
// is no '='). Sets *CODE for the comparisons and the shifts and returns the
// token; returns 0 when C and C1 begin none of them, having read nothing.
int scan_operator_pair(int c, int c1, const operator_tokens &tokens, int (*get)(), void (*unget)(int),
                       tree_code *code);
// How a lexer reads an escape sequence: its next character, a character
// put back, and its pedantic warning for the escapes \( \{ \[ \%.
struct escape_reader {
  int (*get)();
  void (*unget)(int c);
  const char *bracket_warning;
};
// The value of the escape sequence after a backslash; a backslash-newline
// sets *IGNORE_PTR and counts the line.
int read_escape(const escape_reader &reader, int *ignore_ptr);
// An integer constant as a lexer reads it: ten 8-bit parts, lowest first,
// and whether a digit carried into the top part (then it fits no type).
// The parts are kept together as one 80-bit number, so that digits after
// an overflow wrap.
struct integer_parts {
  static constexpr int COUNT = 10;
  unsigned __int128 value = 0;  // the parts, part i in bits 8i to 8i+7
  bool overflow = false;
  void add_digit(int base, int digit) {
    constexpr unsigned __int128 top_part = static_cast<unsigned __int128>(1) << (8 * (COUNT - 1));
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    // Below the top part before this digit, the value reaches it exactly
    // when the digit carries into the top part.
    if (value >= top_part) overflow = true;
    value &= (top_part << 8) - 1;
  }
  // Whether the value needs more than BYTES bytes.
  bool out_of_range(int bytes) const {
    if (overflow) return true;
    if (bytes >= COUNT) return false;
    return bytes <= 0 ? value != 0 : (value >> (8 * bytes)) != 0;
  }
  unsigned low_word() const { return static_cast<unsigned>(value); }
  unsigned high_word() const { return static_cast<unsigned>(value >> 32); }
};
// The value of a floating constant's TEXT in TYPE's mode ("floating
// constant out of range" and zero when the conversion traps).
real_value convert_float(const char *text, tree type);
// The node of a wide string: each of the COUNT characters of CHARS in the
// low byte of a 32-bit unit, with a closing zero unit.
tree build_wide_string(const char *chars, int count);
// Reports the parser's MESSAGE with where it stopped: AT_END (" at end of
// input" or the like) when the input has ended, else the token in
// token_buffer.
void report_syntax_error(const char *message, const char *at_end);
// The checks both languages make of an array subscript done by pointer
// arithmetic: AR must be a pointer and IND an integer. False after the
// error.
bool pointer_subscript_operands_ok(tree ar, tree ind);

// Whether CODE is that of a conversion a cast builds, the forms of a cast
// used as an lvalue.
bool conversion_code_p(tree_code code);
// The increment or decrement CODE by INC (of ARGTYPE) of ARG, a cast used
// as an lvalue: the cast's operand is assigned the sum through the cast,
// and the value is the one before or after the step as CODE says.
tree increment_through_cast(tree_code code, tree arg, tree argtype, tree inc);

// Narrows a comparison of *op0_ptr and *op1_ptr to the type of their
// narrower operands when the result stays the same (the pointers and
// *restype_ptr, *rescode_ptr updated); a constant truth value when the
// comparison's result is known from the types (warned about), else null.
tree shorten_compare(tree *op0_ptr, tree *op1_ptr, tree *restype_ptr, tree_code *rescode_ptr);
// OP with the widenings get_narrower strips removed, for an operation done
// in RESULT_TYPE; *UNSIGNEDP says whether the narrow operand zero-extends.
tree narrower_operand(tree op, tree result_type, int *unsignedp);
// Pedantic warning for a constant that overflowed; overflow_warning warns
// once of an expression's integer or floating overflow (the flag cleared);
// unsigned_conversion_warning of a constant that does not fit the unsigned
// type of result.
void constant_expression_warning(tree value);
void overflow_warning(tree value);
void unsigned_conversion_warning(tree result, tree operand);
// expr converted to type, warning when a constant does not fit (a same-width
// sign change is taken as meant).
tree convert_and_check(tree type, tree expr);
// A case label's value promoted; error_mark_node after reporting one that is
// no integer constant.
tree check_case_value(tree value);
// The bits the integer constant value needs (a sign bit more when not
// unsignedp).
int min_precision(tree value, int unsignedp);
// Reports invalid operands to the binary operator code.
void binary_op_error(tree_code code);
// The qualified variant of type; for an array the qualifiers go on its
// elements.
tree c_build_type_variant(tree type, int constp, int volatilep);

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
// Enters an attribute name (and its __name__ form) with its argument count
// range and whether it needs a declaration; init_attributes enters them all.
void add_attribute(int id, const char *string, int min_len, int max_len, int decl_req);
void init_attributes();
// Applies the attributes (and the prefix attributes of the declaration
// specifiers) to node, a declaration or a type; an unknown attribute, a
// wrong argument count or a misplaced one is warned about or reported.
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
// Feeds the next token of a #pragma line (text, and its tree for a name or
// number; null text ends the line) to the pack and weak pragma states; a
// malformed pragma is warned about.
void handle_pragma_token(const char *text, tree token);
void handle_pragma_weak(pragma_state state, const char *name, const char *value);

// A list of one expression, and the same list with VALUE appended at its
// end: a chain of many thousand operands is grown without a walk per
// operand.
tree start_exprlist(tree value);
void append_to_exprlist(tree list, tree value);

// Records the depth of RESULT, an operator node a parser built from its
// operands; false after "expression nested too deeply" when that passes
// the limit (max_expression_depth levels).
bool note_operator_depth(tree result);

// An expression node: of class 'e', unary, binary or comparison.
inline bool expression_node_p(tree exp) {
  char c = TREE_CODE_CLASS(TREE_CODE(exp));
  return c == 'e' || c == '1' || c == '2' || c == '<';
}

// A structure or union type.
inline bool record_or_union_p(tree type) {
  return TREE_CODE(type) == RECORD_TYPE || TREE_CODE(type) == UNION_TYPE;
}

// TYPE with its array levels removed: the element type at the bottom.
inline tree strip_array_types(tree type) {
  while (TREE_CODE(type) == ARRAY_TYPE) type = TREE_TYPE(type);
  return type;
}

// The text of a declaration's name, empty when it has none.
inline const char *decl_identifier_text(tree decl) {
  return DECL_NAME(decl) ? IDENTIFIER_POINTER(DECL_NAME(decl)) : "";
}

}  // namespace compiler
