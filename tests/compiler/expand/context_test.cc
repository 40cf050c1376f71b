// Suspending and resuming a function: the outer function's state around a
// nested one.
#include "tests/compiler/expand/expand_fixture.h"

namespace compiler::expand_test {
namespace {

using Context = Function;

// The nodes are static, so their addresses stay valid and distinct across tests. They serve as
// identities only, and n must be 0 or 1.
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
  // This slot and the temporary below take 4 bytes each, which brings the outer frame offset to -8
  // before the function is suspended.
  rtx slot = assign_stack_local(SImode, 4, 0);
  rtx outer_insn = emit_insn(gen_rtx(USE, VOIDmode, slot));
  rtx temp = assign_stack_temp(SImode, 4, 0);
  rtx slots = stack_slot_list;
  temp_slot *outer_temps = temp_slots;

  push_function_context();
  // With one function suspended, its record is also the head of the chain.
  EXPECT_EQ(find_function_data(outer), outer_function_chain);
  // The nested function starts a fresh chain.
  EXPECT_EQ(get_insns(), nullptr);
  // These assignments stand in for starting the nested function. They give it values different
  // from the outer ones, so that a field left unrestored shows up after the pop.
  current_function_decl = inner;
  current_function_name = "inner";
  current_function_calls_alloca = 0;
  frame_offset = 0;
  stack_slot_list = nullptr;
  temp_slots = nullptr;
  emit_insn(gen_rtx(USE, VOIDmode, const0_rtx));

  // A slot in the suspended function's frame goes into its saved state.
  rtx outer_slot = assign_outer_stack_local(DImode, 8, 0, find_function_data(outer));
  // The 8-byte slot goes below the outer frame's -8 and lands at -16. The nested function's own
  // offset and slot list must not move.
  EXPECT_EQ(slot_offset(outer_slot), -16);
  EXPECT_EQ(frame_offset, 0);
  EXPECT_EQ(stack_slot_list, nullptr);
  current_function_decl = outer;  // as the caller does before popping
  pop_function_context();

  EXPECT_EQ(outer_function_chain, nullptr);
  EXPECT_EQ(current_function_decl, outer);
  EXPECT_STREQ(current_function_name, "outer");
  EXPECT_EQ(current_function_calls_alloca, 1);
  // The flag was 0 before the push, so this value comes from resuming after a nested function and
  // not from the saved state.
  EXPECT_EQ(current_function_contains_functions, 1);
  EXPECT_EQ(frame_offset, -16);
  // The slot added during the suspension heads the restored list, with the old list unchanged
  // behind it.
  EXPECT_EQ(XEXP(stack_slot_list, 0), outer_slot);
  EXPECT_EQ(XEXP(stack_slot_list, 1), slots);
  // First and last insn are the same, so the USE emitted by the nested function did not leak into
  // the outer chain.
  EXPECT_EQ(get_insns(), outer_insn);
  EXPECT_EQ(get_last_insn(), outer_insn);
  EXPECT_EQ(temp_slots, outer_temps);
  EXPECT_EQ(temp_slots->slot, temp);
  EXPECT_EQ(rtx_equal_function_value_matters, 1);
  EXPECT_EQ(virtuals_instantiated, 0);
}

// The transient state is the nested function's after the resume, and the
// suspended function's record holds none of it.
TEST_F(Context, ResumingKeepsTheNestedFunctionsTransientState) {
  tree outer = fake_decl(0);
  tree inner = fake_decl(1);
  current_function_decl = outer;
  current_function_returns_pointer = 0;
  inline_function_decl = nullptr;
  virtuals_instantiated = 0;
  target_temp_slot_level = 0;
  prologue = nullptr;
  epilogue = nullptr;

  push_function_context();
  // The record has to be looked at while the function is suspended, because the pop takes it off
  // the chain.
  saved_function_context *saved = outer_function_chain;
  EXPECT_EQ(saved->state.transient.returns_pointer, 0);
  current_function_decl = inner;
  // Each transient variable gets a value that differs from the outer one set above, so the checks
  // after the pop can tell which function it came from.
  current_function_returns_pointer = 1;
  inline_function_decl = inner;
  virtuals_instantiated = 1;
  target_temp_slot_level = 3;
  prologue = const0_rtx;
  epilogue = const1_rtx;
  current_function_decl = outer;
  pop_function_context();

  EXPECT_EQ(current_function_decl, outer);
  EXPECT_EQ(current_function_returns_pointer, 1);
  EXPECT_EQ(inline_function_decl, inner);
  EXPECT_EQ(target_temp_slot_level, 3);
  EXPECT_EQ(prologue, const0_rtx);
  EXPECT_EQ(epilogue, const1_rtx);
  // The resume starts the RTL of the suspended function again.
  EXPECT_EQ(virtuals_instantiated, 0);
  // The fixture does not reset these three globals, so they are cleared here to keep them out of
  // later tests.
  inline_function_decl = nullptr;
  prologue = nullptr;
  epilogue = nullptr;
}

TEST_F(Context, UnknownFunctionIsAnInternalError) {
  // The check runs in a child process, because the lookup ends the program. The empty pattern
  // accepts whatever message is printed.
  EXPECT_DEATH(find_function_data(fake_decl(1)), "");
}

}  // namespace
}  // namespace compiler::expand_test

namespace compiler::expand_test {
namespace {

// Gives a fixed name for any declaration, so the bare FUNCTION_DECL built below needs no name
// node.
const char *plain_name(tree) { return "f"; }

TEST_F(Context, StartingAFunctionResetsItsState) {
  decl_printable_name = plain_name;
  tree fndecl = make_node(FUNCTION_DECL);
  tree result = make_node(RESULT_DECL);
  // The pointer type of the result is what makes current_function_returns_pointer 1 after the
  // start.
  TREE_TYPE(result) = make_node(POINTER_TYPE);
  DECL_RESULT(fndecl) = result;
  current_function_decl = fndecl;
  // This and the next lines leave the state dirty on purpose: a live temporary, a raised slot
  // level, a set flag and an arbitrary register limit. Otherwise the resets could not be told from
  // untouched defaults.
  assign_stack_temp(SImode, 4, 0);
  push_temp_slots();
  current_function_calls_setjmp = 1;
  max_parm_reg = 40;
  // Starting a function increments this global, so the old value is kept for the comparison and
  // put back at the end.
  int sizes = immediate_size_expand;

  init_function_start(fndecl, "f.c", 7);

  EXPECT_EQ(frame_offset, 0);
  EXPECT_EQ(temp_slots, nullptr);
  EXPECT_EQ(temp_slot_level, 0);
  EXPECT_EQ(stack_slot_list, nullptr);
  EXPECT_EQ(current_function_calls_setjmp, 0);
  // Parameter registers begin just after the virtual registers, so the limit returns to one past
  // the last of those.
  EXPECT_EQ(max_parm_reg, LAST_VIRTUAL_REGISTER + 1);
  EXPECT_EQ(current_function_needs_context, 0);
  EXPECT_EQ(current_function_returns_pointer, 1);
  EXPECT_STREQ(current_function_name, "f");
  EXPECT_EQ(immediate_size_expand, sizes + 1);
  EXPECT_EQ(cse_not_expected, 1);
  // The chain starts with the line note and a deleted-insn note.
  rtx first = get_insns();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(NOTE_LINE_NUMBER(first), 7);
  ASSERT_NE(NEXT_INSN(first), nullptr);
  EXPECT_EQ(NOTE_LINE_NUMBER(NEXT_INSN(first)), NOTE_INSN_DELETED);
  immediate_size_expand = sizes;
}

}  // namespace
}  // namespace compiler::expand_test
