// The common-subexpression pass on hand-built chains: equal sources share a
// register, constants give notes, known conditions turn jumps around, and
// dead insns go afterwards.
#include <gtest/gtest.h>

#include "compiler/core/flags.h"
#include "compiler/optimize/cse/cse.h"
#include "compiler/optimize/cse/cse_internal.h"
#include "compiler/optimize/optimize.h"
#include "compiler/core/flow.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

// Runs the pass, or one of its routines, on short insn chains and then inspects the same insns,
// since they are rewritten, annotated or deleted in place. The fixture starts a fresh function
// with jump following, block skipping and the expensive optimizations off. The first tests go
// through run(), while the dead-insn and hashing tests call their routine directly, without
// cse_main having run.
class Cse : public ::testing::Test {
 protected:
  void SetUp() override {
    start_function();
    flag_cse_follow_jumps = 0;
    flag_cse_skip_blocks = 0;
    flag_expensive_optimizations = 0;
  }
  static int run() {
    rtx insns = get_insns();
    // The scan comes first because cse_main relies on the register-use tables it fills.
    reg_scan(insns, max_reg_num(), 0);
    return cse_main(insns, max_reg_num(), 0, nullptr);
  }
  static rtx plus(rtx a, rtx b) { return gen_rtx(PLUS, SImode, a, b); }
  static rtx note_of(rtx insn, reg_note kind) { return find_reg_note(insn, kind, nullptr); }
};

TEST_F(Cse, EqualSourcesShareARegister) {
  rtx r71 = gen_reg_rtx(SImode), r72 = gen_reg_rtx(SImode), r70 = gen_reg_rtx(SImode);
  emit_move(r71, gen_rtx(MEM, SImode, frame_pointer_rtx));
  emit_move(r72, plus(r71, cint(4)));
  // r72 already holds r71 + 4, so this source becomes a plain copy of r72.
  rtx second = emit_move(r70, plus(r71, cint(4)));
  emit_insn(gen_rtx(USE, VOIDmode, r70));
  run();
  rtx src = SET_SRC(PATTERN(second));
  ASSERT_EQ(GET_CODE(src), REG);
  EXPECT_EQ(REGNO(src), REGNO(r72));
}

TEST_F(Cse, ConstantsFoldAndGiveNotes) {
  rtx r70 = gen_reg_rtx(SImode), r71 = gen_reg_rtx(SImode);
  rtx zero = emit_move(r70, const0_rtx);
  // The insn before leaves 0 in r70, so this store gets a REG_WAS_0 note pointing at that insn.
  rtx five = emit_move(r70, cint(5));
  rtx sum = emit_move(r71, plus(r70, cint(3)));
  emit_insn(gen_rtx(USE, VOIDmode, r71));
  run();
  EXPECT_EQ(SET_SRC(PATTERN(sum)), cint(8)) << "x = 5; x + 3 is 8";
  ASSERT_NE(note_of(sum, REG_EQUAL), nullptr);
  EXPECT_EQ(XEXP(note_of(sum, REG_EQUAL), 0), cint(8));
  rtx was0 = note_of(five, REG_WAS_0);
  ASSERT_NE(was0, nullptr);
  EXPECT_EQ(XEXP(was0, 0), zero);
}

TEST_F(Cse, KnownConditionsTurnJumps) {
  struct row {
    rtx_code code;
    bool taken;
  };
  for (row t : {row{EQ, true}, row{NE, false}}) {
    start_function();
    rtx r70 = gen_reg_rtx(SImode), r71 = gen_reg_rtx(SImode);
    rtx label = gen_label_rtx();
    // A register compared with itself: the test's recogniser would accept
    // constants in the comparison, which the target's does not.
    emit_move(r70, gen_rtx(MEM, SImode, frame_pointer_rtx));
    // Both operands are the same register, so the outcome is known whatever was loaded: EQ always
    // jumps, NE never does.
    emit_compare(r70, r70);
    rtx jump = emit_cond_jump(t.code, label);
    rtx skipped = emit_move(r71, cint(1));
    emit_label(label);
    emit_insn(gen_rtx(USE, VOIDmode, r71));
    EXPECT_NE(run(), 0);
    if (t.taken) {
      // An unconditional jump, a barrier after it, the code up to the
      // label gone.
      rtx j = NEXT_INSN(NEXT_INSN(NEXT_INSN(get_insns())));
      while (j != nullptr && GET_CODE(j) != JUMP_INSN) j = NEXT_INSN(j);
      ASSERT_NE(j, nullptr);
      EXPECT_EQ(GET_CODE(SET_SRC(PATTERN(j))), LABEL_REF);
      EXPECT_EQ(GET_CODE(NEXT_INSN(j)), BARRIER);
      EXPECT_TRUE(INSN_DELETED_P(skipped));
      EXPECT_EQ(LABEL_NUSES(label), 1);
    } else {
      EXPECT_EQ(GET_CODE(jump), NOTE) << "a jump never taken is deleted";
      EXPECT_EQ(NOTE_LINE_NUMBER(jump), NOTE_INSN_DELETED);
      // This jump was the label's one use, so the count drops to 0; in the taken case the
      // rewritten jump keeps it at 1.
      EXPECT_EQ(LABEL_NUSES(label), 0);
      EXPECT_FALSE(INSN_DELETED_P(skipped));
    }
  }
}

TEST_F(Cse, DeadInsnsGoAfterThePass) {
  rtx r70 = gen_reg_rtx(SImode), r71 = gen_reg_rtx(SImode), r72 = gen_reg_rtx(SImode);
  // A move of r70 to itself goes even though r70 is read later, by the add and as the address of
  // the volatile load.
  rtx self = emit_move(r70, r70);
  rtx unused = emit_move(r71, plus(r70, cint(1)));
  rtx chained = emit_move(r72, cint(2));
  // Nothing reads r71, so this insn is dead, and it held the only use of r72; one call removes
  // both.
  rtx uses_chained = emit_move(r71, plus(r72, cint(1)));
  rtx vol = gen_rtx(MEM, SImode, r70);
  set_rtx_flag(vol, RTX_V_FLAG, true);
  rtx keep = emit_move(gen_reg_rtx(SImode), vol);
  rtx first = emit_move(gen_reg_rtx(SImode), cint(3));
  rtx last = emit_move(gen_reg_rtx(SImode), cint(4));
  // Nothing reads either destination, so it is these notes, each pointing at the other insn, that
  // keep the pair.
  REG_NOTES(first) = gen_rtx(INSN_LIST, static_cast<machine_mode>(REG_LIBCALL), last, nullptr);
  REG_NOTES(last) = gen_rtx(INSN_LIST, static_cast<machine_mode>(REG_RETVAL), first, nullptr);
  delete_dead_from_cse(get_insns(), max_reg_num());
  EXPECT_TRUE(INSN_DELETED_P(self));
  EXPECT_TRUE(INSN_DELETED_P(unused));
  EXPECT_TRUE(INSN_DELETED_P(uses_chained));
  EXPECT_TRUE(INSN_DELETED_P(chained)) << "dead once its only user went";
  EXPECT_FALSE(INSN_DELETED_P(keep)) << "a volatile read has side effects";
  EXPECT_FALSE(INSN_DELETED_P(first)) << "a libcall sequence stays whole";
  EXPECT_FALSE(INSN_DELETED_P(last));
}

TEST_F(Cse, NonFixedHardRegistersAreNeverRecorded) {
  int qty[17];
  for (int i = 0; i < 17; i++) qty[i] = i;
  // canon_hash looks registers up in reg_qty, which is set by hand here because cse_main has not
  // run.
  cse::reg_qty = qty;
  cse::do_not_record = 0;
  cse::canon_hash(plus(reg(SImode, 0), cint(4)), SImode);
  EXPECT_EQ(cse::do_not_record, 1);
  cse::do_not_record = 0;
  cse::canon_hash(plus(frame_pointer_rtx, cint(4)), SImode);
  EXPECT_EQ(cse::do_not_record, 0);
  // qty is local, so the global must not go on pointing at it.
  cse::reg_qty = nullptr;
}

}  // namespace
}  // namespace compiler
