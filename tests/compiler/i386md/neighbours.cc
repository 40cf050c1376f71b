// Test doubles for the services the instruction patterns call in other
// subsystems: the bare-return test, which the tests set directly, and the
// expander's register copy and address check, which here need no function
// being expanded.

#include "compiler/i386/md.h"
#include "compiler/i386/md_generators.h"
#include "tests/compiler/i386md/neighbours.h"

namespace compiler {
int simple_epilogue_answer;
int simple_386_epilogue() { return simple_epilogue_answer; }

rtx copy_to_mode_reg(machine_mode mode, rtx x) {
  rtx r = gen_reg_rtx(mode);
  emit_insn(gen_rtx(SET, VOIDmode, r, x));
  return r;
}
rtx memory_address(machine_mode, rtx x) { return x; }
}  // namespace compiler
