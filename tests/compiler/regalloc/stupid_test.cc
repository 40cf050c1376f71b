// Allocation without optimisation: life ranges, ordering and the hard
// registers chosen.
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {
namespace regalloc_test {
namespace {

using Stupid = Chain;

void allocate() { stupid_life_analysis(get_insns(), max_reg_num(), nullptr); }

TEST_F(Stupid, LongerLivesFirstEachInTheFirstFreeRegister) {
  rtx p = pseudo[0], q = pseudo[1], r = pseudo[2];
  emit_insn(set(p, cint(1)));
  emit_insn(set(q, cint(2)));
  emit_insn(set(r, plus(q, cint(1))));
  emit_insn(set(mem(r), p));
  rtx gone = gen_reg_rtx(SImode);
  emit_insn(set(gone, cint(0)));
  regno_reg_rtx[REGNO(gone)] = nullptr;
  allocate();
  EXPECT_EQ(reg_renumber[REGNO(gone)], -1);
  EXPECT_EQ(reg_renumber[REGNO(p)], 0);
  EXPECT_EQ(reg_renumber[REGNO(q)], 1);
  // A set keeps its register two serial numbers on, so r overlaps q.
  EXPECT_EQ(reg_renumber[REGNO(r)], 2);
  EXPECT_EQ(reg_n_refs[REGNO(p)], 2);
  EXPECT_EQ(reg_n_deaths[REGNO(p)], 1);
  for (int v = 17; v <= 20; v++) EXPECT_EQ(reg_renumber[v], -1);
  EXPECT_EQ(reg_renumber[REGNO(pseudo[3])], 0);
  EXPECT_EQ(reg_renumber[6], 6);
}

TEST_F(Stupid, SetButNeverUsedStillAvoidsTheOtherOutputs) {
  emit_insn(parallel2(set(pseudo[0], cint(1)), set(reg(SImode, 0), cint(2))));
  emit_insn(use(reg(SImode, 0)));
  allocate();
  EXPECT_EQ(reg_renumber[REGNO(pseudo[0])], 1);
}

TEST_F(Stupid, PseudoAcrossACallGetsACallSavedRegister) {
  rtx p = pseudo[0];
  emit_insn(set(p, cint(1)));
  call();
  emit_insn(use(p));
  // Used before any set: its calls are not counted.
  emit_insn(use(pseudo[1]));
  call();
  emit_insn(set(pseudo[1], cint(2)));
  emit_insn(use(reg(SImode, 0)));
  allocate();
  EXPECT_EQ(reg_n_calls_crossed[REGNO(p)], 1);
  EXPECT_EQ(reg_renumber[REGNO(p)], 3);
  EXPECT_EQ(reg_n_calls_crossed[REGNO(pseudo[1])], 0);
}

TEST_F(Stupid, CallSavedRegistersBusyMeansMemory) {
  rtx p = pseudo[0];
  emit_insn(set(p, cint(1)));
  call();
  emit_insn(use(gen_rtx(PARALLEL, VOIDmode,
                        gen_rtvec(4, p, reg(SImode, 3), reg(SImode, 4), reg(SImode, 5)))));
  allocate();
  EXPECT_EQ(reg_renumber[REGNO(p)], -1);
}

TEST_F(Stupid, DoubleWordPseudoTakesAPair) {
  rtx d = gen_reg_rtx(DImode);
  emit_insn(set(d, cint(1)));
  emit_insn(use(d));
  rtx e = gen_reg_rtx(DImode);
  emit_insn(set(reg(SImode, 1), cint(0)));
  emit_insn(set(reg(SImode, 3), cint(0)));
  emit_insn(set(e, cint(2)));
  emit_insn(use(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(3, e, reg(SImode, 1), reg(SImode, 3)))));
  allocate();
  EXPECT_EQ(reg_renumber[REGNO(d)], 0);
  // dx and bx are busy: ax:dx, dx:cx and cx:bx are not free; si:di is.
  EXPECT_EQ(reg_renumber[REGNO(e)], 4);
}

TEST_F(Stupid, HardPairSetBlocksBothRegisters) {
  emit_insn(parallel2(set(reg(DImode, 0), cint(1)), set(pseudo[0], cint(2))));
  emit_insn(use(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, pseudo[0], reg(SImode, 0)))));
  allocate();
  EXPECT_EQ(reg_renumber[REGNO(pseudo[0])], 2);
  EXPECT_EQ(regs_ever_live[1], 1);
}

TEST_F(Stupid, EqualLivesFewerReferencesFirstThenLowerNumber) {
  rtx many = pseudo[0], few = pseudo[1], low = pseudo[2], high = pseudo[3];
  // Both live from serial 1 to 3; `few' has 2 references, `many' 3.
  emit_insn(parallel2(set(few, cint(1)), set(many, cint(2))));
  emit_insn(use(gen_rtx(PARALLEL, VOIDmode, gen_rtvec(3, few, many, many))));
  // Equal lives and references: the lower number first.
  emit_insn(parallel2(set(high, cint(1)), set(low, cint(2))));
  emit_insn(use(parallel2(high, low)));
  allocate();
  EXPECT_EQ(reg_renumber[REGNO(few)], 0);
  EXPECT_EQ(reg_renumber[REGNO(many)], 1);
  EXPECT_EQ(reg_renumber[REGNO(low)], 0);
  EXPECT_EQ(reg_renumber[REGNO(high)], 1);
}

// A line-number note takes the serial number of the element before it (the
// first element of the chain, note or not, is 1), so notes in front of the
// chain, inside a life or after the last insn change no life: `longer'
// lives from 2 to 5 and is placed before `shorter' (1 to 3) with notes or
// without, although two notes counted inside the life of `shorter' would
// make it the longer.
TEST_F(Stupid, LineNotesChangeNoLife) {
  rtx shorter = pseudo[0], longer = pseudo[1], other = pseudo[2];
  for (bool notes : {false, true}) {
    SCOPED_TRACE(notes ? "with notes" : "without notes");
    delete_insns_since(nullptr);
    int line = 1;
    auto note = [&](int n) {
      for (int i = 0; notes && i < n; i++) emit_note("f.c", line++);
    };
    note(2);
    emit_insn(set(shorter, cint(1)));
    note(2);
    emit_insn(set(longer, cint(2)));
    emit_insn(use(shorter));
    note(1);
    emit_insn(set(other, cint(3)));
    emit_insn(use(longer));
    note(3);
    allocate();
    EXPECT_EQ(reg_renumber[REGNO(longer)], 0);
    EXPECT_EQ(reg_renumber[REGNO(shorter)], 1);
    EXPECT_EQ(reg_renumber[REGNO(other)], 1);
    EXPECT_EQ(reg_n_refs[REGNO(shorter)], 2);
  }
}

TEST_F(Stupid, DumpReportsNoBlocks) {
  emit_insn(set(pseudo[0], cint(1)));
  emit_insn(use(pseudo[0]));
  FILE *f = std::tmpfile();
  stupid_life_analysis(get_insns(), max_reg_num(), f);
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  EXPECT_EQ(text, "25 registers.\n\nRegister 21 used 2 times across 0 insns.\n\n0 basic blocks.\n\n");
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
