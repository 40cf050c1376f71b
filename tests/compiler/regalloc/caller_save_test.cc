// Saving call-clobbered hard registers around calls on hand-built blocks.
#include "compiler/regalloc/alloc.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {
namespace regalloc_test {
namespace {

class CallerSave : public Chain {
 protected:
  void SetUp() override {
    Chain::SetUp();
    static bool once = false;
    if (!once) init_caller_save();
    once = true;
    init_save_areas();
  }
  // The pseudo of this function (SetUp runs again for each case).
  rtx d() { return pseudo[pseudo.size() - 4]; }
  // The pseudo lives across the calls in dx: after the life analysis its
  // REG becomes dx, as reload does before saving.  The saves and restores
  // carry QImode as mark.
  void run() {
    flow_analysis(get_insns(), max_reg_num(), nullptr);
    renumber.assign(static_cast<size_t>(max_regno), -1);
    renumber[static_cast<size_t>(REGNO(d()))] = 1;
    reg_renumber = renumber.data();
    REGNO(d()) = 1;
    regno_save_mem[1][1] = mem(plus(reg(SImode, 6), cint(-20)));
    save_call_clobbered_regs(QImode);
  }
  std::vector<short> renumber;
};

bool is_save(rtx insn) {
  return GET_CODE(insn) == INSN && GET_MODE(insn) == QImode && GET_CODE(SET_DEST(PATTERN(insn))) == MEM;
}
bool is_restore(rtx insn) {
  return GET_CODE(insn) == INSN && GET_MODE(insn) == QImode && GET_CODE(SET_SRC(PATTERN(insn))) == MEM;
}

TEST_F(CallerSave, StoredBeforeTheFirstCallLoadedBeforeTheNextUse) {
  for (int calls = 1; calls <= 2; calls++) {
    SetUp();
    emit_insn(set(d(), cint(1)));
    rtx first = call();
    for (int i = 1; i < calls; i++) call();
    rtx user = emit_insn(set(mem(plus(reg(SImode, 6), cint(-4))), d()));
    run();
    EXPECT_TRUE(is_save(PREV_INSN(first))) << calls;
    EXPECT_GE(INSN_CODE(PREV_INSN(first)), 0);
    EXPECT_TRUE(is_restore(PREV_INSN(user))) << calls;
    EXPECT_GE(INSN_CODE(PREV_INSN(user)), 0);
    int saves = 0, restores = 0;
    for (rtx x = get_insns(); x; x = NEXT_INSN(x)) {
      saves += is_save(x);
      restores += is_restore(x);
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(restores, 1);
  }
}

TEST_F(CallerSave, RestoreAtTheBlockEndGoesBeforeItsJump) {
  rtx label = gen_label_rtx();
  emit_insn(set(d(), cint(1)));
  call();
  rtx jump = jump_to(label);
  emit_barrier();
  emit_label(label);
  LABEL_NUSES(label) = 1;
  emit_insn(set(mem(plus(reg(SImode, 6), cint(-4))), d()));
  run();
  EXPECT_TRUE(is_restore(PREV_INSN(jump)));
}

}  // namespace
}  // namespace regalloc_test
}  // namespace compiler
