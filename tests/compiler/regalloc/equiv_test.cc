// Register equivalences and copy optimisation before local allocation.
#include "compiler/regalloc/alloc.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {

namespace regalloc_test {
namespace {


// Builds short insn chains by hand and checks how update_equiv_regs rewrites them and their notes.
// Each case that calls it first emits its insns, then runs analyse, then makes the call, and
// compares notes, operands and the reg_* tables with their state before. The tables and
// flag_expensive_optimizations are globals, so table-driven cases call SetUp again on every pass
// to start from a new chain with the flag cleared. The last test needs no chain and queries
// memref_referenced_p directly.
class Equiv : public Chain {
 protected:
  void SetUp() override {
    Chain::SetUp();
    flag_expensive_optimizations = 0;
  }
  // The flag is global and would otherwise leak into tests that run later in the same process.
  void TearDown() override { flag_expensive_optimizations = 0; }
  // Call it after the last insn is emitted, so that the live lengths, reference counts and death
  // notes cover the whole chain.
  void analyse() {
    reg_scan(get_insns(), max_reg_num(), 0);
    flow_analysis(get_insns(), max_reg_num(), nullptr);
  }
};

// Each call makes a new MEM, so two slots with the same offset must be compared with rtx_equal_p,
// not by pointer.
rtx slot(int offset) { return mem(plus(reg(SImode, 6), cint(offset))); }

rtx equiv_note(rtx insn) { return find_reg_note(insn, REG_EQUIV, nullptr); }

TEST_F(Equiv, LoadFromASlotIsEquivalentUntilACallMayChangeIt) {
  // A call may write the slot while p is live, which rules out the equivalence unless the MEM is
  // marked unchanging.
  struct Case {
    bool call, unchanging, equiv;
  } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const Case &c : cases) {
    SetUp();
    rtx p = pseudo[0];
    rtx m = slot(-4);
    if (c.unchanging) set_rtx_flag(m, RTX_U_FLAG, true);
    rtx load = emit_insn(set(p, m));
    if (c.call) call();
    emit_insn(set(reg(SImode, 0), p));
    emit_insn(use(reg(SImode, 0)));
    analyse();
    // Read beforehand because update_equiv_regs doubles the length in place when it records an
    // equivalence.
    int length = reg_live_length[REGNO(p)];
    update_equiv_regs();
    rtx note = equiv_note(load);
    ASSERT_EQ(note != nullptr, c.equiv) << c.call << c.unchanging;
    if (c.equiv) {
      EXPECT_EQ(XEXP(note, 0), m);
      EXPECT_EQ(reg_live_length[REGNO(p)], 2 * length);
    } else {
      EXPECT_EQ(reg_live_length[REGNO(p)], length);
    }
  }
}

TEST_F(Equiv, StoreIntoASlotMakesTheSlotTheRegistersHome) {
  rtx p = pseudo[0];
  // The sum is no constant, so the expected equivalence comes from the later store, yet its note
  // lands on this insn.
  rtx init = emit_insn(set(p, plus(reg(SImode, 0), cint(1))));
  emit_insn(set(slot(-8), p));
  analyse();
  update_equiv_regs();
  ASSERT_TRUE(equiv_note(init));
  EXPECT_TRUE(rtx_equal_p(XEXP(equiv_note(init), 0), slot(-8)));
}

TEST_F(Equiv, ConstantSetOnceIsSubstitutedIntoItsOneUseInAnotherBlock) {
  rtx p = pseudo[0];
  rtx label = gen_label_rtx();
  rtx init = emit_insn(set(p, cint(5)));
  add_note(init, REG_EQUAL, cint(5));
  branch_to(label);
  emit_insn(set(slot(-4), cint(0)));
  emit_label(label);
  LABEL_NUSES(label) = 1;
  rtx user = emit_insn(set(reg(SImode, 0), p));
  emit_insn(use(reg(SImode, 0)));
  analyse();
  // A negative block means p is not confined to one block; the two references are its set and its
  // single use.
  ASSERT_LT(reg_basic_block[REGNO(p)], 0);
  ASSERT_EQ(reg_n_refs[REGNO(p)], 2);
  update_equiv_regs();
  EXPECT_TRUE(deleted_note(init));
  EXPECT_EQ(reg_n_refs[REGNO(p)], 0);
  EXPECT_TRUE(rtx_equal_p(SET_SRC(PATTERN(user)), cint(5)));
  EXPECT_FALSE(has_note(user, REG_DEAD, REGNO(p)));
}

TEST_F(Equiv, ConstantNoteBecomesAnEquivalenceInItsOwnBlock) {
  rtx p = pseudo[0];
  rtx init = emit_insn(set(p, cint(7)));
  add_note(init, REG_EQUAL, cint(7));
  rtx user = emit_insn(set(reg(SImode, 0), p));
  emit_insn(use(reg(SImode, 0)));
  analyse();
  int length = reg_live_length[REGNO(p)];
  update_equiv_regs();
  ASSERT_TRUE(equiv_note(init));
  EXPECT_FALSE(find_reg_note(init, REG_EQUAL, nullptr));
  EXPECT_EQ(reg_live_length[REGNO(p)], 2 * length);
  // Used in one block: no substitution.
  EXPECT_EQ(SET_SRC(PATTERN(user)), p);
}

// q = 1; p = q; slot = q (q dies); reg0 = p.
TEST_F(Equiv, CopyWhoseSourceDiesLaterReadsTheDestinationInBetween) {
  struct Case {
    bool expensive, label, changed;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const Case &c : cases) {
    SetUp();
    // Must follow SetUp, which clears the flag.
    flag_expensive_optimizations = c.expensive;
    rtx q = pseudo[1], p = pseudo[0];
    emit_insn(set(q, cint(1)));
    rtx copy = emit_insn(set(p, q));
    rtx label = gen_label_rtx();
    // The label ends the block between the copy and the death of q, so the store must keep reading
    // q.
    if (c.label) {
      emit_label(label);
      LABEL_NUSES(label) = 1;
    }
    rtx store = emit_insn(set(slot(-4), q));
    emit_insn(set(reg(SImode, 0), p));
    emit_insn(use(reg(SImode, 0)));
    analyse();
    ASSERT_TRUE(has_note(store, REG_DEAD, REGNO(q)));
    update_equiv_regs();
    // With the store reading p, q is last used by the copy, so its death note moves there.
    EXPECT_EQ(SET_SRC(PATTERN(store)) == p, c.changed) << c.expensive << c.label;
    EXPECT_EQ(has_note(copy, REG_DEAD, REGNO(q)), c.changed);
    EXPECT_EQ(has_note(store, REG_DEAD, REGNO(q)), !c.changed);
    EXPECT_GE(reg_live_length[REGNO(q)], 2);
  }
}

// q = 1; p = q (q dies); slot = p; q = p (p dies); reg0 = q.
TEST_F(Equiv, CopyBackMakesBothCopiesCopiesOfTheSource) {
  flag_expensive_optimizations = 1;
  rtx q = pseudo[1], p = pseudo[0];
  emit_insn(set(q, plus(reg(SImode, 0), cint(1))));
  rtx copy = emit_insn(set(p, q));
  rtx store = emit_insn(set(slot(-4), p));
  rtx back = emit_insn(set(q, p));
  emit_insn(set(reg(SImode, 0), q));
  emit_insn(use(reg(SImode, 0)));
  analyse();
  ASSERT_TRUE(has_note(copy, REG_DEAD, REGNO(q)));
  ASSERT_TRUE(has_note(back, REG_DEAD, REGNO(p)));
  update_equiv_regs();
  // With p replaced by q throughout, copy and back both end as q = q.
  EXPECT_EQ(SET_DEST(PATTERN(copy)), q);
  EXPECT_EQ(SET_SRC(PATTERN(copy)), q);
  EXPECT_EQ(SET_SRC(PATTERN(store)), q);
  EXPECT_EQ(SET_SRC(PATTERN(back)), q);
  // q now lives on past the copy and p is gone, so neither old death note may remain.
  EXPECT_FALSE(has_note(copy, REG_DEAD, REGNO(q)));
  EXPECT_FALSE(has_note(back, REG_DEAD, REGNO(p)));
}

TEST_F(Equiv, MemoryReferencedThroughAStoreAddressOrASource) {
  rtx m = slot(-4);
  EXPECT_TRUE(memref_referenced_p(m, set(reg(SImode, 0), slot(-4))));
  // Being the destination of a store does not count as a reference, but being read to form its
  // address does, as the next check shows.
  EXPECT_FALSE(memref_referenced_p(m, set(slot(-4), reg(SImode, 0))));
  EXPECT_TRUE(memref_referenced_p(m, set(mem(slot(-4)), cint(0))));
  EXPECT_FALSE(memref_referenced_p(m, set(reg(SImode, 0), slot(-8))));
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
