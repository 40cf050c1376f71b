// Frame slots that i386 instruction sequences need as scratch memory (the
// 80387 control word, the narrowing of a double), at most two per mode per
// function, kept with the function's state while a nested function is
// compiled.
#include <cstdlib>
#include <cstring>

#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/i386/i386.h"

namespace compiler {

namespace {
rtx i386_stack_locals[MAX_MACHINE_MODE][2];
}  // namespace

void save_386_machine_status(saved_function_context *p) {
  auto *copy = static_cast<rtx *>(xmalloc(sizeof i386_stack_locals));
  std::memcpy(copy, i386_stack_locals, sizeof i386_stack_locals);
  p->machine = copy;
}

void restore_386_machine_status(saved_function_context *p) {
  if (!p->machine) return;
  std::memcpy(i386_stack_locals, p->machine, sizeof i386_stack_locals);
  std::free(p->machine);
  p->machine = nullptr;
}

void clear_386_stack_locals() {
  std::memset(i386_stack_locals, 0, sizeof i386_stack_locals);
  save_machine_status = save_386_machine_status;
  restore_machine_status = restore_386_machine_status;
}

rtx assign_386_stack_local(machine_mode mode, int n) {
  if (n < 0 || n > 1) std::abort();
  rtx &slot = i386_stack_locals[mode][n];
  if (!slot) slot = assign_stack_local(mode, GET_MODE_SIZE(mode), 0);
  return slot;
}

}  // namespace compiler
