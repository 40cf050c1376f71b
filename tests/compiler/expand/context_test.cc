#include "tests/compiler/expand/fixture.h"

namespace compiler::expand_test {
namespace {

using Context = Function;

tree fake_decl(int n) {
  static tree_node nodes[2];
  return &nodes[n];
}

TEST_F(Context, NestedFunctionSavesAndRestoresTheOuterState) {
  tree outer = fake_decl(0);
  tree inner = fake_decl(1);
  current_function_decl = outer;
  current_function_name = "outer";
  current_function_calls_alloca = 1;
  current_function_contains_functions = 0;
  rtx slot = assign_stack_local(SImode, 4, 0);
  rtx outer_insn = emit_insn(gen_rtx(USE, VOIDmode, slot));
  rtx temp = assign_stack_temp(SImode, 4, 0);
  rtx slots = stack_slot_list;
  temp_slot *outer_temps = temp_slots;

  push_function_context();
  EXPECT_EQ(find_function_data(outer), outer_function_chain);
  // The nested function starts a fresh chain.
  EXPECT_EQ(get_insns(), nullptr);
  current_function_decl = inner;
  current_function_name = "inner";
  current_function_calls_alloca = 0;
  frame_offset = 0;
  stack_slot_list = nullptr;
  temp_slots = nullptr;
  emit_insn(gen_rtx(USE, VOIDmode, const0_rtx));

  // A slot in the suspended function's frame goes into its saved state.
  rtx outer_slot = assign_outer_stack_local(DImode, 8, 0, find_function_data(outer));
  EXPECT_EQ(slot_offset(outer_slot), -16);
  EXPECT_EQ(frame_offset, 0);
  EXPECT_EQ(stack_slot_list, nullptr);
  current_function_decl = outer;  // as the caller does before popping
  pop_function_context();

  EXPECT_EQ(outer_function_chain, nullptr);
  EXPECT_EQ(current_function_decl, outer);
  EXPECT_STREQ(current_function_name, "outer");
  EXPECT_EQ(current_function_calls_alloca, 1);
  EXPECT_EQ(current_function_contains_functions, 1);
  EXPECT_EQ(frame_offset, -16);
  EXPECT_EQ(XEXP(stack_slot_list, 0), outer_slot);
  EXPECT_EQ(XEXP(stack_slot_list, 1), slots);
  EXPECT_EQ(get_insns(), outer_insn);
  EXPECT_EQ(get_last_insn(), outer_insn);
  EXPECT_EQ(temp_slots, outer_temps);
  EXPECT_EQ(temp_slots->slot, temp);
  EXPECT_EQ(rtx_equal_function_value_matters, 1);
  EXPECT_EQ(virtuals_instantiated, 0);
}

TEST_F(Context, UnknownFunctionIsAnInternalError) {
  EXPECT_DEATH(find_function_data(fake_decl(1)), "");
}

}  // namespace
}  // namespace compiler::expand_test
