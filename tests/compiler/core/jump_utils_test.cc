// Condition codes, jump classification, labels and their use counts,
// following jumps, deletion, redirection, inversion and comparison after
// register allocation.
#include <gtest/gtest.h>

#include "compiler/core/flags.h"
#include "compiler/core/jump_utils.h"
#include "compiler/i386/md_generators.h"
#include "compiler/core/flow.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

// Each test starts a fresh insn chain that begins with the function note, shown as "fbeg" by
// chain(). Uids then follow the order of emission, which lets the tests predict the numbers in the
// chain texts.
class JumpUtils : public ::testing::Test {
 protected:
  void SetUp() override { start_function(); }
};

TEST(Conditions, Mappings) {
  struct row {
    rtx_code code, reversed, swapped, unsigned_, signed_;
  };
  // Each row gives a code, then its results in the order of the fields. For GT: a > b is false
  // when a <= b (LE), reads b < a with the operands swapped (LT), and becomes GTU when unsigned.
  const row rows[] = {
      {NE, EQ, NE, NE, NE},     {EQ, NE, EQ, EQ, EQ},     {GE, LT, LE, GEU, GE},
      {GT, LE, LT, GTU, GT},    {LE, GT, GE, LEU, LE},    {LT, GE, GT, LTU, LT},
      {GEU, LTU, LEU, GEU, GE}, {GTU, LEU, LTU, GTU, GT}, {LEU, GTU, GEU, LEU, LE},
      {LTU, GEU, GTU, LTU, LT},
  };
  for (const row &r : rows) {
    EXPECT_EQ(reverse_condition(r.code), r.reversed) << GET_RTX_NAME(r.code);
    EXPECT_EQ(swap_condition(r.code), r.swapped) << GET_RTX_NAME(r.code);
    EXPECT_EQ(unsigned_condition(r.code), r.unsigned_) << GET_RTX_NAME(r.code);
    EXPECT_EQ(signed_condition(r.code), r.signed_) << GET_RTX_NAME(r.code);
    EXPECT_EQ(reverse_condition(reverse_condition(r.code)), r.code);
    EXPECT_EQ(swap_condition(swap_condition(r.code)), r.code);
  }
  EXPECT_DEATH(reverse_condition(PLUS), "");
}

TEST(Conditions, Dominance) {
  EXPECT_EQ(comparison_dominates_p(EQ, NE), 0);
  // The answer is 1 when the first condition being true implies the second: a < b implies a <= b,
  // but not the other way round.
  EXPECT_EQ(comparison_dominates_p(LT, LE), 1);
  EXPECT_EQ(comparison_dominates_p(LE, LT), 0);
  EXPECT_EQ(comparison_dominates_p(EQ, GEU), 1);
  EXPECT_EQ(comparison_dominates_p(GTU, NE), 1);
  // Signedness matters: 0xffffffff is above 1 when unsigned, yet as a signed 32-bit value it is -1
  // and below it.
  EXPECT_EQ(comparison_dominates_p(GTU, GE), 0);
  EXPECT_EQ(comparison_dominates_p(PLUS, PLUS), 1);
  EXPECT_EQ(comparison_dominates_p(PLUS, MINUS), 0);
}

TEST_F(JumpUtils, ReversibleComparisons) {
  rtx f = reg(DFmode, 8), g = reg(DFmode, 9);
  rtx lt_float = gen_rtx(LT, VOIDmode, f, g);
  rtx eq_float = gen_rtx(EQ, VOIDmode, f, g);
  rtx lt_int = gen_rtx(LT, VOIDmode, reg(SImode, 0), reg(SImode, 1));
  // With a NaN operand both a < b and a >= b are false, so LT on floats has no exact reverse. EQ
  // and NE stay opposites even then.
  EXPECT_EQ(can_reverse_comparison_p(lt_float, nullptr), 0);
  EXPECT_EQ(can_reverse_comparison_p(eq_float, nullptr), 1);
  EXPECT_EQ(can_reverse_comparison_p(lt_int, nullptr), 1);
  EXPECT_EQ(can_reverse_comparison_p(gen_rtx(PLUS, SImode, f, g), nullptr), 0);
  // Through cc0: what the setter compared decides.
  emit_compare(f, g);
  rtx lab = gen_label_rtx();
  rtx jump = emit_cond_jump(GT, lab);
  EXPECT_EQ(can_reverse_comparison_p(XEXP(SET_SRC(PATTERN(jump)), 0), jump), 0);
  flag_fast_math = 1;
  EXPECT_EQ(can_reverse_comparison_p(lt_float, nullptr), 1);
  flag_fast_math = 0;
  emit_compare(reg(SImode, 0), cint(3));
  rtx jump2 = emit_cond_jump(GT, lab);
  EXPECT_EQ(can_reverse_comparison_p(XEXP(SET_SRC(PATTERN(jump2)), 0), jump2), 1);
}

TEST_F(JumpUtils, Classification) {
  rtx lab = emit_new_label();
  rtx simple = emit_jump_to(lab);
  rtx cond = emit_cond_jump(EQ, lab);
  rtx inverted = emit_cond_jump(EQ, lab, true);
  rtx ret = emit_jump_insn(gen_return());
  rtx cond_ret = emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode,
                                                    gen_rtx(NE, VOIDmode, cc0_rtx, const0_rtx),
                                                    gen_rtx(RETURN, VOIDmode), pc_rtx)));
  rtx par = emit_jump_insn(gen_rtx(PARALLEL, VOIDmode,
                                   gen_rtvec(2, PATTERN(cond), gen_rtx(USE, VOIDmode, reg(SImode, 0)))));
  struct row {
    rtx insn;
    int simple, cond, in_parallel;
  };
  for (const row &r : {row{simple, 1, 1, 0}, row{cond, 0, 1, 0}, row{inverted, 0, 1, 0},
                       row{ret, 0, 0, 0}, row{cond_ret, 0, 1, 0}, row{par, 0, 0, 1}}) {
    EXPECT_EQ(simplejump_p(r.insn), r.simple) << INSN_UID(r.insn);
    EXPECT_EQ(condjump_p(r.insn), r.cond) << INSN_UID(r.insn);
    EXPECT_EQ(condjump_in_parallel_p(r.insn), r.in_parallel) << INSN_UID(r.insn);
  }

  rtx cc_set = set(cc0_rtx, reg(SImode, 0));
  rtx reg_set = set(reg(SImode, 1), reg(SImode, 0));
  rtx clobber = gen_rtx(CLOBBER, VOIDmode, reg(SImode, 1));
  EXPECT_EQ(sets_cc0_p(cc_set), 1);
  EXPECT_EQ(sets_cc0_p(reg_set), 0);
  // The -1 means that cc0 is set together with something else, so the insn does more than produce
  // a condition. A CLOBBER does not count as another set, hence the 1 in the next check.
  EXPECT_EQ(sets_cc0_p(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, cc_set, reg_set))), -1);
  EXPECT_EQ(sets_cc0_p(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, cc_set, clobber))), 1);
  EXPECT_EQ(sets_cc0_p(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, reg_set, clobber))), 0);
}

TEST_F(JumpUtils, LabelsBeforeAndAfter) {
  rtx a = emit_move(reg(SImode, 0), cint(1));
  rtx lab = emit_new_label();
  emit_line(3);
  rtx b = emit_move(reg(SImode, 0), cint(2));
  EXPECT_EQ(get_label_before(b), lab);
  EXPECT_EQ(get_label_after(a), lab);
  // Nothing follows b, so a label is made there. It comes back with a use count of 0, and counting
  // a use is left to the caller.
  rtx made = get_label_after(b);
  EXPECT_NE(made, lab);
  EXPECT_EQ(NEXT_INSN(b), made);
  EXPECT_EQ(LABEL_NUSES(made), 0);
  rtx before = get_label_before(a);
  EXPECT_EQ(NEXT_INSN(before), a);
  EXPECT_EQ(GET_CODE(PREV_INSN(before)), NOTE);
}

// A chain of n jumps, each jumping to the label of the next; the last label
// is followed by an ordinary insn.
std::vector<rtx> jump_chain_of(int n) {
  std::vector<rtx> labels;
  // A chain of n jumps needs n + 1 labels, all made first because each jump refers to a label
  // emitted after it.
  for (int i = 0; i <= n; i++) labels.push_back(gen_label_rtx());
  for (int i = 0; i < n; i++) {
    emit_label(labels[i]);
    emit_jump_to(labels[i + 1]);
  }
  emit_label(labels[n]);
  emit_move(reg(SImode, 0), cint(0));
  return labels;
}

TEST_F(JumpUtils, FollowJumps) {
  std::vector<rtx> nine = jump_chain_of(9);
  // Nine jumps can be followed. From ten[0] there are ten, and the answer is then the starting
  // label itself, not some label on the way; ten[1] has nine left and reaches the end.
  EXPECT_EQ(follow_jumps(nine[0]), nine[9]);
  EXPECT_EQ(follow_jumps(nine[4]), nine[9]);

  start_function();
  std::vector<rtx> ten = jump_chain_of(10);
  EXPECT_EQ(follow_jumps(ten[0]), ten[0]);
  EXPECT_EQ(follow_jumps(ten[1]), ten[10]);

  // A cycle back to the start, and a chain that ends in a return.
  start_function();
  rtx a = gen_label_rtx(), b = gen_label_rtx();
  emit_label(a);
  emit_jump_to(b);
  emit_label(b);
  emit_jump_to(a);
  EXPECT_EQ(follow_jumps(a), a);
  rtx c = emit_new_label();
  emit_jump_insn(gen_return());
  emit_barrier();
  EXPECT_EQ(follow_jumps(c), nullptr);

  // Before reload no jump is chained into a loop.
  start_function();
  rtx d = gen_label_rtx(), e = gen_label_rtx(), g = gen_label_rtx();
  emit_label(d);
  emit_jump_to(e);
  emit_label(e);
  emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  emit_jump_to(g);
  emit_label(g);
  emit_move(reg(SImode, 0), cint(0));
  // The loop note lies between e and its jump, so the walk stops at e; once reload_completed is
  // set it goes on to g.
  EXPECT_EQ(follow_jumps(d), e);
  reload_completed = 1;
  EXPECT_EQ(follow_jumps(d), g);

  // The label of a dispatch table is never stepped onto.
  start_function();
  rtx h = gen_label_rtx(), table = gen_label_rtx();
  emit_label(h);
  emit_jump_to(table);
  emit_label(table);
  emit_jump_insn(gen_rtx(ADDR_VEC, SImode, gen_rtvec(1, label_ref(h))));
  EXPECT_EQ(follow_jumps(h), h);
}

TEST_F(JumpUtils, MarkJumpLabelCollapsesLabels) {
  rtx l1 = emit_new_label();
  rtx l2 = emit_new_label();
  emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  rtx l3 = emit_new_label();
  emit_move(reg(SImode, 0), cint(0));
  // Emitted straight from the generator, so JUMP_LABEL and the use count are left for
  // mark_jump_label to fill in. l1 and l2 stand at the same place, and the jump is moved to the
  // last of them.
  rtx jump = emit_jump_insn(gen_jump(l1));
  mark_jump_label(PATTERN(jump), jump, 0);
  EXPECT_EQ(JUMP_LABEL(jump), l2);
  EXPECT_EQ(XEXP(SET_SRC(PATTERN(jump)), 0), l2);
  EXPECT_EQ(LABEL_NUSES(l2), 1);
  // Cross jumping passes over the loop note.
  mark_jump_label(PATTERN(jump), jump, 1);
  EXPECT_EQ(JUMP_LABEL(jump), l3);
  EXPECT_EQ(LABEL_NUSES(l3), 1);

  // An ordinary insn gets a REG_LABEL note, once.
  rtx load = emit_move(reg(SImode, 1), label_ref(l1));
  mark_jump_label(PATTERN(load), load, 0);
  mark_jump_label(PATTERN(load), load, 0);
  ASSERT_NE(REG_NOTES(load), nullptr);
  EXPECT_EQ(REG_NOTE_KIND(REG_NOTES(load)), REG_LABEL);
  EXPECT_EQ(XEXP(REG_NOTES(load), 0), l2);
  EXPECT_EQ(XEXP(REG_NOTES(load), 1), nullptr);

  rtx bad = emit_move(reg(SImode, 1), label_ref(load));
  EXPECT_DEATH(mark_jump_label(PATTERN(bad), bad, 0), "");
}

TEST_F(JumpUtils, DeletingALabelAfterABarrierDeletesTheDeadCode) {
  rtx lab = gen_label_rtx();
  rtx jump = emit_jump_to(lab);
  emit_label(lab);
  emit_line(7);
  emit_move(reg(SImode, 0), cint(0));
  emit_note(nullptr, NOTE_INSN_FUNCTION_END);
  emit_move(reg(SImode, 0), cint(1));
  rtx live = emit_new_label();
  ++LABEL_NUSES(live);
  emit_move(reg(SImode, 0), cint(2));
  EXPECT_EQ(chain(), "fbeg j2>L4 | L4/1 n7 i6 fend i8 L9/1 i10");
  // Redirecting the last jump to lab deletes it and the code it reached.
  EXPECT_EQ(redirect_jump(jump, live), 1);
  EXPECT_EQ(chain(), "fbeg j2>L9 | n7 L9/2 i10");
}

TEST_F(JumpUtils, RedirectToTheSameLabelChangesNothing) {
  rtx lab = gen_label_rtx();
  rtx jump = emit_jump_to(lab);
  emit_label(lab);
  // Taking the old use away first would bring the count from 1 to 0, and the label would be
  // deleted while still the target.
  EXPECT_EQ(redirect_jump(jump, lab), 1);
  EXPECT_EQ(LABEL_NUSES(lab), 1);
  EXPECT_EQ(chain(), "fbeg j2>L4 | L4/1");
}

TEST_F(JumpUtils, NamedLabelsBecomeNotes) {
  rtx named = gen_label_rtx();
  LABEL_NAME(named) = "out";
  emit_label(named);
  rtx plain = emit_new_label();
  emit_move(reg(SImode, 0), cint(0));
  delete_insn(named);
  delete_insn(plain);
  EXPECT_EQ(chain(), "fbeg dlab i4");
  // Deleting again changes nothing and answers the next live insn.
  EXPECT_EQ(delete_insn(plain), NEXT_INSN(named));

  // Without optimisation deleted insns are only marked.
  start_function();
  optimize = 0;
  rtx lab = gen_label_rtx();
  emit_jump_to(lab);
  emit_label(lab);
  rtx first = NEXT_INSN(get_insns());
  delete_insn(first);
  // The ~ marks deleted insns that are still in the chain. Deleting the jump also took its barrier
  // and, with the use count down to 0, the label.
  EXPECT_EQ(chain(), "fbeg ~j2>L4 ~| ~L4/0");
}

TEST_F(JumpUtils, DeletingATableLabelDeletesTheTable) {
  rtx a = emit_new_label();
  rtx b = emit_new_label();
  emit_move(reg(SImode, 0), cint(0));
  // The table refers to each label once, and deleting it takes those uses away: a goes from 2 to 1
  // and stays, b from 1 to 0 and is deleted.
  LABEL_NUSES(a) = 2;
  LABEL_NUSES(b) = 1;
  rtx table = emit_new_label();
  emit_jump_insn(gen_rtx(ADDR_VEC, SImode, gen_rtvec(2, label_ref(a), label_ref(b))));
  emit_move(reg(SImode, 0), cint(1));
  delete_insn(table);
  EXPECT_EQ(chain(), "fbeg L2/1 i4 i7");
}

TEST_F(JumpUtils, DeletingAConditionalJumpDeletesItsCompare) {
  rtx lab = gen_label_rtx();
  rtx r60 = reg(SImode, 60);
  emit_move(r60, cint(5));
  emit_compare(r60, cint(0));
  rtx jump = emit_cond_jump(EQ, lab);
  emit_label(lab);
  // The extra use keeps the label when the jump's own is taken away: 2 goes down to 1.
  LABEL_NUSES(lab)++;
  // This note on the compare says that r60 dies there. It is what allows the store into r60 to be
  // deleted once the compare is gone.
  REG_NOTES(PREV_INSN(jump)) =
      gen_rtx(EXPR_LIST, static_cast<machine_mode>(REG_DEAD), r60, nullptr);
  delete_jump(jump);
  // The compare went with the jump, and the store that fed only it too.
  EXPECT_EQ(chain(), "fbeg L5/1");
}

TEST_F(JumpUtils, InvertJump) {
  rtx l1 = gen_label_rtx(), l2 = gen_label_rtx();
  emit_compare(reg(SImode, 0), cint(0));
  rtx jump = emit_cond_jump(LT, l1);
  emit_label(l1);
  emit_label(l2);
  ++LABEL_NUSES(l2);
  EXPECT_EQ(invert_jump(jump, l2), 1);
  rtx src = SET_SRC(PATTERN(jump));
  EXPECT_EQ(GET_CODE(XEXP(src, 0)), GE);
  EXPECT_EQ(XEXP(XEXP(src, 1), 0), l2);
  EXPECT_EQ(JUMP_LABEL(jump), l2);
  // l1 was insn 4 and lost its only use, so it is gone; l2 has the jump's use and the one added
  // above.
  EXPECT_EQ(chain(), "fbeg i2 j3>L5 L5/2");

  // A change the recogniser refuses leaves the jump as it was: no i386 jump
  // tests a register against zero by itself.
  rtx l4 = gen_label_rtx();
  rtx test = gen_rtx(GE, VOIDmode, reg(SImode, 0), const0_rtx);
  rtx odd = emit_jump_insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, test, label_ref(l4), pc_rtx)));
  JUMP_LABEL(odd) = l4;
  ++LABEL_NUSES(l4);
  emit_label(l4);
  EXPECT_EQ(invert_jump(odd, l4), 0);
  // The comparison is the same rtx as before, so the attempt was undone and not replaced by an
  // equal copy.
  EXPECT_EQ(XEXP(SET_SRC(PATTERN(odd)), 0), test);
  EXPECT_EQ(GET_CODE(test), GE);
  EXPECT_EQ(GET_CODE(XEXP(SET_SRC(PATTERN(odd)), 1)), LABEL_REF);

  // An ordered float comparison swaps the arms instead.
  rtx l3 = gen_label_rtx();
  emit_compare(reg(DFmode, 8), reg(DFmode, 9));
  rtx fjump = emit_cond_jump(LT, l3);
  emit_label(l3);
  // GE would be a wrong reverse of LT with a NaN, so the condition stays and the label and pc
  // trade places.
  EXPECT_EQ(invert_jump(fjump, l3), 1);
  rtx fsrc = SET_SRC(PATTERN(fjump));
  EXPECT_EQ(GET_CODE(XEXP(fsrc, 0)), LT);
  EXPECT_EQ(GET_CODE(XEXP(fsrc, 1)), PC);
  EXPECT_EQ(GET_CODE(XEXP(fsrc, 2)), LABEL_REF);
}

TEST_F(JumpUtils, RedirectToAReturnAndBack) {
  reload_completed = 1;
  set_simple_epilogue(true);
  rtx lab = gen_label_rtx();
  rtx jump = emit_jump_to(lab);
  emit_label(lab);
  // Without this use the change to a return would bring the count to 0 and delete lab before the
  // jump can be sent back.
  ++LABEL_NUSES(lab);
  EXPECT_EQ(redirect_jump(jump, nullptr), 1);
  EXPECT_EQ(GET_CODE(PATTERN(jump)), RETURN);
  EXPECT_EQ(LABEL_NUSES(lab), 1);
  EXPECT_EQ(redirect_jump(jump, lab), 1);
  EXPECT_TRUE(simplejump_p(jump));
  EXPECT_EQ(LABEL_NUSES(lab), 2);
}

TEST_F(JumpUtils, SqueezeNotes) {
  rtx beg = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  rtx a = emit_move(reg(SImode, 0), cint(0));
  emit_note(nullptr, NOTE_INSN_BLOCK_BEG);
  rtx b = emit_move(reg(SImode, 0), cint(1));
  // The range starts at a note that gets moved out, so the new start, a, is returned. Both notes
  // keep their order in front of it.
  EXPECT_EQ(squeeze_notes(beg, b), a);
  EXPECT_EQ(chain(), "fbeg lbeg bbeg i3 i5");
}

TEST_F(JumpUtils, TrueRegnumAndRenumberedEquality) {
  short renumber[70];
  for (short &r : renumber) r = -1;
  // Pseudo 60 now lives in hard register 3, while -1 leaves 61 without one.
  renumber[60] = 3;
  rtx r60 = reg(SImode, 60), r61 = reg(SImode, 61), bx = reg(SImode, 3);
  EXPECT_EQ(true_regnum(r60), 60);
  reg_renumber = renumber;
  EXPECT_EQ(true_regnum(r60), 3);
  EXPECT_EQ(true_regnum(r61), 61);
  EXPECT_EQ(true_regnum(gen_rtx(SUBREG, SImode, reg(DImode, 0), 1)), 1);
  // Word 1 of pseudo 60 is one register past its hard register: 3 + 1 = 4. Pseudo 61 has none to
  // count from, so its answer is -1.
  EXPECT_EQ(true_regnum(gen_rtx(SUBREG, SImode, reg(DImode, 60), 1)), 4);
  EXPECT_EQ(true_regnum(gen_rtx(SUBREG, SImode, reg(DImode, 61), 1)), -1);
  EXPECT_EQ(true_regnum(cint(1)), -1);

  EXPECT_EQ(rtx_renumbered_equal_p(r60, bx), 1);
  EXPECT_EQ(rtx_renumbered_equal_p(r61, bx), 0);
  EXPECT_EQ(rtx_renumbered_equal_p(gen_rtx(PLUS, SImode, r60, cint(4)),
                                   gen_rtx(PLUS, SImode, cint(4), bx)),
            1);
  EXPECT_EQ(rtx_renumbered_equal_p(gen_rtx(MINUS, SImode, r60, cint(4)),
                                   gen_rtx(MINUS, SImode, cint(4), bx)),
            0);
  // Two labels at one place are equal.
  rtx l1 = emit_new_label(), l2 = emit_new_label();
  emit_move(r60, cint(0));
  EXPECT_EQ(rtx_renumbered_equal_p(label_ref(l1), label_ref(l2)), 1);
  // renumber is a local array, so the global must stop pointing at it before the test ends; the
  // last check also needs the table gone.
  reg_renumber = nullptr;
  EXPECT_EQ(rtx_renumbered_equal_p(r60, bx), 0);
}

}  // namespace
}  // namespace compiler
