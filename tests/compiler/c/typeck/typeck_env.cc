// The environment of the C type-checking tests: trees, RTL and the C
// front end's built-in declarations started once.
#include "tests/compiler/c/typeck/typeck_env.h"

#include "compiler/c/c_flags.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/function.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/c_type_nodes.h"
#include "tests/compiler/support/trees.h"

namespace compiler {

namespace testing {

namespace {

// Brings the tree and RTL machinery up far enough for C type checking and supplies the small
// builders that the tests make their operands with. The one-time part creates the global type and
// constant nodes in dependency order, since later nodes point to earlier ones. The entry point
// runs that part on its first call and resets the option flags on each call. The builders use
// those global nodes, so start_typeck must have run before them.
void start_once() {
  start_trees_and_rtl();
  // C identifiers carry extra pointer slots behind the common part. The size has to be set before
  // the tests make identifiers, or those nodes would have no room for the slots.
  set_identifier_size(static_cast<int>(TREE_IDENTIFIER_SIZE + C_IDENTIFIER_SLOTS * sizeof(tree)));
  init_emit_once(0);
  input_filename = "t.c";
  lineno = 1;
  // Diagnostics get declaration names through this hook. It reads DECL_NAME without a check, so a
  // declaration printed this way must have a name.
  decl_printable_name = [](tree decl) -> const char * { return IDENTIFIER_POINTER(DECL_NAME(decl)); };

  error_mark_node = make_node(ERROR_MARK);
  // The error node is its own type, so code that asks for the type of a failed expression gets the
  // error node again.
  TREE_TYPE(error_mark_node) = error_mark_node;
  integer_type_node = make_signed_type(32);
  unsigned_type_node = make_unsigned_type(32);
  sizetype = unsigned_type_node;
  // The size constants of these two types were made before sizetype was set, so their type is
  // filled in by hand. The loop below does the same for the other integer types.
  TREE_TYPE(TYPE_SIZE(integer_type_node)) = sizetype;
  TREE_TYPE(TYPE_SIZE(unsigned_type_node)) = sizetype;
  char_type_node = make_signed_type(8);
  signed_char_type_node = make_signed_type(8);
  unsigned_char_type_node = make_unsigned_type(8);
  short_integer_type_node = make_signed_type(16);
  short_unsigned_type_node = make_unsigned_type(16);
  // long has the width of int but is a separate node, which lets the tests tell a check by
  // identity from a check by width.
  long_integer_type_node = make_signed_type(32);
  long_unsigned_type_node = make_unsigned_type(32);
  long_long_integer_type_node = make_signed_type(64);
  long_long_unsigned_type_node = make_unsigned_type(64);
  testing::make_fixed_size_integer_types();
  for (tree t : {char_type_node, signed_char_type_node, unsigned_char_type_node,
                 short_integer_type_node, short_unsigned_type_node, long_integer_type_node,
                 long_unsigned_type_node, long_long_integer_type_node, long_long_unsigned_type_node,
                 intQI_type_node, intHI_type_node, intSI_type_node, intDI_type_node,
                 unsigned_intQI_type_node, unsigned_intHI_type_node, unsigned_intSI_type_node,
                 unsigned_intDI_type_node})
    TREE_TYPE(TYPE_SIZE(t)) = sizetype;
  ptrdiff_type_node = integer_type_node;
  size_zero_node = size_int(0);
  size_one_node = size_int(1);
  float_type_node = make_real_type(32);
  double_type_node = make_real_type(64);
  long_double_type_node = make_real_type(96);
  void_type_node = make_node(VOID_TYPE);
  layout_type(void_type_node);
  ptr_type_node = build_pointer_type(void_type_node);
  integer_zero_node = build_int_2_wide(0, 0);
  TREE_TYPE(integer_zero_node) = integer_type_node;
  integer_one_node = build_int_2_wide(1, 0);
  TREE_TYPE(integer_one_node) = integer_type_node;
  // This zero needs a node of its own: giving integer_zero_node the pointer type would change the
  // integer constant as well.
  null_pointer_node = build_int_2_wide(0, 0);
  TREE_TYPE(null_pointer_node) = ptr_type_node;
  // C has no separate boolean type.
  boolean_type_node = integer_type_node;
  boolean_true_node = integer_one_node;
  boolean_false_node = integer_zero_node;
}

}  // namespace

// A second run of the one-time part would replace the global nodes and break comparisons by
// address. The flags are reset on each call because a test may stop at a failed assertion or end
// with a flag still set.
void start_typeck() {
  static bool started = false;
  if (!started) {
    started = true;
    start_once();
  }
  pedantic = 0;
  extra_warnings = 0;
  optimize = 0;
  flag_traditional = 0;
  warn_parentheses = 0;
  warn_pointer_arith = 0;
  warn_unused = 0;
  warn_conversion = 0;
  warn_char_subscripts = 0;
  warn_cast_qual = 0;
  flag_volatile = 0;
  flag_cond_mismatch = 0;
  current_function_decl = nullptr;
}

tree int_cst(long long value, tree type) {
  // The value is split into a low and a high 32-bit half: 5 gives 5 and 0, -1 gives 0xffffffff and
  // -1. Nothing checks that it fits the type.
  tree t = build_int_2_wide(static_cast<unsigned>(value), static_cast<int>(value >> 32));
  TREE_TYPE(t) = type;
  return t;
}

// Each call makes a new declaration, so two calls with the same name give two different variables.
tree var(const char *name, tree type) {
  tree d = build_decl(VAR_DECL, get_identifier(name), type);
  layout_decl(d, 0);
  return d;
}

tree field(const char *name, tree type, int width) {
  tree f = build_decl(FIELD_DECL, name ? get_identifier(name) : nullptr, type);
  // The width and the declared type must be stored before the record is laid out, because layout
  // places the field by them.
  if (width > 0) {
    DECL_BIT_FIELD(f) = 1;
    DECL_FIELD_SIZE(f) = width;
    DECL_BIT_FIELD_TYPE(f) = type;
  }
  return f;
}

tree record(tree_code code, const char *tag, std::initializer_list<tree> fields) {
  tree t = make_node(code);
  TYPE_NAME(t) = tag ? get_identifier(tag) : nullptr;
  tree chain = nullptr;
  for (tree f : fields) {
    DECL_FIELD_CONTEXT(f) = t;
    // The fields are linked through the nodes themselves, so a field can belong to only one
    // record.
    chain = chainon(chain, f);
  }
  TYPE_FIELDS(t) = chain;
  layout_type(t);
  return t;
}

tree array_of(tree elt, int count) {
  // The index type holds the highest index, not the count: 3 elements give an upper bound of 2. A
  // negative count gives an array without bounds.
  return build_array_type(elt, count < 0 ? nullptr : build_index_type(int_cst(count - 1, sizetype)));
}

tree prototype(tree ret, std::initializer_list<tree> args, bool varargs) {
  // A closing void entry marks a fixed argument list. With varargs it is left out, so varargs with
  // no named arguments gives a null list, the same as no prototype.
  tree list = varargs ? nullptr : build_tree_list(nullptr, void_type_node);
  // Adding to the front reverses the order, so the arguments are walked from last to first: for
  // {int, short}, short goes before void and then int before short.
  for (auto it = std::rbegin(args); it != std::rend(args); ++it) list = tree_cons(nullptr, *it, list);
  return build_function_type(ret, list);
}

}  // namespace testing
}  // namespace compiler
