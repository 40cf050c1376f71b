// Test doubles for the expander's list of nonlocal-goto labels and the
// i386 stack-slot reset that starting a function calls.
#include "tests/compiler/regalloc/fixture.h"

namespace compiler {

rtx test_nonlocal_labels;

rtx nonlocal_label_rtx_list() { return test_nonlocal_labels; }

void clear_386_stack_locals() {}

}  // namespace compiler
