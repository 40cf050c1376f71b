// Variables moved to the stack when their address is taken, in the
// current function and in the functions that contain it.
#include "tests/compiler/expand/expand_fixture.h"

namespace compiler::expand_test {
namespace {

using VarStack = Function;

tree int_var(tree context, rtx reg) {
  tree type = make_node(INTEGER_TYPE);
  TYPE_MODE(type) = SImode;
  tree var = make_node(VAR_DECL);
  TREE_TYPE(var) = type;
  DECL_MODE(var) = SImode;
  DECL_CONTEXT(var) = context;
  DECL_RTL(var) = reg;
  return var;
}

TEST_F(VarStack, ParameterReusesItsRecordedHome) {
  tree fn = make_node(FUNCTION_DECL);
  current_function_decl = fn;
  rtx reg = gen_reg_rtx(SImode);
  rtx home = gen_rtx(MEM, SImode, plus_constant(virtual_incoming_args_rtx, 8));
  rtx homes[LAST_VIRTUAL_REGISTER + 2] = {};
  homes[REGNO(reg)] = home;
  parm_reg_stack_loc = homes;
  max_parm_reg = REGNO(reg) + 1;
  rtx use = emit_insn(gen_rtx(USE, VOIDmode, reg));
  put_var_into_stack(int_var(fn, reg));
  // The shared rtx itself now names the argument slot; no local was made.
  EXPECT_EQ(text(PATTERN(use)), "(use (mem:SI (plus:SI (reg:SI 17) (const_int 8))))");
  EXPECT_EQ(frame_offset, 0);
  parm_reg_stack_loc = nullptr;
  max_parm_reg = LAST_VIRTUAL_REGISTER + 1;
}

TEST_F(VarStack, OuterVariableIsQueuedUntilTheOuterFunctionResumes) {
  tree outer = make_node(FUNCTION_DECL);
  current_function_decl = outer;
  max_parm_reg = LAST_VIRTUAL_REGISTER + 1;
  rtx reg = gen_reg_rtx(SImode);
  tree var = int_var(outer, reg);
  push_function_context();
  current_function_decl = make_node(FUNCTION_DECL);
  DECL_CONTEXT(current_function_decl) = outer;

  put_var_into_stack(var);
  EXPECT_EQ(text(reg), "(mem:SI (plus:SI (reg:SI 18) (const_int -4)))");
  EXPECT_EQ(frame_offset, 0);
  saved_function_context *p = find_function_data(outer);
  EXPECT_EQ(p->state.frame_offset, -4);
  ASSERT_NE(p->fixup_var_refs_queue, nullptr);
  EXPECT_EQ(p->fixup_var_refs_queue->modified, reg);
  EXPECT_EQ(p->fixup_var_refs_queue->promoted_mode, SImode);

  current_function_decl = outer;
  pop_function_context();
  EXPECT_EQ(frame_offset, -4);
}

// The chain's insns as text, one per line.
std::string chain_text() {
  std::string s;
  for (rtx insn = get_insns(); insn != nullptr; insn = NEXT_INSN(insn))
    if (GET_CODE(insn) == INSN) s += text(PATTERN(insn)) + "\n";
  return s;
}

TEST_F(VarStack, EarlierReferencesAreRewritten) {
  tree fn = make_node(FUNCTION_DECL);
  current_function_decl = fn;
  max_parm_reg = LAST_VIRTUAL_REGISTER + 1;
  rtx var = gen_reg_rtx(SImode);
  rtx other = gen_reg_rtx(SImode);
  // A load and an add into the variable, and a byte field read from it.
  emit_insn(gen_rtx(SET, VOIDmode, other, var));
  emit_insn(gen_rtx(SET, VOIDmode, var, gen_rtx(PLUS, SImode, var, cint(1))));
  rtx byte = gen_reg_rtx(SImode);
  emit_insn(gen_rtx(SET, VOIDmode, byte, gen_rtx(ZERO_EXTRACT, SImode, var, cint(8), cint(8))));
  put_var_into_stack(int_var(fn, var));
  EXPECT_EQ(chain_text(),
            // The load reads the slot directly.
            "(set (reg:SI 22) (mem:SI (plus:SI (reg:SI 18) (const_int -4))))\n"
            // The add goes into a new pseudo, stored into the slot after it.
            "(set (reg:SI 24) (plus:SI (mem:SI (plus:SI (reg:SI 18) (const_int -4))) (const_int 1)))\n"
            "(set (mem:SI (plus:SI (reg:SI 18) (const_int -4))) (reg:SI 24))\n"
            // The field at bit 8 is the byte at the slot plus 1, zero-extended.
            "(set (reg:SI 25) (zero_extend:SI (mem:QI (plus:SI (reg:SI 18) (const_int -3)))))\n"
            "(set (reg:SI 23) (reg:SI 25))\n");
}

}  // namespace
}  // namespace compiler::expand_test
