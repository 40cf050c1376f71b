#include "tests/compiler/expand/fixture.h"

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
  EXPECT_EQ(p->frame_offset, -4);
  ASSERT_NE(p->fixup_var_refs_queue, nullptr);
  EXPECT_EQ(p->fixup_var_refs_queue->modified, reg);
  EXPECT_EQ(p->fixup_var_refs_queue->promoted_mode, SImode);

  current_function_decl = outer;
  pop_function_context();
  EXPECT_EQ(frame_offset, -4);
}

}  // namespace
}  // namespace compiler::expand_test
