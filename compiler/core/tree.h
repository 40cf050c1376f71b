// Trees: the one node type with which both compilers represent declarations,
// types, expressions, statements, constants, identifiers, lists, vectors and
// lexical blocks, and the operations on them that the rest of the compilers
// share (constructors, lists, type sharing, layout, constant folding,
// conversions and the debugging dump).
//
// A node lives as long as the obstack it was made on; handles are plain
// non-owning pointers and a null handle means "no tree".
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"
#include "compiler/core/double_int.h"
#include "compiler/core/frontend.h"
#include "support/obstack/obstack.h"
#include "compiler/core/real.h"
#include "compiler/core/tree_codes.h"

namespace compiler {

// ---------------------------------------------------------------------------
// Tree codes.  The numbering is fixed: code ranges are tested (the type codes
// VOID_TYPE..LANG_TYPE, the conversions CONVERT_EXPR..NON_LVALUE_EXPR).

enum tree_code : int {
#define KIV_TREE_ENUM(code, cls, length, name) code,
  TREE_CODE_LIST(KIV_TREE_ENUM)
#undef KIV_TREE_ENUM
  LAST_AND_UNUSED_TREE_CODE  // 126: a front end's own codes start here
};

static_assert(ABS_EXPR == 78 && ALSHIFT_EXPR == 80 && BIT_NOT_EXPR == 88);
static_assert(CONVERT_EXPR == 105 && LAST_AND_UNUSED_TREE_CODE == 126);

constexpr int NUM_STANDARD_TREE_CODES = LAST_AND_UNUSED_TREE_CODE;

// The code tables, growable by a front end that appends its own codes.
// tree_code_type[c][0] is the class letter of code c.
extern const char **tree_code_type;
extern int *tree_code_length;
extern const char **tree_code_name;

extern const char *const *const standard_tree_code_type;
extern const int *const standard_tree_code_length;
extern const char *const *const standard_tree_code_name;

// The class letter of code ('d' declaration, 't' type, 'c' constant, 'e',
// '1', '2', '<', 'r', 's' expressions, 'x' other, 'b' block).
inline char TREE_CODE_CLASS(int code) { return tree_code_type[code][0]; }

// ---------------------------------------------------------------------------
// Node layout.

struct tree_int_cst_fields {
  unsigned int low;
  int high;
};

struct tree_real_cst_fields {
  rtx rtl;
  real_value value;
};

struct tree_complex_fields {
  rtx rtl;
  tree real;
  tree imag;
};

struct tree_string_fields {
  rtx rtl;
  int length;
  char *pointer;
};

struct tree_identifier_fields {
  int length;
  char *pointer;
};

struct tree_list_fields {
  tree purpose;
  tree value;
};

struct tree_vec_fields {
  int length;
  tree a[1];  // really `length` elements
};

struct tree_exp_fields {
  int complexity;
  tree operands[1];  // really tree_code_length[code] operands
};

struct tree_block_fields {
  unsigned handler_block_flag : 1;
  unsigned abstract_flag : 1;
  tree vars;
  tree type_tags;
  tree subblocks;
  tree supercontext;
  tree abstract_origin;
  rtx end_note;
};

struct tree_decl_fields {
  const char *filename;
  int linenum;
  tree size;
  unsigned int uid;
  unsigned int mode : 8;
  unsigned external_flag : 1;
  unsigned nonlocal_flag : 1;
  unsigned regdecl_flag : 1;
  unsigned inline_flag : 1;
  unsigned bit_field_flag : 1;
  unsigned virtual_flag : 1;
  unsigned ignored_flag : 1;
  unsigned abstract_flag : 1;
  unsigned in_system_header_flag : 1;
  unsigned common_flag : 1;
  unsigned defer_output : 1;
  unsigned transparent_union : 1;
  unsigned static_ctor_flag : 1;
  unsigned static_dtor_flag : 1;
  unsigned artificial_flag : 1;
  unsigned weak_flag : 1;
  unsigned lang_flag_0 : 1;
  unsigned lang_flag_1 : 1;
  unsigned lang_flag_2 : 1;
  unsigned lang_flag_3 : 1;
  unsigned lang_flag_4 : 1;
  unsigned lang_flag_5 : 1;
  unsigned lang_flag_6 : 1;
  unsigned lang_flag_7 : 1;
  tree name;
  tree context;
  tree arguments;
  tree result;
  tree initial;
  tree abstract_origin;
  tree assembler_name;
  tree section_name;
  tree machine_attributes;
  rtx rtl;
  int frame_size;  // alignment in bits; frame size or built-in function code
  union {
    rtx r;      // saved insns of a function, incoming RTL of a parameter
    int i;      // declared size of a field
  } saved_insns;
  tree vindex;
  void *lang_specific;
};

struct tree_type_fields {
  tree values;
  tree size;
  tree attributes;
  unsigned int uid;
  unsigned int precision : 8;
  unsigned int mode : 8;
  unsigned string_flag : 1;
  unsigned no_force_blk_flag : 1;
  unsigned needs_constructing_flag : 1;
  unsigned transparent_union_flag : 1;
  unsigned packed_flag : 1;
  unsigned lang_flag_0 : 1;
  unsigned lang_flag_1 : 1;
  unsigned lang_flag_2 : 1;
  unsigned lang_flag_3 : 1;
  unsigned lang_flag_4 : 1;
  unsigned lang_flag_5 : 1;
  unsigned lang_flag_6 : 1;
  unsigned int align;
  tree pointer_to;
  tree reference_to;
  int symtab_address;
  tree name;
  tree minval;
  tree maxval;
  tree next_variant;
  tree main_variant;
  tree binfo;
  tree noncopied_parts;
  tree context;
  obstack_lib::obstack *obstack;
  void *lang_specific;
};

struct tree_node {
  // The common header.
  tree chain;
  tree type;
  unsigned int code : 8;
  unsigned side_effects_flag : 1;
  unsigned constant_flag : 1;
  unsigned permanent_flag : 1;
  unsigned addressable_flag : 1;
  unsigned volatile_flag : 1;
  unsigned readonly_flag : 1;
  unsigned unsigned_flag : 1;
  unsigned asm_written_flag : 1;
  unsigned used_flag : 1;
  unsigned raises_flag : 1;
  unsigned static_flag : 1;
  unsigned public_flag : 1;
  unsigned private_flag : 1;
  unsigned protected_flag : 1;
  unsigned lang_flag_0 : 1;
  unsigned lang_flag_1 : 1;
  unsigned lang_flag_2 : 1;
  unsigned lang_flag_3 : 1;
  unsigned lang_flag_4 : 1;
  unsigned lang_flag_5 : 1;
  unsigned lang_flag_6 : 1;

  // What follows the header, by kind of node.
  union {
    tree_int_cst_fields int_cst;
    tree_real_cst_fields real_cst;
    tree_complex_fields complex;
    tree_string_fields string;
    tree_identifier_fields identifier;
    tree_list_fields list;
    tree_vec_fields vec;
    tree_exp_fields exp;
    tree_block_fields block;
    tree_decl_fields decl;
    tree_type_fields type;
    void *words[1];  // the plain pointer-sized words of other "x" nodes
  } u;
};

// Size of the common header: where the kind-specific fields begin.
constexpr long TREE_HEADER_SIZE = offsetof(tree_node, u);
// Size of an identifier node without the front end's binding fields; a
// front end's identifier record begins with this many bytes and passes its
// own size to set_identifier_size.
constexpr long TREE_IDENTIFIER_SIZE = TREE_HEADER_SIZE + sizeof(tree_identifier_fields);

// ---------------------------------------------------------------------------
// Accessors of the common header.

#define TREE_CODE(NODE) ((enum compiler::tree_code)(NODE)->code)
#define TREE_SET_CODE(NODE, VALUE) ((NODE)->code = (int)(VALUE))
#define TREE_TYPE(NODE) ((NODE)->type)
#define TREE_CHAIN(NODE) ((NODE)->chain)
#define TREE_SIDE_EFFECTS(NODE) ((NODE)->side_effects_flag)
#define TREE_CONSTANT(NODE) ((NODE)->constant_flag)
#define TREE_PERMANENT(NODE) ((NODE)->permanent_flag)
#define TREE_ADDRESSABLE(NODE) ((NODE)->addressable_flag)
#define TREE_THIS_VOLATILE(NODE) ((NODE)->volatile_flag)
#define TREE_READONLY(NODE) ((NODE)->readonly_flag)
#define TREE_UNSIGNED(NODE) ((NODE)->unsigned_flag)
#define TREE_ASM_WRITTEN(NODE) ((NODE)->asm_written_flag)
#define TREE_USED(NODE) ((NODE)->used_flag)
#define TREE_RAISES(NODE) ((NODE)->raises_flag)
#define TREE_STATIC(NODE) ((NODE)->static_flag)
#define TREE_PUBLIC(NODE) ((NODE)->public_flag)
#define TREE_PRIVATE(NODE) ((NODE)->private_flag)
#define TREE_PROTECTED(NODE) ((NODE)->protected_flag)
#define TREE_LANG_FLAG_0(NODE) ((NODE)->lang_flag_0)
#define TREE_LANG_FLAG_1(NODE) ((NODE)->lang_flag_1)
#define TREE_LANG_FLAG_2(NODE) ((NODE)->lang_flag_2)
#define TREE_LANG_FLAG_3(NODE) ((NODE)->lang_flag_3)
#define TREE_LANG_FLAG_4(NODE) ((NODE)->lang_flag_4)
#define TREE_LANG_FLAG_5(NODE) ((NODE)->lang_flag_5)
#define TREE_LANG_FLAG_6(NODE) ((NODE)->lang_flag_6)
// On constants: the computation overflowed / the value is not a valid
// constant expression.
#define TREE_OVERFLOW(NODE) ((NODE)->public_flag)
#define TREE_CONSTANT_OVERFLOW(NODE) ((NODE)->static_flag)
// On identifiers: the name has been written to the assembler output.
#define TREE_SYMBOL_REFERENCED(NODE) ((NODE)->static_flag)
// A function_decl with the unsigned flag is a built-in outside the standard.
#define DECL_BUILT_IN_NONANSI(NODE) ((NODE)->unsigned_flag)

// Expressions.
#define TREE_OPERAND(NODE, I) ((NODE)->u.exp.operands[I])
#define TREE_COMPLEXITY(NODE) ((NODE)->u.exp.complexity)
#define RTL_EXPR_SEQUENCE(NODE) (*(rtx *)&(NODE)->u.exp.operands[0])
#define RTL_EXPR_RTL(NODE) (*(rtx *)&(NODE)->u.exp.operands[1])
#define SAVE_EXPR_CONTEXT(NODE) ((NODE)->u.exp.operands[1])
#define SAVE_EXPR_RTL(NODE) (*(rtx *)&(NODE)->u.exp.operands[2])
#define CALL_EXPR_RTL(NODE) (*(rtx *)&(NODE)->u.exp.operands[2])
#define CONSTRUCTOR_ELTS(NODE) TREE_OPERAND(NODE, 1)

// Constants.
#define TREE_INT_CST_LOW(NODE) ((NODE)->u.int_cst.low)
#define TREE_INT_CST_HIGH(NODE) ((NODE)->u.int_cst.high)
#define TREE_CST_RTL(NODE) ((NODE)->u.real_cst.rtl)
#define TREE_REAL_CST(NODE) ((NODE)->u.real_cst.value)
#define TREE_REALPART(NODE) ((NODE)->u.complex.real)
#define TREE_IMAGPART(NODE) ((NODE)->u.complex.imag)
#define TREE_STRING_LENGTH(NODE) ((NODE)->u.string.length)
#define TREE_STRING_POINTER(NODE) ((NODE)->u.string.pointer)

// Identifiers, lists, vectors.
#define IDENTIFIER_LENGTH(NODE) ((NODE)->u.identifier.length)
#define IDENTIFIER_POINTER(NODE) ((NODE)->u.identifier.pointer)
#define TREE_PURPOSE(NODE) ((NODE)->u.list.purpose)
#define TREE_VALUE(NODE) ((NODE)->u.list.value)
#define TREE_VEC_LENGTH(NODE) ((NODE)->u.vec.length)
#define TREE_VEC_ELT(NODE, I) ((NODE)->u.vec.a[I])

// Blocks.
#define BLOCK_VARS(NODE) ((NODE)->u.block.vars)
#define BLOCK_TYPE_TAGS(NODE) ((NODE)->u.block.type_tags)
#define BLOCK_SUBBLOCKS(NODE) ((NODE)->u.block.subblocks)
#define BLOCK_SUPERCONTEXT(NODE) ((NODE)->u.block.supercontext)
#define BLOCK_CHAIN(NODE) TREE_CHAIN(NODE)
#define BLOCK_ABSTRACT_ORIGIN(NODE) ((NODE)->u.block.abstract_origin)
#define BLOCK_ABSTRACT(NODE) ((NODE)->u.block.abstract_flag)
#define BLOCK_HANDLER_BLOCK(NODE) ((NODE)->u.block.handler_block_flag)
#define BLOCK_END_NOTE(NODE) ((NODE)->u.block.end_note)

// Declarations.
#define DECL_SOURCE_FILE(NODE) ((NODE)->u.decl.filename)
#define DECL_SOURCE_LINE(NODE) ((NODE)->u.decl.linenum)
#define DECL_SIZE(NODE) ((NODE)->u.decl.size)
#define DECL_UID(NODE) ((NODE)->u.decl.uid)
#define DECL_MODE(NODE) ((NODE)->u.decl.mode)
#define DECL_EXTERNAL(NODE) ((NODE)->u.decl.external_flag)
#define TYPE_DECL_SUPPRESS_DEBUG(NODE) ((NODE)->u.decl.external_flag)
#define DECL_NONLOCAL(NODE) ((NODE)->u.decl.nonlocal_flag)
#define DECL_REGISTER(NODE) ((NODE)->u.decl.regdecl_flag)
#define DECL_PACKED(NODE) ((NODE)->u.decl.regdecl_flag)
#define DECL_INLINE(NODE) ((NODE)->u.decl.inline_flag)
#define DECL_BUILT_IN(NODE) ((NODE)->u.decl.bit_field_flag)
#define DECL_BIT_FIELD(NODE) ((NODE)->u.decl.bit_field_flag)
#define DECL_TOO_LATE(NODE) ((NODE)->u.decl.bit_field_flag)
#define DECL_IN_TEXT_SECTION(NODE) ((NODE)->u.decl.bit_field_flag)
#define DECL_VIRTUAL_P(NODE) ((NODE)->u.decl.virtual_flag)
#define DECL_IGNORED_P(NODE) ((NODE)->u.decl.ignored_flag)
#define DECL_ABSTRACT(NODE) ((NODE)->u.decl.abstract_flag)
#define DECL_IN_SYSTEM_HEADER(NODE) ((NODE)->u.decl.in_system_header_flag)
#define DECL_COMMON(NODE) ((NODE)->u.decl.common_flag)
#define DECL_DEFER_OUTPUT(NODE) ((NODE)->u.decl.defer_output)
#define DECL_TRANSPARENT_UNION(NODE) ((NODE)->u.decl.transparent_union)
#define DECL_STATIC_CONSTRUCTOR(NODE) ((NODE)->u.decl.static_ctor_flag)
#define DECL_STATIC_DESTRUCTOR(NODE) ((NODE)->u.decl.static_dtor_flag)
#define DECL_ARTIFICIAL(NODE) ((NODE)->u.decl.artificial_flag)
#define DECL_WEAK(NODE) ((NODE)->u.decl.weak_flag)
#define DECL_LANG_FLAG_0(NODE) ((NODE)->u.decl.lang_flag_0)
#define DECL_LANG_FLAG_1(NODE) ((NODE)->u.decl.lang_flag_1)
#define DECL_LANG_FLAG_2(NODE) ((NODE)->u.decl.lang_flag_2)
#define DECL_LANG_FLAG_3(NODE) ((NODE)->u.decl.lang_flag_3)
#define DECL_LANG_FLAG_4(NODE) ((NODE)->u.decl.lang_flag_4)
#define DECL_LANG_FLAG_5(NODE) ((NODE)->u.decl.lang_flag_5)
#define DECL_LANG_FLAG_6(NODE) ((NODE)->u.decl.lang_flag_6)
#define DECL_LANG_FLAG_7(NODE) ((NODE)->u.decl.lang_flag_7)
#define DECL_NAME(NODE) ((NODE)->u.decl.name)
#define DECL_CONTEXT(NODE) ((NODE)->u.decl.context)
#define DECL_FIELD_CONTEXT(NODE) ((NODE)->u.decl.context)
#define DECL_ARGUMENTS(NODE) ((NODE)->u.decl.arguments)
#define DECL_FIELD_BITPOS(NODE) ((NODE)->u.decl.arguments)
#define DECL_RESULT(NODE) ((NODE)->u.decl.result)
#define DECL_BIT_FIELD_TYPE(NODE) ((NODE)->u.decl.result)
#define DECL_INITIAL(NODE) ((NODE)->u.decl.initial)
#define DECL_QUALIFIER(NODE) ((NODE)->u.decl.initial)
#define DECL_ABSTRACT_ORIGIN(NODE) ((NODE)->u.decl.abstract_origin)
#define DECL_ASSEMBLER_NAME(NODE) ((NODE)->u.decl.assembler_name)
#define DECL_SECTION_NAME(NODE) ((NODE)->u.decl.section_name)
#define DECL_MACHINE_ATTRIBUTES(NODE) ((NODE)->u.decl.machine_attributes)
#define DECL_RTL(NODE) ((NODE)->u.decl.rtl)
#define DECL_ALIGN(NODE) ((NODE)->u.decl.frame_size)
#define DECL_FRAME_SIZE(NODE) ((NODE)->u.decl.frame_size)
#define DECL_FUNCTION_CODE(NODE) ((NODE)->u.decl.frame_size)
#define DECL_SAVED_INSNS(NODE) ((NODE)->u.decl.saved_insns.r)
#define DECL_INCOMING_RTL(NODE) ((NODE)->u.decl.saved_insns.r)
#define DECL_FIELD_SIZE(NODE) ((NODE)->u.decl.saved_insns.i)
#define DECL_VINDEX(NODE) ((NODE)->u.decl.vindex)
#define DECL_LANG_SPECIFIC(NODE) ((NODE)->u.decl.lang_specific)

// Types.
#define TYPE_VALUES(NODE) ((NODE)->u.type.values)
#define TYPE_FIELDS(NODE) ((NODE)->u.type.values)
#define TYPE_DOMAIN(NODE) ((NODE)->u.type.values)
#define TYPE_ARG_TYPES(NODE) ((NODE)->u.type.values)
#define TYPE_SIZE(NODE) ((NODE)->u.type.size)
#define TYPE_ATTRIBUTES(NODE) ((NODE)->u.type.attributes)
#define TYPE_UID(NODE) ((NODE)->u.type.uid)
#define TYPE_PRECISION(NODE) ((NODE)->u.type.precision)
#define TYPE_MODE(NODE) ((NODE)->u.type.mode)
// A type's machine mode as the enumeration.
inline machine_mode tree_mode(tree t) { return static_cast<machine_mode>(TYPE_MODE(t)); }
#define TYPE_STRING_FLAG(NODE) ((NODE)->u.type.string_flag)
#define TYPE_NO_FORCE_BLK(NODE) ((NODE)->u.type.no_force_blk_flag)
#define TYPE_NEEDS_CONSTRUCTING(NODE) ((NODE)->u.type.needs_constructing_flag)
#define TYPE_TRANSPARENT_UNION(NODE) ((NODE)->u.type.transparent_union_flag)
#define TYPE_PACKED(NODE) ((NODE)->u.type.packed_flag)
#define TYPE_LANG_FLAG_0(NODE) ((NODE)->u.type.lang_flag_0)
#define TYPE_LANG_FLAG_1(NODE) ((NODE)->u.type.lang_flag_1)
#define TYPE_LANG_FLAG_2(NODE) ((NODE)->u.type.lang_flag_2)
#define TYPE_LANG_FLAG_3(NODE) ((NODE)->u.type.lang_flag_3)
#define TYPE_LANG_FLAG_4(NODE) ((NODE)->u.type.lang_flag_4)
#define TYPE_LANG_FLAG_5(NODE) ((NODE)->u.type.lang_flag_5)
#define TYPE_LANG_FLAG_6(NODE) ((NODE)->u.type.lang_flag_6)
#define TYPE_ALIGN(NODE) ((NODE)->u.type.align)
#define TYPE_POINTER_TO(NODE) ((NODE)->u.type.pointer_to)
#define TYPE_REFERENCE_TO(NODE) ((NODE)->u.type.reference_to)
#define TYPE_SYMTAB_ADDRESS(NODE) ((NODE)->u.type.symtab_address)
#define TYPE_NAME(NODE) ((NODE)->u.type.name)
#define TYPE_MIN_VALUE(NODE) ((NODE)->u.type.minval)
#define TYPE_MAX_VALUE(NODE) ((NODE)->u.type.maxval)
#define TYPE_METHOD_BASETYPE(NODE) ((NODE)->u.type.maxval)
#define TYPE_OFFSET_BASETYPE(NODE) ((NODE)->u.type.maxval)
#define TYPE_NEXT_VARIANT(NODE) ((NODE)->u.type.next_variant)
#define TYPE_MAIN_VARIANT(NODE) ((NODE)->u.type.main_variant)
#define TYPE_BINFO(NODE) ((NODE)->u.type.binfo)
#define TYPE_NONCOPIED_PARTS(NODE) ((NODE)->u.type.noncopied_parts)
#define TYPE_CONTEXT(NODE) ((NODE)->u.type.context)
#define TYPE_OBSTACK(NODE) ((NODE)->u.type.obstack)
#define TYPE_LANG_SPECIFIC(NODE) ((NODE)->u.type.lang_specific)

// Integral types: integer, enumeral, boolean and char.
// Codes of the built-in functions (the function-code field of a built-in
// function declaration); the front ends give them, the expander reads them.
enum built_in_function {
  NOT_BUILTIN = 0,
  BUILTIN_ALLOCA = 1,
  BUILTIN_ABS = 2,
  BUILTIN_FABS = 3,
  BUILTIN_LABS = 4,
  BUILTIN_FFS = 5,
  BUILTIN_MEMCPY = 12,
  BUILTIN_MEMCMP = 13,
  BUILTIN_STRCPY = 15,
  BUILTIN_STRCMP = 16,
  BUILTIN_STRLEN = 17,
  BUILTIN_FSQRT = 18,
  BUILTIN_SIN = 19,
  BUILTIN_COS = 20,
  BUILTIN_SAVEREGS = 23,
  BUILTIN_CLASSIFY_TYPE = 24,
  BUILTIN_NEXT_ARG = 25,
  BUILTIN_ARGS_INFO = 26,
  BUILTIN_CONSTANT_P = 27,
  BUILTIN_FRAME_ADDRESS = 28,
  BUILTIN_RETURN_ADDRESS = 29,
  BUILTIN_APPLY_ARGS = 31,
  BUILTIN_APPLY = 32,
  BUILTIN_RETURN = 33,
};

// Integer, enumeral, boolean and character types.
inline bool INTEGRAL_TYPE_P(tree t) {
  auto c = TREE_CODE(t);
  return c == INTEGER_TYPE || c == ENUMERAL_TYPE || c == BOOLEAN_TYPE || c == CHAR_TYPE;
}
// Floating types: real, or complex of real.
inline bool FLOAT_TYPE_P(tree t) {
  return TREE_CODE(t) == REAL_TYPE ||
         (TREE_CODE(t) == COMPLEX_TYPE && TREE_CODE(TREE_TYPE(t)) == REAL_TYPE);
}
// Pointer and reference types.
inline bool POINTER_TYPE_P(tree t) {
  return TREE_CODE(t) == POINTER_TYPE || TREE_CODE(t) == REFERENCE_TYPE;
}
// Array, record, union and set types.
inline bool AGGREGATE_TYPE_P(tree t) {
  auto c = TREE_CODE(t);
  return c == ARRAY_TYPE || c == RECORD_TYPE || c == UNION_TYPE || c == QUAL_UNION_TYPE ||
         c == SET_TYPE;
}

// The first operand of an expression code that holds RTL instead of a tree
// (the operand count when every operand is a tree).
int first_rtl_op(tree_code code);

// The deepest nesting of operators a tree may have: the expander, the
// folder and the front ends recurse a level per operand, so deeper trees
// are refused with "expression nested too deeply".
constexpr int max_expression_depth = 5000;

// Whether T is an operator node: an expression, a reference, a unary or
// binary operation or a comparison (a list is not).
bool operator_node_p(tree t);
// True when a path from EXP down through the operands of its operator
// nodes (argument and element lists counted as one level) is longer than
// LIMIT. Walked without recursion; shared operands are visited again only
// when reached deeper.
bool expression_deeper_than(tree exp, int limit);

// Wrapper removal used by the predicates and folding: strip nop_expr,
// convert_expr and non_lvalue_expr while the machine mode stays the same
// ("mode form"), or while the type node stays the same ("type form").
bool is_conversion_wrapper(tree t);  // NOP_EXPR, CONVERT_EXPR or NON_LVALUE_EXPR
tree strip_nops(tree exp);
tree strip_type_nops(tree exp);
#define STRIP_NOPS(EXP) ((EXP) = compiler::strip_nops(EXP))
#define STRIP_TYPE_NOPS(EXP) ((EXP) = compiler::strip_type_nops(EXP))

// ---------------------------------------------------------------------------
// The shared nodes.  The front end's declaration setup makes them.

extern tree error_mark_node;
extern tree void_type_node;
extern tree integer_type_node;
extern tree unsigned_type_node;
extern tree char_type_node;
extern tree integer_zero_node;
extern tree integer_one_node;
extern tree null_pointer_node;
extern tree size_zero_node;
extern tree size_one_node;
extern tree sizetype;

// Identifier table.
constexpr int IDENTIFIER_HASH_SIZE = 1009;
extern tree hash_table[IDENTIFIER_HASH_SIZE];

extern int next_decl_uid;
extern int next_type_uid;
extern int do_identifier_warnings;

// ---------------------------------------------------------------------------
// Tree codes and nodes.

// Points the code tables at the standard codes; a front end adds its own
// after. Once, before any node is made.
void init_tree_codes();
// A new cleared node of code: declarations, types and blocks on the saveable
// obstack (permanent when that is current), expressions and constants on the
// expression obstack, identifiers on the permanent one, others on the current
// one. A declaration gets a uid and the current line, a type a uid and itself
// as main variant. Aborts on a code of no known class.
tree make_node(tree_code code);
// A copy of node on the current obstack with no chain and, for a declaration
// or type, a new uid; copy_list copies each cell of a chain so.
tree copy_node(tree node);
tree copy_list(tree list);
// Makes identifier nodes size bytes, set by the front end before any
// get_identifier.
void set_identifier_size(int size);
// The one IDENTIFIER_NODE for text (made on the permanent obstack the first
// time), warning about a clash in the first id_clash_len characters once
// start_identifier_warnings has been called.
tree get_identifier(const char *text);
void start_identifier_warnings();
// An INTEGER_CST of the words low and high, of type int.
tree build_int_2_wide(unsigned int low, int high);
// The INTEGER_CST of the words low and high, of type.
inline tree typed_int_cst(unsigned int low, int high, tree type) {
  tree t = build_int_2_wide(low, high);
  TREE_TYPE(t) = type;
  return t;
}
// A REAL_CST of type with value, no overflow.
tree build_real(tree type, real_value value);
real_value real_value_from_int_cst(tree cst);
tree build_real_from_int_cst(tree type, tree cst);
// A STRING_CST holding a copy of length bytes of chars (and a null) on the
// saveable obstack; its type is for the caller to set.
tree build_string(int length, const char *chars);
// A COMPLEX_CST of the two parts, of the complex type of the real part's.
tree build_complex(tree real, tree imag);
// A TREE_VEC of length null elements on the current obstack.
tree make_tree_vec(int length);
// Whether expr, with same-mode conversions stripped, is the integer constant
// 0, 1, all ones (in its mode's width when unsigned) or a power of 2, or a
// complex constant with that real part and a zero imaginary part; real_zerop
// and the others test real constants so.
int integer_zerop(tree expr);
int integer_onep(tree expr);
int integer_all_onesp(tree expr);
int integer_pow2p(tree expr);
int real_zerop(tree expr);
int real_onep(tree expr);
int real_twop(tree expr);
// Whether expr, under any conversions, is TREE_CONSTANT.
int really_constant_p(tree expr);
// Write to standard error the bytes and chunks of an obstack, and the tree
// node counts (with the front end's own statistics).
void print_obstack_statistics(const char *name, obstack_lib::obstack *obstack);
void dump_tree_statistics();

// ---------------------------------------------------------------------------
// Lists and expression utilities.

// A TREE_LIST cell of purpose and value (and chain), on the current obstack;
// the decl_ forms use the obstack of the declarations being parsed, the perm_,
// temp_ and saveable_ forms the obstack they name.
tree build_tree_list(tree purpose, tree value);
tree tree_cons(tree purpose, tree value, tree chain);
tree build_decl_list(tree purpose, tree value);
tree decl_tree_cons(tree purpose, tree value, tree chain);
tree perm_tree_cons(tree purpose, tree value, tree chain);
tree temp_tree_cons(tree purpose, tree value, tree chain);
tree saveable_tree_cons(tree purpose, tree value, tree chain);
// op1 with op2 linked after its last cell; either alone when the other is
// null. Aborts when the chains would form a loop.
tree chainon(tree op1, tree op2);
// Reverses a chain in place and returns its new head.
tree nreverse(tree chain);
// The number of cells in a chain, its last cell (null for none), and a new
// list whose values are the cells of chain (listify).
int list_length(tree chain);
tree tree_last(tree chain);
tree listify(tree chain);
// The first cell of a list whose value, purpose or (binfo_member) type is
// elem, or null; chain_member says whether elem itself is a cell of chain.
tree value_member(tree elem, tree list);
tree purpose_member(tree elem, tree list);
tree binfo_member(tree elem, tree chain);
int chain_member(tree elem, tree chain);
int chain_member_value(tree elem, tree list);
int chain_member_purpose(tree elem, tree list);

// build, build_nt and build_parse_node take as many operands as the code
// has (extra ones are ignored); they gather them for the routines below.
tree build_from_array(tree_code code, tree type, const tree *operands, int count);
tree build_nt_from_array(tree_code code, const tree *operands, int count);
tree build_parse_node_from_array(tree_code code, const tree *operands, int count);
// An expression node of code and type on the expression obstack, with the
// side-effect flag of its operands.
template <typename... Operands>
tree build(tree_code code, tree type, Operands... operands) {
  const tree ops[] = {static_cast<tree>(operands)..., nullptr};
  return build_from_array(code, type, ops, static_cast<int>(sizeof...(operands)));
}
// A node of code with no type and no flags, for the parser.
template <typename... Operands>
tree build_nt(tree_code code, Operands... operands) {
  const tree ops[] = {static_cast<tree>(operands)..., nullptr};
  return build_nt_from_array(code, ops, static_cast<int>(sizeof...(operands)));
}
// As build_nt, on the obstack of the declarations being parsed.
template <typename... Operands>
tree build_parse_node(tree_code code, Operands... operands) {
  const tree ops[] = {static_cast<tree>(operands)..., nullptr};
  return build_parse_node_from_array(code, ops, static_cast<int>(sizeof...(operands)));
}
// A unary expression of code and type on the expression obstack, with the
// side-effect and raises flags of its operand.
tree build1(tree_code code, tree type, tree node);
// A declaration of code, name and type; a variable, parameter or result is
// laid out (given its size and mode) at once.
tree build_decl(tree_code code, tree name, tree type);
tree build_block(tree vars, tree tags, tree subblocks, tree supercontext, tree chain);

// The size of type in bytes as a tree (0 after an incomplete-type error, or
// for error_mark_node); int_size_in_bytes gives it as an int, -1 when it is not
// a constant or the type is incomplete.
tree size_in_bytes(tree type);
int int_size_in_bytes(tree type);
// True for a constant size in bits (both words of the constant count) of
// an object larger than the largest the target can address, 2^31 - 1
// bytes, and for a size whose computation overflowed.
bool size_too_large_p(tree bits);
// The highest index of an array type (max - min); staticp whether arg's
// address is a link-time constant (a static or external variable, a function
// not nested, a string, a static constructor or a part of one).
tree array_type_nelts(tree type);
int staticp(tree arg);
// expr (folded) wrapped to be evaluated once; expr itself when it is
// constant, read-only without side effects or already saved. The stabilize
// forms make a reference or expression safe to evaluate twice (its
// variable parts saved).
tree save_expr(tree expr);
tree stabilize_reference(tree ref);
tree stabilize_reference_1(tree e);
// Whether exp refers to a PLACEHOLDER_EXPR (a size that depends on the
// object it is of).
int contains_placeholder_p(tree exp);
// op with widening conversions removed as far as the value stays the same
// in for_type (or op's type); get_narrower likewise for a value whose sign
// *unsignedp_ptr then gives.
tree get_unwidened(tree op, tree for_type);
tree get_narrower(tree op, int *unsignedp_ptr);
// The precision of an integer, enumeral or real type; 32 for any other.
int type_precision(tree type);
// Whether the integer constant c lies within type's bounds.
int int_fits_type_p(tree c, tree type);
// The function that decl (or a SAVE_EXPR) is local to, or null; for
// decl_type_context, the class it is a member of, or null.
tree decl_function_context(tree decl);
tree decl_type_context(tree decl);
// The identifier of this unit's global constructor or destructor function
// ("_GLOBAL_.I." or ".D." by kind, and the first global name or the file
// name, made a valid symbol).
tree get_file_function_name(int kind);
// Sets the bits (one char each, or packed into bytes) of the constant
// elements and ranges of a set constructor; the list of elements that are
// not constant, or null. A range outside the buffer aborts.
tree get_set_constructor_bits(tree init, char *buffer, int bit_size);
tree get_set_constructor_bytes(tree init, unsigned char *buffer, int byte_size);

// ---------------------------------------------------------------------------
// Type variants, attributes and type hashing.

// Hash codes for the type hash table: the sum over a list's types, and over
// an attribute list's names.
int type_hash_list(tree list);
int attribute_hash_list(tree list);
// The type already in the hash table equal to type (freeing type and what was
// made after it), or type itself, entered when permanent.
tree type_hash_canon(int hashcode, tree type);
tree type_hash_lookup(int hashcode, tree type);
void type_hash_add(int hashcode, tree type);
extern int debug_no_type_hash;
inline int TYPE_HASH(tree type) {
  return static_cast<int>(reinterpret_cast<unsigned long>(type) & 0x3ffff);
}

// The variant of type with the given const and volatile qualifiers (an
// existing one of the same name, else a new copy linked into the variant
// chain); build_type_copy always makes the copy.
tree build_type_variant(tree type, int constp, int volatilep);
tree build_type_copy(tree type);
void change_main_variant(tree type, tree new_main);
// Whether the identifier ident is the attribute attr (also written __attr__).
int is_attribute_p(const char *attr, tree ident);
// The first cell of an attribute list naming attr_name, or null.
tree lookup_attribute(const char *attr_name, tree list);
// Whether every attribute of l2 stands in l1 with an equal value.
int attribute_list_contained(tree l1, tree l2);
int attribute_list_equal(tree l1, tree l2);
// Sets decl's machine attributes (copied to the permanent obstack for a
// permanent decl); returns decl.
tree build_decl_attribute_variant(tree decl, tree attributes);
// ARGS, the arguments of an attribute, with the parts that are not permanent
// copied onto the permanent obstack: types and declarations keep them.
tree permanent_attribute_args(tree args);
tree build_type_attribute_variant(tree type, tree attributes);
// Applies a machine attribute to decl or type (or the function type a
// pointer points to) when the target takes it; 1 when applied, else 0.
int valid_machine_attribute(tree attr_name, tree attr_args, tree decl, tree type);
// Comparisons of integer constants: equal (null or any other code: not),
// less by the first's signedness, and the sign (-1, 0, 1; never -1 when
// unsigned).
int tree_int_cst_equal(tree t1, tree t2);
int tree_int_cst_lt(tree t1, tree t2);
int tree_int_cst_sgn(tree t);
// Whether two constant expressions are equal: 1, 0, or -1 when it cannot be
// told; simple_cst_list_equal for the values of two lists (1 or 0).
int simple_cst_equal(tree t1, tree t2);
int simple_cst_list_equal(tree l1, tree l2);
// Whether two type lists hold the same types with equal default values, and
// whether two index types are alike in every respect.
int type_list_equal(tree l1, tree l2);
int index_type_equal(tree t1, tree t2);

// The one pointer or reference type to to_type, made and laid out the first
// time (on to_type's obstack; a reference on the permanent one when to_type
// is permanent).
tree build_pointer_type(tree to_type);
tree build_reference_type(tree to_type);
// The integer type 0 .. maxval of sizetype for an array's index, shared
// through the type hash table when maxval is constant; build_range_type and
// build_index_2_type give lowval .. highval (of type, else sizetype).
tree build_index_type(tree maxval);
tree build_range_type(tree type, tree lowval, tree highval);
tree build_index_2_type(tree lowval, tree highval);
// The array, function, method, offset and complex types of the given parts,
// shared through the type hash table and laid out. An array of functions or a
// function returning a function is reported and made with int instead.
tree build_array_type(tree elt_type, tree index_type);
tree build_function_type(tree value_type, tree arg_types);
// The method type of basetype with type's return and parameter types (the
// object pointer first), the offset type of basetype and type, and the
// complex type of component_type; each shared through the type hash table.
tree build_method_type(tree basetype, tree type);
tree build_offset_type(tree basetype, tree type);
tree build_complex_type(tree component_type);

// ---------------------------------------------------------------------------
// Storage layout.

extern tree pending_sizes;
extern int immediate_size_expand;
extern int maximum_field_alignment;
extern int set_alignment;

// Gives type its size, mode and alignment (nothing when it has a size);
// aborts on a null type.
void layout_type(tree type);
// Gives decl its size, mode and alignment from its type (and for a field its
// declared width); a bit-field that fills an integer mode becomes an
// ordinary field when its position, aligned to known_align bits, suits the
// mode. Aborts on a declaration that has no layout.
void layout_decl(tree decl, unsigned known_align);
// Lays out the fields of a record (positions, size, alignment); the static
// members met, for the caller to lay out. layout_union does so for a union
// (every field at 0).
tree layout_record(tree rec);
void layout_union(tree rec);
// mode_for_size and smallest_mode_for_size are declared with the modes.
// The narrowest integer mode whose unit holds the bit-field of bitsize bits
// at bitpos, aligned as align allows and no wider than largest_mode; VOIDmode
// when none.
machine_mode get_best_mode(int bitsize, int bitpos, int align, machine_mode largest_mode,
                           int volatilep);
// value rounded up to a multiple of divisor, as a size.
tree round_up(tree value, int divisor);
// A new integer type of precision bits with its bounds, laid out (the first
// one made becomes sizetype); the fixup forms give an existing type its
// bounds and layout.
tree make_signed_type(int precision);
tree make_unsigned_type(int precision);
void fixup_signed_type(tree type);
void fixup_unsigned_type(tree type);
// A size that is not constant, saved to be computed once in the function
// (queued on pending_sizes unless immediate_size_expand); at file scope an
// error and 1.
tree variable_size(tree size);
// Takes the queued sizes (tied to the current function), and puts a list
// back (aborts when some are queued).
tree get_pending_sizes();
void put_pending_sizes(tree list);
struct saved_function_context;
// The storage layout keeps no per-function state: nothing to save.
void save_storage_status(saved_function_context *p);
void restore_storage_status(saved_function_context *p);
// The alignment in bits of a machine mode on this target.
unsigned get_mode_alignment(machine_mode mode);

// ---------------------------------------------------------------------------
// Constant arithmetic on trees.

tree const_binop(tree_code code, tree arg1, tree arg2, int notrunc);
// NUMBER as a sizetype constant (small ones shared, on the permanent
// obstack).
tree size_int(unsigned int number);
// CODE of two sizetype values: computed when both are constants, else the
// folded expression; error_mark_node when either operand is one.
tree size_binop(tree_code code, tree arg0, tree arg1);
tree fold_convert(tree t, tree arg1);
int split_tree(tree in, tree_code code, tree *varp, tree *conp, int *varsignp);
// X marked as no lvalue (NON_LVALUE_EXPR, a NOP_EXPR for a zero so it stops
// being a null pointer constant); constants and addresses as they are. The
// pedantic form does so only with pedantic_lvalues.
tree non_lvalue(tree x);
tree pedantic_non_lvalue(tree x);
tree_code invert_tree_comparison(tree_code code);
tree_code swap_tree_comparison(tree_code code);
int truth_value_p(tree_code code);
extern int pedantic_lvalues;

// ---------------------------------------------------------------------------
// Folding.

// An expression equivalent to EXPR, whose operands are already folded,
// simplified as far as the folding rules go; EXPR itself when none applies
// (a constant stays as it is, a CONST_DECL gives its value).
tree fold(tree expr);
// Whether ARG0 and ARG1 are known to have the same value (only constants
// when ONLY_CONST); operands with side effects never are.
int operand_equal_p(tree arg0, tree arg1, int only_const);
tree omit_one_operand(tree type, tree result, tree omitted);
tree pedantic_omit_one_operand(tree type, tree result, tree omitted);
tree distribute_bit_expr(tree_code code, tree type, tree arg0, tree arg1);
tree strip_compound_expr(tree t, tree s);
// The truth value true exactly when ARG is false.
tree invert_truthvalue(tree arg);
int operand_equal_for_comparison_p(tree x, tree y, tree other);
int twoval_comparison_p(tree arg, tree *cval1, tree *cval2);
tree eval_subst(tree arg, tree old0, tree new0, tree old1, tree new1);
tree optimize_bit_field_compare(tree_code code, tree compare_type, tree lhs, tree rhs);
tree fold_truthop(tree_code code, tree truth_type, tree lhs, tree rhs);
tree make_bit_field_ref(tree inner, tree type, int bitsize, int bitpos, int unsignedp);
tree decode_field_reference(tree exp, int *pbitsize, int *pbitpos, machine_mode *pmode,
                            int *punsignedp, int *pvolatilep, tree *pmask, tree *pand_mask);
int all_ones_mask_p(tree mask, int size);
tree range_test(tree_code jcode, tree type, tree_code lo_code, tree_code hi_code, tree var,
                tree lo_cst, tree hi_cst);
tree unextend(tree c, int p, int unsignedp, tree mask);

// ---------------------------------------------------------------------------
// Language-independent conversions.

// The conversion of expr to type (a pointer, real, integer or complex type)
// as an expression, folded where it narrows; an aggregate or a pointer where a
// number is wanted is reported and gives a zero of type.
tree convert_to_pointer(tree type, tree expr);
tree convert_to_real(tree type, tree expr);
tree convert_to_integer(tree type, tree expr);
tree convert_to_complex(tree type, tree expr);

// ---------------------------------------------------------------------------
// Tree dump (a debugging aid).

// Writes node and what it points to, to standard error (debug_tree) or file
// after prefix, indented by indent; print_node_brief writes one line.
void debug_tree(tree node);
void print_node(FILE *file, const char *prefix, tree node, int indent);
void print_node_brief(FILE *file, const char *prefix, tree node, int indent);
// Starts a new line on file and indents it to column (nothing when <= 0).
void indent_to(FILE *file, int column);

}  // namespace compiler
