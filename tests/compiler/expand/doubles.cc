// Test double for the i386 reset of its stack-local table that starting a
// fresh insn chain calls.
namespace compiler {

void clear_386_stack_locals() {}

}  // namespace compiler
