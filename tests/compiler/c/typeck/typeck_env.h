// The setting the type-checker tests run in: obstacks, code tables and the
// standard C types made as the declaration setup makes them, and a capture
// of the diagnostics written to standard error.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "compiler/c/c_typeck.h"
#include "tests/compiler/support/stderr_text.h"

namespace compiler::testing {

// Starts everything once; resets the dialect and warning flags.
void start_typeck();

tree int_cst(long long value, tree type);
tree var(const char *name, tree type);
// A field of the given type; width > 0 makes it a bit-field of that width.
tree field(const char *name, tree type, int width = 0);
// A structure (or union) of the fields, laid out.
tree record(tree_code code, const char *tag, std::initializer_list<tree> fields);
tree array_of(tree elt, int count);
tree prototype(tree ret, std::initializer_list<tree> args, bool varargs = false);

class TypeckTest : public ::testing::Test {
 protected:
  void SetUp() override { start_typeck(); }
};

}  // namespace compiler::testing
