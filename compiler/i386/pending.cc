// Placeholders for the parts of the i386 description that come later. Each
// reports that it is not implemented, which gives the error exit status.
#include "compiler/core/diagnostic.h"
#include "compiler/core/rtl.h"
#include "compiler/i386/i386.h"

namespace compiler {

int dov_valid_type_attribute_p(tree, tree, tree, tree) {
  sorry("%s", "dov_valid_type_attribute_p");
  return 0;
}

int memory_address_p(machine_mode, rtx) {
  sorry("%s", "memory_address_p");
  return 0;
}

void clear_386_stack_locals() { sorry("%s", "clear_386_stack_locals"); }

}  // namespace compiler
