// Doubles of the routines the initialiser calls that are not its own.
#include "compiler/c/c_decl.h"

namespace compiler {

void constant_expression_warning(tree) {}

}  // namespace compiler

#include <string>

#include "compiler/output/output.h"
#include "compiler/output/varasm.h"
#include "tests/compiler/cinit/init_doubles.h"

namespace compiler {

namespace testing {
std::string assembled;
}

// The assembler output of a static initialiser, recorded as text.
void make_decl_rtl(tree, const char *, int) {}
void assemble_variable(tree decl, int, int, int) {
  testing::assembled += std::string("label ") + IDENTIFIER_POINTER(DECL_NAME(decl)) + ";";
}
void defer_addressed_constants() {}
void output_deferred_addressed_constants() {}
void assemble_zeros(int size) { testing::assembled += "zeros " + std::to_string(size) + ";"; }
void output_constant(tree exp, int size) {
  std::string value = TREE_CODE(exp) == INTEGER_CST ? std::to_string(TREE_INT_CST_LOW(exp)) : "?";
  testing::assembled += value + "/" + std::to_string(size) + ";";
}

}  // namespace compiler
