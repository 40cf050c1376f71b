// Stack slots of the frame: offsets and alignments of locals and
// temporaries.
#include "tests/compiler/expand/expand_fixture.h"

namespace compiler::expand_test {
namespace {

using Slots = Function;

TEST_F(Slots, LocalOffsetsAndAlignments) {
  const struct {
    int start;
    machine_mode mode;
    int size;
    int align;
    bool align_double;
    int offset;
  } cases[] = {
      {-6, SImode, 4, 0, false, -12},   // rounded to -8 before the size is taken
      {-3, QImode, 1, 0, false, -4},    // a byte needs no rounding
      {-2, DFmode, 8, 0, false, -12},   // capped at four bytes
      {-4, DFmode, 8, 0, true, -16},    // eight with -malign-double
      {-2, DCmode, 16, 0, true, -24},   // the component size counts
      {0, BLKmode, 6, -1, false, -8},   // size rounded up to the alignment
      {-2, BLKmode, 6, 0, false, -10},  // block: biggest alignment, size kept
      {-4, SImode, 4, 64, false, -12},  // an alignment in bits
  };
  for (const auto &c : cases) {
    frame_offset = c.start;
    target_flags = c.align_double ? (target_flags | MASK_ALIGN_DOUBLE) : (target_flags & ~MASK_ALIGN_DOUBLE);
    rtx x = assign_stack_local(c.mode, c.size, c.align);
    EXPECT_EQ(frame_offset, c.offset) << c.start << " " << c.size;
    EXPECT_EQ(slot_offset(x), c.offset);
    EXPECT_EQ(GET_MODE(x), c.mode);
    EXPECT_EQ(XEXP(x, 0) == nullptr ? -1 : REGNO(XEXP(XEXP(x, 0), 0)), VIRTUAL_STACK_VARS_REGNUM);
    EXPECT_EQ(XEXP(stack_slot_list, 0), x);
  }
  EXPECT_EQ(get_frame_size(), 12);
}

TEST_F(Slots, AfterInstantiationSlotsUseTheFramePointer) {
  virtuals_instantiated = 1;
  rtx x = assign_stack_local(SImode, 4, 0);
  EXPECT_EQ(text(x), "(mem:SI (plus:SI (reg:SI 6 %ebp) (const_int -4)))");
}

TEST_F(Slots, StatementTemporariesAreReused) {
  rtx a = assign_stack_temp(BLKmode, 12, 0);
  free_temp_slots();
  rtx b = assign_stack_temp(BLKmode, 12, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(frame_offset, -12);
  // The slot is in use now: a second request gets a new one.
  rtx c = assign_stack_temp(BLKmode, 12, 0);
  EXPECT_NE(c, b);
  EXPECT_EQ(frame_offset, -24);
}

TEST_F(Slots, ModesMustMatch) {
  assign_stack_temp(DImode, 8, 0);
  free_temp_slots();
  rtx s = assign_stack_temp(SImode, 4, 0);
  EXPECT_EQ(slot_offset(s), -12);
}

TEST_F(Slots, BestFitBlockIsSplit) {
  rtx big = assign_stack_temp(BLKmode, 24, 0);
  ASSERT_EQ(slot_offset(big), -24);
  free_temp_slots();
  rtx small = assign_stack_temp(BLKmode, 8, 0);
  EXPECT_EQ(small, big);
  // The remainder is a free 16-byte slot 8 bytes above.
  rtx rest = assign_stack_temp(BLKmode, 16, 0);
  EXPECT_EQ(slot_offset(rest), -16);
  EXPECT_EQ(frame_offset, -24);
}

TEST_F(Slots, SmallRemainderIsNotSplit) {
  target_flags |= MASK_ALIGN_DOUBLE;
  assign_stack_temp(BLKmode, 16, 0);
  free_temp_slots();
  rtx s = assign_stack_temp(BLKmode, 10, 0);  // rounded to 16: nothing left over
  EXPECT_EQ(slot_offset(s), -16);
  rtx t = assign_stack_temp(BLKmode, 8, 0);
  EXPECT_EQ(slot_offset(t), -24);
}

TEST_F(Slots, AdjacentFreeBlocksMerge) {
  assign_stack_temp(BLKmode, 8, 0);
  assign_stack_temp(BLKmode, 8, 0);
  free_temp_slots();
  rtx s = assign_stack_temp(BLKmode, 16, 0);
  EXPECT_EQ(frame_offset, -16);
  EXPECT_EQ(slot_offset(s), -16);
}

TEST_F(Slots, LevelsAndKeep) {
  push_temp_slots();
  rtx kept = assign_stack_temp(SImode, 4, 1);
  rtx plain = assign_stack_temp(SImode, 4, 0);
  free_temp_slots();
  // The kept slot survives the statement; the other is free again.
  EXPECT_EQ(assign_stack_temp(SImode, 4, 0), plain);
  pop_temp_slots();
  EXPECT_EQ(temp_slot_level, 0);
  // Closing the level freed both.
  EXPECT_EQ(assign_stack_temp(SImode, 4, 0), plain);
  EXPECT_EQ(assign_stack_temp(SImode, 4, 0), kept);
}

TEST_F(Slots, TargetLevelTemporaries) {
  target_temp_slot_level = 0;
  push_temp_slots();
  rtx t = assign_stack_temp(SImode, 4, 2);
  free_temp_slots();
  pop_temp_slots();
  // It belongs to the outer level, so neither freeing above touched it.
  rtx u = assign_stack_temp(SImode, 4, 0);
  EXPECT_NE(u, t);
  free_temp_slots();
  EXPECT_EQ(assign_stack_temp(SImode, 4, 0), u);
  EXPECT_EQ(assign_stack_temp(SImode, 4, 0), t);
}

TEST_F(Slots, PreserveMovesSlotsOut) {
  push_temp_slots();
  rtx taken = assign_stack_temp(SImode, 4, 0);
  rtx other = assign_stack_temp(SImode, 4, 0);
  mark_temp_addr_taken(taken);
  preserve_temp_slots(nullptr);
  free_temp_slots();
  // Only the slot whose address was taken lives on.
  EXPECT_EQ(assign_stack_temp(SImode, 4, 0), other);
  EXPECT_NE(assign_stack_temp(SImode, 4, 0), taken);
  pop_temp_slots();

  push_temp_slots();
  rtx value = assign_stack_temp(DImode, 8, 0);
  preserve_temp_slots(value);
  free_temp_slots();
  EXPECT_NE(assign_stack_temp(DImode, 8, 0), value);
  pop_temp_slots();
}

TEST_F(Slots, KeptPastLevelLivesUntilTheOuterLevelEnds) {
  push_temp_slots();
  push_temp_slots();
  rtx moved = assign_stack_temp(SImode, 4, 1);
  rtx stays = assign_stack_temp(SImode, 4, 1);
  keep_temp_slot_past_level(moved);
  pop_temp_slots();
  // The inner level's end freed only the slot left at it.
  EXPECT_EQ(assign_stack_temp(SImode, 4, 1), stays);
  rtx fresh = assign_stack_temp(SImode, 4, 1);
  EXPECT_NE(fresh, moved);
  EXPECT_NE(fresh, stays);
  // A slot of an outer level, and what is no slot, are left alone.
  push_temp_slots();
  keep_temp_slot_past_level(moved);
  keep_temp_slot_past_level(gen_rtx(REG, SImode, 40));
  keep_temp_slot_past_level(nullptr);
  pop_temp_slots();
  EXPECT_NE(assign_stack_temp(SImode, 4, 0), moved);
  pop_temp_slots();
  // The outer level's end freed it.
  rtx again[4];
  bool found = false;
  for (rtx &a : again) {
    a = assign_stack_temp(SImode, 4, 0);
    found = found || a == moved;
  }
  EXPECT_TRUE(found);
}

TEST_F(Slots, AddressesCopiedIntoRegistersFindTheSlot) {
  rtx s = assign_stack_temp(SImode, 4, 0);
  rtx r1 = gen_rtx(REG, SImode, 40);
  rtx r2 = gen_rtx(REG, SImode, 41);
  EXPECT_EQ(find_temp_slot_from_address(r1), nullptr);
  update_temp_slot_address(XEXP(s, 0), r1);
  update_temp_slot_address(r1, r2);
  ASSERT_NE(find_temp_slot_from_address(r2), nullptr);
  EXPECT_EQ(find_temp_slot_from_address(r1)->slot, s);
  EXPECT_EQ(find_temp_slot_from_address(r2)->slot, s);
  // Identity, not equal structure.
  EXPECT_EQ(find_temp_slot_from_address(copy_rtx(XEXP(s, 0))), nullptr);
}

TEST_F(Slots, VariableSizeTemporaryIsAnInternalError) {
  EXPECT_DEATH(assign_stack_temp(BLKmode, -1, 0), "");
}

}  // namespace
}  // namespace compiler::expand_test
