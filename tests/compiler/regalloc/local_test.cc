// Local allocation on hand-built blocks: ties between outputs and inputs,
// suggestions from hard registers, which pseudos are handled, scratches
// and the dump.
#include "compiler/regalloc/alloc.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {
namespace regalloc_test {
namespace {

// Fixture for tests that build an insn chain by hand, run it through allocate() and then ask
// hard() where each pseudo went.
class Local : public Chain {
 protected:
  void SetUp() override {
    Chain::SetUp();
    // With caller saves off, a pseudo that lives across a call has to get a register the call
    // preserves.
    flag_caller_saves = 0;
    caller_save_needed = 0;
  }
  void TearDown() override { flag_caller_saves = 0; }
  // The order matters: local_alloc() relies on the block boundaries, death notes and life
  // statistics that flow_analysis() computes.
  std::string allocate() {
    reg_scan(get_insns(), max_reg_num(), 0);
    flow_analysis(get_insns(), max_reg_num(), nullptr);
    local_alloc();
    FILE *f = std::tmpfile();
    dump_local_alloc(f);
    std::string text;
    // A stream that was just written must be repositioned before it is read.
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
  }
  // Gives -1 for a pseudo that got no hard register.
  int hard(rtx p) { return reg_renumber[REGNO(p)]; }
};

// An alternative counts when it has a 0 and nothing that admits a register: "0m,0i" gives 2, "0r"
// gives 0 because of the r, and "g,0,5" counts just its middle one.
TEST(RequiresInout, CountsAlternativesThatOnlyMatchOperandZero) {
  struct Case {
    const char *constraint;
    int n;
  } cases[] = {{"0", 1}, {"%0", 1}, {"r", 0}, {"%r,0,0", 2}, {"0m,0i", 2}, {"0r", 0}, {"g,0,5", 1}, {"", 0}};
  for (const Case &c : cases) EXPECT_EQ(requires_inout(c.constraint), c.n) << c.constraint;
}

// 21 = 1; 22 = 2; 23 = 21 + 22 (both die); ax = 23.
TEST_F(Local, SumTakesTheDyingInputsQuantityAndTheCopySuggestion) {
  rtx a = pseudo[0], b = pseudo[1], sum = pseudo[2];
  emit_insn(set(a, cint(1)));
  emit_insn(set(b, cint(2)));
  emit_insn(set(sum, plus(a, b)));
  emit_insn(set(reg(SImode, 0), sum));
  // Without this use the copy into ax would be dead, and the life analysis would delete the whole
  // chain of sets.
  emit_insn(use(reg(SImode, 0)));
  std::string dump = allocate();
  EXPECT_EQ(hard(a), hard(sum));
  EXPECT_EQ(hard(sum), 0);
  EXPECT_GE(hard(b), 0);
  // 22 is set while 21 is still live, so it cannot share ax with it.
  EXPECT_NE(hard(b), 0);
  EXPECT_EQ(dump, ";; Register 21 in 0.\n;; Register 22 in " + std::to_string(hard(b)) + ".\n;; Register 23 in 0.\n");
}

// A pseudo that lives in two blocks, or dies twice, is left for global
// allocation.
TEST_F(Local, PseudosOfSeveralBlocksOrDeathsAreNotHandled) {
  rtx across = pseudo[0], twice = pseudo[1], local = pseudo[2];
  rtx label = gen_label_rtx();
  emit_insn(set(across, cint(1)));
  emit_insn(set(twice, cint(2)));
  // The store ends the first life of 23's neighbour 22; the set and store below give it a second
  // death in the same block.
  emit_insn(set(mem(plus(reg(SImode, 6), cint(-4))), twice));
  emit_insn(set(twice, cint(3)));
  emit_insn(set(mem(plus(reg(SImode, 6), cint(-8))), twice));
  branch_to(label);
  emit_insn(set(mem(plus(reg(SImode, 6), cint(-12))), cint(0)));
  emit_label(label);
  LABEL_NUSES(label) = 1;
  // 23 is born and dies in the last block, so it is handled here although its input 21 is not.
  emit_insn(set(local, plus(across, cint(4))));
  emit_insn(set(reg(SImode, 0), local));
  emit_insn(use(reg(SImode, 0)));
  allocate();
  EXPECT_EQ(hard(across), -1);
  EXPECT_EQ(hard(twice), -1);
  EXPECT_EQ(hard(local), 0);
}

TEST_F(Local, NeverTheFramePointerOrTheArgumentPointer) {
  flag_omit_frame_pointer = 1;
  std::vector<rtx> live;
  for (int i = 0; i < 6; i++) {
    rtx p = gen_reg_rtx(SImode);
    emit_insn(set(p, cint(i)));
    live.push_back(p);
  }
  rtvec v = gen_rtvec(6, live[0], live[1], live[2], live[3], live[4], live[5]);
  // One insn that names all six keeps them live together, so no two can share a register.
  emit_insn(use(gen_rtx(PARALLEL, VOIDmode, v)));
  allocate();
  std::vector<int> got;
  for (rtx p : live) {
    EXPECT_NE(hard(p), 6);
    EXPECT_NE(hard(p), 16);
    if (hard(p) >= 0) got.push_back(hard(p));
  }
  // ax, dx, cx, bx, si, di: six distinct registers.
  std::sort(got.begin(), got.end());
  // std::unique finds only adjacent duplicates, hence the sort; it returns end() when there are
  // none.
  EXPECT_EQ(std::unique(got.begin(), got.end()), got.end());
  EXPECT_EQ(got.size(), 6u);
}

TEST_F(Local, CallSavedRegisterForALifeAcrossACall) {
  rtx p = pseudo[0];
  emit_insn(set(p, cint(1)));
  call();
  emit_insn(set(mem(plus(reg(SImode, 6), cint(-4))), p));
  allocate();
  EXPECT_EQ(reg_n_calls_crossed[REGNO(p)], 1);
  // Bit r of the mask stands for hard register r; a clear bit means calls preserve it.
  EXPECT_TRUE((call_used_reg_set >> hard(p) & 1u) == 0) << hard(p);
}

// 21 = cx (cx dies); 22 = 21 + 1; slot = 22: 21 is served first, in cx.
TEST_F(Local, CopyFromAHardRegisterSuggestsIt) {
  rtx p = pseudo[0], q = pseudo[1];
  emit_insn(set(reg(SImode, 2), cint(9)));
  rtx copy = emit_insn(set(p, reg(SImode, 2)));
  emit_insn(set(q, plus(p, cint(1))));
  emit_insn(set(mem(plus(reg(SImode, 6), cint(-4))), q));
  allocate();
  // The suggestion can be followed only because cx dies in the copy.
  ASSERT_TRUE(has_note(copy, REG_DEAD, 2));
  EXPECT_EQ(hard(p), 2);
  // 21 dies where 22 is set, so 22 can take over cx.
  EXPECT_EQ(hard(q), 2);
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
