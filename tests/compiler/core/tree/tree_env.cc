// Test doubles for what the trees call in the front end, and the setting
// the tree tests share.  The doubles follow the C front end's rules closely
// enough for conversions and folding to be exercised; no front end is linked
// beside them.  The tests that check messages link compiler_test_messages,
// which points the diagnostics sink at a list.
#include "tests/compiler/core/tree/tree_env.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/expand/optabs.h"
#include "tests/compiler/support/trees.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler {

namespace testing {

// Zero, the starting value, makes global_bindings_p answer that a function is being compiled; a
// test that sets it must put it back, since the tests in one process share it.
int test_global_bindings = 0;
int incomplete_type_errors = 0;

namespace {
// Null trees until start() has filled them in, so the conversion doubles below work only after
// trees() has been called.
standard_types types;
}  // namespace

}  // namespace testing

using testing::standard_types;
using testing::types;

// ---------------------------------------------------------------------------
// Front end.

int global_bindings_p() { return testing::test_global_bindings; }
// The goto fixups of the statement expander open a scope of their own.
void pushlevel(int) {}
void set_block(tree) {}
tree poplevel(int, int, int) { return nullptr; }
tree getdecls() { return nullptr; }
tree pushdecl(tree decl) { return decl; }
void copy_lang_decl(tree) {}
int flag_traditional;

void incomplete_type_error(tree, tree) { testing::incomplete_type_errors++; }
// Sets the flag on whatever node it is given and reports success, without looking at the kind of
// expression.
int mark_addressable(tree exp) {
  TREE_ADDRESSABLE(exp) = 1;
  return 1;
}
// Adds no comparison with zero, so a condition reaches the code under test as the very node that
// was passed in.
tree truthvalue_conversion(tree expr) { return expr; }
tree maybe_build_cleanup(tree) { return nullptr; }
void insert_block(tree) {}

void print_lang_decl(FILE *, tree, int) {}
void print_lang_type(FILE *, tree, int) {}
void print_lang_identifier(FILE *, tree, int) {}
void print_lang_statistics() {}
const char *lang_identify() { return "c"; }

// An expression that already has the type, or is an error mark, comes back as the same node. The
// main-variant test stands before the switch so that types differing only in qualifiers, records
// included, get a NOP_EXPR and never reach the error at the end.
tree convert(tree type, tree expr) {
  if (TREE_TYPE(expr) == type || TREE_CODE(expr) == ERROR_MARK) return expr;
  if (TYPE_MAIN_VARIANT(type) == TYPE_MAIN_VARIANT(TREE_TYPE(expr)))
    return fold(build1(NOP_EXPR, type, expr));
  switch (TREE_CODE(type)) {
    case VOID_TYPE:
      return build1(CONVERT_EXPR, type, expr);
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE:
      return fold(convert_to_integer(type, expr));
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      return fold(convert_to_pointer(type, expr));
    case REAL_TYPE:
      return fold(convert_to_real(type, expr));
    case COMPLEX_TYPE:
      return fold(convert_to_complex(type, expr));
    default:
      error("conversion to non-scalar type requested");
      return error_mark_node;
  }
}

namespace {

// Signed and unsigned forms of the standard integer types.
struct integer_pair {
  // Members of standard_types rather than trees: the table can then be constexpr, although the
  // types are made later by start().
  tree standard_types::*signed_form;
  tree standard_types::*unsigned_form;
};
// Ordered from narrow to wide (8, 16, 32, 64 bits). The second loop of type_for_size takes the
// first entry that is wide enough, so a new pair must keep this order.
constexpr integer_pair pairs[] = {
    {&standard_types::signed_char, &standard_types::unsigned_char},
    {&standard_types::short_int, &standard_types::short_unsigned},
    {&standard_types::int_type, &standard_types::unsigned_int},
    {&standard_types::long_long, &standard_types::long_long_unsigned},
};

// Compares main variants, so a const int is recognised, but the result is the unqualified type.
// Plain char is a node of its own beside signed char and needs its own test. A type outside the
// table, such as the boolean type, is returned unchanged.
tree with_signedness(tree type, bool uns) {
  tree main = TYPE_MAIN_VARIANT(type);
  if (main == char_type_node) return uns ? types.unsigned_char : types.signed_char;
  for (const integer_pair &p : pairs)
    if (main == types.*p.signed_form || main == types.*p.unsigned_form)
      return uns ? types.*p.unsigned_form : types.*p.signed_form;
  return type;
}

}  // namespace

tree signed_type(tree type) { return with_signedness(type, false); }
tree unsigned_type(tree type) { return with_signedness(type, true); }

// Goes by precision instead of identity, so an integral type that is not in the table is still
// mapped: any one of 32 bits gives int or unsigned int.
tree signed_or_unsigned_type(int unsignedp, tree type) {
  if (!INTEGRAL_TYPE_P(type)) return type;
  for (const integer_pair &p : pairs)
    if (TYPE_PRECISION(type) == TYPE_PRECISION(types.*p.signed_form))
      return unsignedp ? types.*p.unsigned_form : types.*p.signed_form;
  return type;
}

// Looks for an exact width, then for the next wider one: 24 gives a 32-bit type, while 65 exceeds
// all four pairs and gives nullptr.
tree type_for_size(unsigned precision, int unsignedp) {
  for (const integer_pair &p : pairs)
    if (TYPE_PRECISION(types.*p.signed_form) == precision)
      return unsignedp ? types.*p.unsigned_form : types.*p.signed_form;
  for (const integer_pair &p : pairs)
    if (TYPE_PRECISION(types.*p.signed_form) >= precision)
      return unsignedp ? types.*p.unsigned_form : types.*p.signed_form;
  return nullptr;
}

// For the floating types unsignedp has no effect. A mode that belongs to neither group gives
// nullptr.
tree type_for_mode(machine_mode mode, int unsignedp) {
  for (const integer_pair &p : pairs)
    if (TYPE_MODE(types.*p.signed_form) == mode)
      return unsignedp ? types.*p.unsigned_form : types.*p.signed_form;
  for (tree t : {types.float_type, types.double_type, types.long_double})
    if (TYPE_MODE(t) == mode) return t;
  return nullptr;
}

// ---------------------------------------------------------------------------
// The maybe-permanent obstack of the enclosing function in the
// nested-function tests.

obstack_lib::obstack testing::enclosing_maybepermanent;
namespace testing {

namespace {

// The order matters: obstacks and code tables come before the first node, the integer types before
// sizetype, and sizetype before the size constants.
void start() {
  init_obstacks();
  kiv_obstack_init(&enclosing_maybepermanent);
  init_tree_codes();
  // A front end appends its own codes after the standard ones.
  int n = NUM_STANDARD_TREE_CODES + 1;
  // The three tables are indexed by tree code and must grow together. The added code takes index n
  // - 1, directly after the standard ones, with class 'e' and one operand.
  tree_code_type = static_cast<const char **>(xrealloc(tree_code_type, n * sizeof(char *)));
  tree_code_length = static_cast<int *>(xrealloc(tree_code_length, n * sizeof(int)));
  tree_code_name = static_cast<const char **>(xrealloc(tree_code_name, n * sizeof(char *)));
  tree_code_type[n - 1] = "e";
  tree_code_length[n - 1] = 1;
  tree_code_name[n - 1] = "lang_expr";
  init_rtl();
  // Leaves room for four pointers behind the common part of an identifier. This has to be settled
  // before the first get_identifier call, because it decides how large those nodes are.
  set_identifier_size(static_cast<int>(TREE_IDENTIFIER_SIZE + 4 * sizeof(void *)));
  init_emit_once(0);
  init_optabs();

  error_mark_node = make_node(ERROR_MARK);
  // The error mark is its own type, so code that asks for the type of an erroneous expression gets
  // an error mark again and not null.
  TREE_TYPE(error_mark_node) = error_mark_node;

  integer_type_node = types.int_type = make_signed_type(32);
  // A node distinct from types.signed_char though both are signed and 8 bits wide, as C keeps the
  // two types apart.
  char_type_node = make_signed_type(8);
  types.signed_char = make_signed_type(8);
  types.unsigned_char = make_unsigned_type(8);
  types.short_int = make_signed_type(16);
  types.short_unsigned = make_unsigned_type(16);
  unsigned_type_node = types.unsigned_int = make_unsigned_type(32);
  types.long_long = make_signed_type(64);
  types.long_long_unsigned = make_unsigned_type(64);

  // Sizes count in unsigned int, as in the C compiler.
  sizetype = types.unsigned_int;
  // These types were laid out before sizetype was set, so their size constants get their type
  // here. A type added above must join this list.
  for (tree t : {types.int_type, char_type_node, types.signed_char, types.unsigned_char,
                 types.short_int, types.short_unsigned, types.unsigned_int, types.long_long,
                 types.long_long_unsigned})
    TREE_TYPE(TYPE_SIZE(t)) = sizetype;
  size_zero_node = size_int(0);
  size_one_node = size_int(1);

  types.float_type = make_real_type(32);
  types.double_type = make_real_type(64);
  types.long_double = make_real_type(96);

  void_type_node = make_node(VOID_TYPE);
  layout_type(void_type_node);
  types.boolean = make_node(BOOLEAN_TYPE);
  TYPE_MIN_VALUE(types.boolean) = int_cst(0, types.boolean);
  TYPE_MAX_VALUE(types.boolean) = int_cst(1, types.boolean);
  layout_type(types.boolean);

  integer_zero_node = build_int_2_wide(0, 0);
  integer_one_node = build_int_2_wide(1, 0);
  // Not shared with integer_zero_node: the next line changes the type of this node to pointer to
  // void, which would otherwise change the type of the integer zero too.
  null_pointer_node = build_int_2_wide(0, 0);
  TREE_TYPE(null_pointer_node) = build_pointer_type(void_type_node);
}

}  // namespace

// Runs start() on the first call and afterwards returns the same nodes, so tests may compare types
// by address. It does not reset anything: a test that changes allocation or a global has to
// restore it for the next one.
const standard_types &trees() {
  static bool started = false;
  if (!started) {
    started = true;
    start();
  }
  return types;
}

// Splits the value into two 32-bit words: -1 gives low 0xffffffff and high -1, 1 << 32 gives low 0
// and high 1. The value is not cut to the width of the type, so a caller can build a constant that
// does not fit.
tree int_cst(long long value, tree type) {
  auto v = static_cast<unsigned long long>(value);
  tree t = build_int_2_wide(static_cast<unsigned int>(v), static_cast<int>(v >> 32));
  TREE_TYPE(t) = type;
  return t;
}

// Inverse of int_cst. The high word passes through unsigned int so that a negative one is not
// sign-extended before the shift: high -1 and low 0xfffffffd join to -3.
long long int_value(tree t) {
  return static_cast<long long>((static_cast<unsigned long long>(static_cast<unsigned int>(TREE_INT_CST_HIGH(t))) << 32) |
                                TREE_INT_CST_LOW(t));
}

tree var(const char *name, tree type) { return build_decl(VAR_DECL, get_identifier(name), type); }

tree parm(const char *name, tree type) { return build_decl(PARM_DECL, get_identifier(name), type); }

// An unnamed field of width 0 is C's zero-width bit-field, whereas a named one with the default
// width is an ordinary field. An unnamed ordinary field therefore needs a negative width.
tree field(const char *name, tree type, int width) {
  tree f = build_decl(FIELD_DECL, name ? get_identifier(name) : nullptr, type);
  if (width > 0 || (width == 0 && !name)) {
    DECL_BIT_FIELD(f) = 1;
    DECL_FIELD_SIZE(f) = width;
  }
  return f;
}

// The fields are linked through their own chain pointers, so a field can belong to one record
// only. The chain must be complete before layout_type, which assigns the positions.
tree record(std::initializer_list<tree> fields) {
  tree rec = make_node(RECORD_TYPE);
  tree chain = nullptr;
  for (tree f : fields) {
    DECL_CONTEXT(f) = rec;
    chain = chainon(chain, f);
  }
  TYPE_FIELDS(rec) = chain;
  layout_type(rec);
  return rec;
}

// debug_tree prints and returns nothing, so it runs inside diagnostics_of, which hands back the
// printed text.
std::string dump(tree node) {
  return testing::diagnostics_of([&] { debug_tree(node); });
}

}  // namespace testing
}  // namespace compiler

namespace compiler::testing {

// Recurses through the operands: a sum of variable a and constant 3 gives "(plus a 3)". A missing
// operand prints as nil, an unnamed declaration as "?".
std::string sexp(tree t) {
  if (!t) return "nil";
  tree_code code = TREE_CODE(t);
  switch (TREE_CODE_CLASS(code)) {
    case 'd':
      return DECL_NAME(t) ? IDENTIFIER_POINTER(DECL_NAME(t)) : "?";
    case 'c':
      if (code == INTEGER_CST) return std::to_string(int_value(t));
      if (code == REAL_CST) {
        char buffer[100];
        ereal_to_decimal(TREE_REAL_CST(t), buffer);
        return buffer;
      }
      // Other constants, such as strings, show their code name without their value.
      return tree_code_name[code];
    default:
      break;
  }
  std::string name = tree_code_name[code];
  // Drops the common suffix: plus_expr becomes plus, while array_ref stays whole.
  if (name.size() > 5 && name.compare(name.size() - 5, 5, "_expr") == 0) name.resize(name.size() - 5);
  std::string s = "(" + name;
  // Some codes keep RTL in their last operand slots, and those must not be walked as trees.
  // first_rtl_op gives the number of slots before them.
  int n = first_rtl_op(code);
  // Nodes of class 'x', such as lists and vectors, do not store expression operands, so
  // TREE_OPERAND must not be applied to them.
  if (TREE_CODE_CLASS(code) == 'x') n = 0;
  for (int i = 0; i < n; i++) s += " " + sexp(TREE_OPERAND(t, i));
  return s + ")";
}

}  // namespace compiler::testing
