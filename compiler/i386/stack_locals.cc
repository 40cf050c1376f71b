// Frame slots that i386 instruction sequences need as scratch memory (the
// 80387 control word, the narrowing of a double), at most two per mode per
// function, kept with the function's state while a nested function is
// compiled.
#include <cstdlib>
#include <cstring>

#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"

namespace compiler {

namespace {
rtx i386_stack_locals[MAX_MACHINE_MODE][2];

// Starting a nested function starts a fresh insn chain, which clears the
// table, before the outer function's state is saved.  The table that clear
// emptied is kept here with the saved context that was then the innermost,
// so that the save of that context keeps the outer function's slots.
rtx cleared_stack_locals[MAX_MACHINE_MODE][2];
saved_function_context *cleared_for;
}  // namespace

void save_386_machine_status(saved_function_context *p) {
  auto *copy = static_cast<rtx *>(xmalloc(sizeof i386_stack_locals));
  std::memcpy(copy, cleared_for == p ? cleared_stack_locals : i386_stack_locals, sizeof i386_stack_locals);
  p->machine = copy;
  cleared_for = nullptr;
}

void restore_386_machine_status(saved_function_context *p) {
  if (!p->machine) return;
  std::memcpy(i386_stack_locals, p->machine, sizeof i386_stack_locals);
  std::free(p->machine);
  p->machine = nullptr;
  cleared_for = nullptr;
}

void clear_386_stack_locals() {
  std::memcpy(cleared_stack_locals, i386_stack_locals, sizeof i386_stack_locals);
  cleared_for = outer_function_chain;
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
