// The standard tree-code tables: class letter, operand count and name of
// each of the 126 codes, in code order, from the list in tree_codes.h.
#include "compiler/core/tree.h"

namespace compiler {

namespace {

struct tree_code_entry {
  const char *type;
  int length;
  const char *name;
};

constexpr tree_code_entry standard_codes[] = {
#define KIV_TREE_ENTRY(code, cls, length, name) {cls, length, name},
    TREE_CODE_LIST(KIV_TREE_ENTRY)
#undef KIV_TREE_ENTRY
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

// Declared in tree.h, which gives them external linkage.
const char *const *const standard_tree_code_type = type_column.values;
const int *const standard_tree_code_length = length_column.values;
const char *const *const standard_tree_code_name = name_column.values;

}  // namespace compiler
