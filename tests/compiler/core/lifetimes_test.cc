// The compiler's memory lifetimes: which obstack each allocation mode uses,
// the pointer stack, momentary levels, the end-of-function release and what
// survives it, and the nested-function state.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/core/flow.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"

using namespace compiler;

namespace {

bool on(obstack_lib::obstack *h, void *p) { return obstack_lib::_obstack_allocated_p(h, p) != 0; }

std::string obstack_name_of(void *p) {
  char buffer[200] = {};
  // The size is one less than the buffer, which starts zeroed, so the text stays terminated even
  // when it fills the stream.
  FILE *f = fmemopen(buffer, sizeof buffer - 1, "w");
  print_obstack_name(p, f, "obj");
  // The stream is buffered, so the text is sure to be in the array only after this call.
  std::fclose(f);
  return buffer;
}

class Lifetimes : public ::testing::Test {
 protected:
  void SetUp() override { init_obstacks(); }
};

TEST_F(Lifetimes, StartsPermanent) {
  EXPECT_EQ(allocation_temporary_p(), 0);
  EXPECT_TRUE(on(&permanent_obstack, oballoc(8)));
  EXPECT_TRUE(on(&permanent_obstack, savealloc(8)));
  EXPECT_TRUE(on(&permanent_obstack, permalloc(8)));
  char *z = perm_calloc(4, 8);
  for (int i = 0; i < 32; i++) EXPECT_EQ(z[i], 0);
}

TEST_F(Lifetimes, AllocationModesSetThePointers) {
  temporary_allocation();
  EXPECT_EQ(allocation_temporary_p(), 1);
  EXPECT_EQ(current_obstack, &temporary_obstack);
  EXPECT_EQ(expression_obstack, &temporary_obstack);
  EXPECT_EQ(saveable_obstack, &maybepermanent_obstack);
  EXPECT_EQ(rtl_obstack, &maybepermanent_obstack);

  rtl_in_current_obstack();
  EXPECT_EQ(rtl_obstack, &temporary_obstack);
  rtl_in_saveable_obstack();
  EXPECT_EQ(rtl_obstack, &maybepermanent_obstack);
  saveable_allocation();
  EXPECT_EQ(current_obstack, &maybepermanent_obstack);
  EXPECT_EQ(expression_obstack, &maybepermanent_obstack);

  end_temporary_allocation();
  EXPECT_EQ(allocation_temporary_p(), 0);
  EXPECT_EQ(rtl_obstack, &permanent_obstack);
  resume_temporary_allocation();
  EXPECT_EQ(current_obstack, &temporary_obstack);
  EXPECT_EQ(rtl_obstack, &maybepermanent_obstack);
}

TEST_F(Lifetimes, PopObstacksRestoresAllFourPointers) {
  temporary_allocation();
  // The first argument goes to the current and expression obstacks, the second to the saveable and
  // rtl ones.
  push_obstacks(&permanent_obstack, &momentary_obstack);
  EXPECT_EQ(current_obstack, &permanent_obstack);
  EXPECT_EQ(expression_obstack, &permanent_obstack);
  EXPECT_EQ(saveable_obstack, &momentary_obstack);
  EXPECT_EQ(rtl_obstack, &momentary_obstack);
  // Saves the pointers without changing them, so the two switches that follow are undone by the
  // first pop while the pair set above stays in force.
  push_obstacks_nochange();
  rtl_in_current_obstack();
  saveable_allocation();
  pop_obstacks();
  EXPECT_EQ(current_obstack, &permanent_obstack);
  EXPECT_EQ(saveable_obstack, &momentary_obstack);
  EXPECT_EQ(rtl_obstack, &momentary_obstack);
  pop_obstacks();
  EXPECT_EQ(current_obstack, &temporary_obstack);
  EXPECT_EQ(expression_obstack, &temporary_obstack);
  EXPECT_EQ(saveable_obstack, &maybepermanent_obstack);
  EXPECT_EQ(rtl_obstack, &maybepermanent_obstack);
  EXPECT_EQ(obstack_stack, nullptr);
}

TEST_F(Lifetimes, MomentaryLevels) {
  temporary_allocation();
  // The answer says whether expressions were going to the momentary obstack, and it is handed back
  // to resume_momentary. With 0 that call leaves the expression obstack alone, so the
  // temporary_allocation in between decides where it points.
  EXPECT_EQ(suspend_momentary(), 0);
  temporary_allocation();
  resume_momentary(0);
  EXPECT_EQ(expression_obstack, &temporary_obstack);

  push_momentary();
  momentary_level *first = momentary_stack;
  EXPECT_EQ(expression_obstack, &momentary_obstack);
  char *object = static_cast<char *>(obstack_lib::obstack_alloc(expression_obstack, 16));
  // The base is the address from which the level's objects start; clear_momentary frees back to it
  // and keeps the level.
  EXPECT_GE(object, first->base);
  clear_momentary();
  EXPECT_EQ(obstack_lib::obstack_base(&momentary_obstack), first->base);

  EXPECT_EQ(suspend_momentary(), 1);
  // While suspended, expressions go to the saveable obstack and so outlive a clear of the level.
  EXPECT_EQ(expression_obstack, &maybepermanent_obstack);
  resume_momentary(1);
  EXPECT_EQ(expression_obstack, &momentary_obstack);

  pop_momentary();
  EXPECT_EQ(momentary_stack, nullptr);
  EXPECT_EQ(expression_obstack, &temporary_obstack);
  // The level record itself is not freed: the next level lies above it.
  push_momentary();
  EXPECT_GT(reinterpret_cast<char *>(momentary_stack), reinterpret_cast<char *>(first));
  pop_momentary_nofree();
  EXPECT_EQ(expression_obstack, &temporary_obstack);
}

TEST_F(Lifetimes, PermanentAllocationReleasesTheFunction) {
  temporary_allocation();
  // These first objects mark where the function's memory begins in each obstack, so finding the
  // same addresses free further down means that all of it was released.
  char *temp = oballoc(32);
  char *saved = savealloc(32);
  push_momentary();
  obstack_lib::obstack_alloc(expression_obstack, 32);
  char *momentary_top = obstack_lib::obstack_next_free(&momentary_obstack);

  permanent_allocation(1);
  EXPECT_EQ(current_obstack, &permanent_obstack);
  EXPECT_EQ(rtl_obstack, &permanent_obstack);
  // Everything of the function is free again; the next objects reuse it.
  EXPECT_EQ(obstack_lib::obstack_next_free(&temporary_obstack), temp);
  EXPECT_EQ(obstack_lib::obstack_next_free(&maybepermanent_obstack), saved);
  EXPECT_LT(obstack_lib::obstack_next_free(&momentary_obstack), momentary_top);
}

TEST_F(Lifetimes, PreserveDataKeepsMaybepermanentObjects) {
  temporary_allocation();
  savealloc(40);
  // Moves the release mark up to here: the first 40 bytes survive permanent_allocation, and the 40
  // allocated afterwards are freed.
  preserve_data();
  char *kept_end = obstack_lib::obstack_next_free(&maybepermanent_obstack);
  savealloc(40);
  permanent_allocation(1);
  EXPECT_EQ(obstack_lib::obstack_next_free(&maybepermanent_obstack), kept_end);
}

TEST_F(Lifetimes, PreserveInitializerMovesMarksAndLevelBases) {
  temporary_allocation();
  push_momentary();
  push_momentary();
  obstack_lib::obstack_alloc(&momentary_obstack, 24);
  char *before = momentary_firstobj;
  // Raising the mark alone would not be enough. A clear frees back to the base of its level, so
  // the bases of both levels must move above the kept object too.
  preserve_initializer();
  EXPECT_NE(momentary_firstobj, before);
  EXPECT_EQ(momentary_stack->base, momentary_firstobj);
  EXPECT_EQ(momentary_stack->prev->base, momentary_firstobj);
  char *kept = momentary_firstobj;

  // A top-level declaration's release keeps what the initializer built...
  obstack_lib::obstack_alloc(&momentary_obstack, 24);
  // The argument tells the two releases apart. With 0 memory goes back to the mark that
  // preserve_initializer moved; with 1 it goes back further, and the mark returns to
  // momentary_function_firstobj.
  permanent_allocation(0);
  EXPECT_EQ(obstack_lib::obstack_next_free(&momentary_obstack), kept);
  // ...while the end of a function frees it.
  permanent_allocation(1);
  EXPECT_LT(obstack_lib::obstack_next_free(&momentary_obstack), kept);
  EXPECT_EQ(momentary_firstobj, momentary_function_firstobj);
}

TEST_F(Lifetimes, NestedFunctionWithCurrentContext) {
  temporary_allocation();
  tree_status status;
  simple_obstack_stack *list = nullptr;
  // With true the nested function's context is the current function. Its lasting data can go in
  // the outer function's temporary obstack, which becomes its maybepermanent one, so the list gets
  // no new entry.
  save_tree_status_to(&status, true, &list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(function_maybepermanent_obstack, &temporary_obstack);
  EXPECT_NE(function_obstack, &temporary_obstack);
  EXPECT_EQ(current_obstack, &permanent_obstack);

  temporary_allocation();
  char *nested = oballoc(16);
  EXPECT_TRUE(on(function_obstack, nested));
  EXPECT_EQ(obstack_name_of(nested), "obj allocated from function obstack");

  restore_tree_status_from(&status);
  EXPECT_EQ(function_obstack, &temporary_obstack);
  EXPECT_EQ(function_maybepermanent_obstack, &maybepermanent_obstack);
  EXPECT_EQ(current_obstack, &temporary_obstack);
  EXPECT_EQ(rtl_obstack, &maybepermanent_obstack);
}

TEST_F(Lifetimes, NestedFunctionWithOtherContextGetsItsOwnObstack) {
  temporary_allocation();
  tree_status status;
  simple_obstack_stack *list = nullptr;
  // With false the nested function gets a maybepermanent obstack of its own. It is entered in the
  // list, through which it can still be reached after the restore has switched the pointers back.
  save_tree_status_to(&status, false, &list);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->obstack, function_maybepermanent_obstack);
  temporary_allocation();
  char *kept = savealloc(16);
  preserve_data();
  restore_tree_status_from(&status);
  // Data kept for inlining survives in the list's obstack.
  EXPECT_TRUE(on(list->obstack, kept));
}

TEST_F(Lifetimes, ObstackNames) {
  char *p = permalloc(8);
  EXPECT_EQ(obstack_name_of(p), "obj allocated from permanent_obstack");
  EXPECT_TRUE(object_permanent_p(p));
  // The next free address lies in a chunk of the obstack but in no object, and the printed text
  // tells the two cases apart.
  char *free_part = obstack_lib::obstack_next_free(&permanent_obstack);
  EXPECT_EQ(obstack_name_of(free_part), "obj in free portion of obstack permanent_obstack");
  int local;
  EXPECT_EQ(obstack_name_of(&local), "obj not allocated from any obstack");
  EXPECT_FALSE(object_permanent_p(&local));
}

TEST_F(Lifetimes, ObfreeFreesBackToAMark) {
  temporary_allocation();
  // A zero-byte object has the address of the next free byte, so it can serve as a mark without
  // using memory.
  char *mark = oballoc(0);
  oballoc(5000);  // spills into a new chunk
  obfree(mark);
  EXPECT_EQ(obstack_lib::obstack_next_free(current_obstack), mark);
}

}  // namespace

// The flow record holds one function's register statistics: cleared, it
// has no tables and no mark; an analysis marks it with the function being
// compiled, and a reader stops with an internal error when the record is
// clear or another function's.
class FlowRecord : public ::testing::Test {
 protected:
  void SetUp() override { clear_flow_results(); }
  // The record is global and may hold the address of first_slot, which dies with the fixture, so
  // neither it nor current_function_decl may keep that address.
  void TearDown() override {
    clear_flow_results();
    current_function_decl = nullptr;
  }
  // A stand-in for a FUNCTION_DECL: the mark and the check compare it only.
  long first_slot = 0;
  // The address serves as an identity and must not be dereferenced, since there is no tree_node
  // behind it.
  tree_node *first = reinterpret_cast<tree_node *>(&first_slot);
};

TEST_F(FlowRecord, NamesAreTheFieldsAndClearingEmptiesThem) {
  // Equal addresses show that the global names are aliases of the record's fields, so clearing the
  // record also clears what users of the names see.
  EXPECT_EQ(&reg_n_refs, &flow_info.reg_n_refs);
  EXPECT_EQ(&regs_ever_live, &flow_info.regs_ever_live);
  EXPECT_EQ(&reg_renumber, &flow_info.reg_renumber);
  static short sets[4];
  reg_n_sets = sets;
  max_regno = 4;
  regs_ever_live[3] = 1;
  label_reaching_calls.push_back(nullptr);
  current_function_decl = first;
  note_flow_results(flow_pass::reg_scan);
  clear_flow_results();
  EXPECT_EQ(reg_n_sets, nullptr);
  EXPECT_EQ(max_regno, 0);
  EXPECT_EQ(regs_ever_live[3], 0);
  EXPECT_TRUE(label_reaching_calls.empty());
  EXPECT_EQ(flow_info.function, nullptr);
  EXPECT_EQ(flow_info.computed_by, flow_pass::none);
}

TEST_F(FlowRecord, ReadersCheckTheFunction) {
  current_function_decl = first;
  note_flow_results(flow_pass::flow_analysis);
  EXPECT_EQ(flow_info.function, first);
  EXPECT_EQ(flow_info.computed_by, flow_pass::flow_analysis);
  check_flow_results("local_alloc");  // computed for this function: passes
}

// The message needs no function: the stand-ins are not real declarations.
TEST_F(FlowRecord, AnotherFunctionsRecordIsAnInternalError) {
  current_function_decl = first;
  note_flow_results(flow_pass::reg_scan);
  // The record is still marked with first, so changing the current function makes it another
  // function's.
  current_function_decl = nullptr;
  EXPECT_EXIT(check_flow_results("local_alloc"), testing::ExitedWithCode(33),
              "internal error--local_alloc reads the register statistics of another function");
  clear_flow_results();
  // Now the record's function and the current one are both null, and the reader still stops: equal
  // addresses are not enough, the record must have been computed.
  EXPECT_EXIT(check_flow_results("combine_instructions"), testing::ExitedWithCode(33),
              "internal error--combine_instructions reads the register statistics of another function");
}
