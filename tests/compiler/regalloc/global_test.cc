// Global allocation on hand-built functions: the conflict dump, the
// registers chosen, preferences and the frame pointer.
#include "compiler/optimize/loop/loop.h"
#include "compiler/regalloc/alloc.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {
namespace regalloc_test {
namespace {

class Global : public Chain {
 protected:
  void SetUp() override {
    Chain::SetUp();
    flag_caller_saves = 0;
    caller_save_needed = 0;
    init_reload();
  }
  std::string allocate(int *result = nullptr) {
    int n = max_reg_num();
    reg_scan(get_insns(), n, 0);
    flow_analysis(get_insns(), n, nullptr);
    regclass(get_insns(), n);
    local_alloc();
    FILE *f = std::tmpfile();
    int r = global_alloc(f);
    if (result) *result = r;
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text.substr(0, text.find("\n\n") + 2);
  }
  // Reload rewrites the pseudos' REGs into their hard registers, so the
  // tests ask by number.
  int hard(int regno) { return reg_renumber[regno]; }
};

rtx slot(int offset) { return mem(plus(reg(SImode, 6), cint(offset))); }

// 21 = 1; 22 = cx (cx dies); if ... goto L; slot = 0; L: 23 = 21 + 22;
// ax = 23.  21 and 22 live across the jump, 23 only in the last block.
TEST_F(Global, ConflictDumpAndACopyPreference) {
  rtx a = pseudo[0], b = pseudo[1], sum = pseudo[2];
  ASSERT_EQ(REGNO(a), 21);
  rtx label = gen_label_rtx();
  emit_insn(set(reg(SImode, 2), cint(9)));
  emit_insn(set(a, cint(1)));
  emit_insn(set(b, reg(SImode, 2)));
  branch_to(label);
  emit_insn(set(slot(-4), cint(0)));
  emit_label(label);
  LABEL_NUSES(label) = 1;
  emit_insn(set(sum, plus(a, b)));
  emit_insn(set(reg(SImode, 0), sum));
  emit_insn(use(reg(SImode, 0)));
  int result = -1;
  std::string dump = allocate(&result);
  EXPECT_EQ(result, 0);
  // 23 is copied into ax: its preferred class is ax's with an alternate, so
  // it is left to global allocation.  21 dies where 23 is set and takes
  // over 23's preference for ax; 22 is copied from cx.
  EXPECT_EQ(dump,
            ";; 3 regs to allocate: 23 22 21\n"
            ";; 21 conflicts: 21 22 2\n"
            ";; 21 preferences: 0\n"
            ";; 22 conflicts: 21 22\n"
            ";; 22 preferences: 2\n"
            ";; 23 conflicts: 23\n"
            ";; 23 preferences: 0\n\n");
  EXPECT_EQ(hard(21), 0);
  EXPECT_EQ(hard(22), 2);
  EXPECT_EQ(hard(23), 0);
}

// Six pseudos live across a jump, with the frame pointer needed: they get
// ax, dx, cx, bx, si and di, never bp.
TEST_F(Global, FramePointerIsNeverGivenOut) {
  std::vector<rtx> regs;
  for (int i = 0; i < 6; i++) {
    rtx p = gen_reg_rtx(SImode);
    emit_insn(set(p, cint(i)));
    regs.push_back(p);
  }
  rtx label = gen_label_rtx();
  branch_to(label);
  emit_insn(set(slot(-4), cint(0)));
  emit_label(label);
  LABEL_NUSES(label) = 1;
  std::vector<int> numbers;
  for (rtx p : regs) numbers.push_back(REGNO(p));
  for (size_t i = 0; i < regs.size(); i++) emit_insn(set(slot(-8 - 4 * static_cast<int>(i)), regs[i]));
  allocate();
  std::vector<int> got;
  for (int r : numbers) {
    EXPECT_NE(hard(r), 6);
    if (hard(r) >= 0) got.push_back(hard(r));
  }
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Seven pseudos live across a jump, one more than there are registers to
// give, in a chain with no function around it: the stack slot made for the
// one left in memory keeps an address that is not valid after elimination.
// Reload stops with an internal error instead of making slot after slot.
TEST_F(Global, AnInvalidFreshStackSlotIsAnInternalError) {
  std::vector<rtx> regs;
  for (int i = 0; i < 7; i++) {
    rtx p = gen_reg_rtx(SImode);
    emit_insn(set(p, cint(i)));
    regs.push_back(p);
  }
  rtx label = gen_label_rtx();
  branch_to(label);
  emit_insn(set(slot(-4), cint(0)));
  emit_label(label);
  LABEL_NUSES(label) = 1;
  for (size_t i = 0; i < regs.size(); i++) emit_insn(set(slot(-8 - 4 * static_cast<int>(i)), regs[i]));
  EXPECT_DEATH(allocate(), "stack slot address invalid after elimination:");
}

// 21 and 22 each live across a jump, one after the other. The loop pass's
// list of pairs that may share a register makes them one allocno, named in
// the dump by its last pseudo ("22+21"), and one hard register. A pair
// whose REG is not this function's own register of that number (a list
// left by another function) is ignored.
TEST_F(Global, PairsThatMayShareBecomeOneAllocno) {
  enum { none, pair, stranger };
  for (int list : {none, pair, stranger}) {
    SCOPED_TRACE(list);
    init_emit();
    regclass_init();
    rtx a = gen_reg_rtx(SImode), b = gen_reg_rtx(SImode);
    rtx l1 = gen_label_rtx(), l2 = gen_label_rtx();
    emit_insn(set(a, cint(1)));
    branch_to(l1);
    emit_insn(set(slot(-4), cint(0)));
    emit_label(l1);
    LABEL_NUSES(l1) = 1;
    emit_insn(set(slot(-8), a));
    emit_insn(set(b, cint(2)));
    branch_to(l2);
    emit_insn(set(slot(-12), cint(0)));
    emit_label(l2);
    LABEL_NUSES(l2) = 1;
    emit_insn(set(slot(-16), b));
    rtx second = list == stranger ? gen_rtx(REG, SImode, REGNO(b)) : b;
    regs_may_share =
        list == none ? nullptr : gen_rtx(EXPR_LIST, VOIDmode, a, gen_rtx(EXPR_LIST, VOIDmode, second, nullptr));
    std::string dump = allocate();
    regs_may_share = nullptr;
    EXPECT_EQ(dump.substr(0, dump.find('\n')),
              list == pair ? ";; 1 regs to allocate: 22+21" : ";; 2 regs to allocate: 21 22");
    EXPECT_GE(hard(21), 0);
    if (list == pair) EXPECT_EQ(hard(21), hard(22));
  }
}

TEST_F(Global, EliminationMovesTheRegisterLiveAtBlockStarts) {
  rtx label = gen_label_rtx();
  emit_insn(set(pseudo[0], cint(1)));
  branch_to(label);
  emit_insn(set(slot(-4), cint(0)));
  emit_label(label);
  LABEL_NUSES(label) = 1;
  emit_insn(set(slot(-8), pseudo[0]));
  flow_analysis(get_insns(), max_reg_num(), nullptr);
  ASSERT_EQ(n_basic_blocks, 3);
  SET_REGNO_REG_SET(basic_block_live_at_start[1], 16);
  mark_elimination(16, 7);
  EXPECT_FALSE(REGNO_REG_SET_P(basic_block_live_at_start[1], 16));
  EXPECT_TRUE(REGNO_REG_SET_P(basic_block_live_at_start[1], 7));
  EXPECT_FALSE(REGNO_REG_SET_P(basic_block_live_at_start[2], 7));
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
