// The setting the tree tests run in: the obstacks, code tables and machine
// modes started, and the standard C types made as a C front end makes them.
#pragma once

#include <string>
#include <vector>

#include "compiler/core/tree.h"
#include "tests/compiler/support/messages.h"

namespace compiler::testing {

struct standard_types {
  tree signed_char, unsigned_char, short_int, short_unsigned, int_type, unsigned_int;
  tree long_long, long_long_unsigned, float_type, double_type, long_double;
  tree boolean;
};

// Starts everything once and returns the standard types.
const standard_types &trees();

// What the front-end double answers for global_bindings_p.
extern int test_global_bindings;
// The maybe-permanent obstack of the enclosing function of a nested one.
extern obstack_lib::obstack enclosing_maybepermanent;
// Calls of incomplete_type_error.
extern int incomplete_type_errors;

tree int_cst(long long value, tree type);
long long int_value(tree t);
tree var(const char *name, tree type);
tree parm(const char *name, tree type);
// A field of the given type; width > 0 makes it a bit-field of that width.
tree field(const char *name, tree type, int width = 0);
// A record of the fields, laid out.
tree record(std::initializer_list<tree> fields);
// The tree dump of a node as text.
std::string dump(tree node);

}  // namespace compiler::testing

namespace compiler::testing {
// A compact rendering for expectations: (code operand...), declarations by
// name, integer constants by value.
std::string sexp(tree t);
}  // namespace compiler::testing
