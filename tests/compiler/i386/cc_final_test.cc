// Condition-code tracking as the final pass uses it: with optimisation it
// drops the compares whose result the flags already hold and adjusts the
// following jump (golden assembly over small hand-built chains).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/target/i386.h"
#include "compiler/i386/i386_output.h"
#include "compiler/core/lowering.h"
#include "compiler/output/final.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/core/tree/tree_env.h"
#include "tests/compiler/support/insn_chain.h"

namespace compiler {
namespace {

using testing::element;
using testing::insn;
using testing::label;
using testing::link;

// Builds a note that adds nothing to the expected text of the chains it opens.
rtx deleted_note() {
  rtx n = element(NOTE);
  NOTE_LINE_NUMBER(n) = NOTE_INSN_DELETED;
  NOTE_SOURCE_FILE(n) = nullptr;
  return n;
}
rtx si(int r) { return gen_rtx(REG, SImode, r); }
rtx set(rtx d, rtx s) { return gen_rtx(SET, VOIDmode, d, s); }
// The condition compares cc0 with zero, so its meaning comes from the insn that last set cc0
// earlier in the chain. The pc_rtx arm is the fall-through.
rtx jump(rtx_code c, rtx target) {
  rtx cond = gen_rtx(c, VOIDmode, cc0_rtx, const0_rtx);
  rtx j = insn(set(pc_rtx, gen_rtx(IF_THEN_ELSE, VOIDmode, cond, gen_rtx(LABEL_REF, VOIDmode, target), pc_rtx)),
               JUMP_INSN);
  // Set by hand, as these chains are built without a pass that would fill it in.
  JUMP_LABEL(j) = target;
  return j;
}

class CcFinal : public ::testing::Test {
 protected:
  testing::asm_text assembly;
  void SetUp() override {
    testing::trees();
    init_reg_sets();
    init_insn_tables();
    assembly.open();
    std::memset(regs_ever_live, 0, sizeof regs_ever_live);
    frame_pointer_needed = 0;
    write_symbols = NO_DEBUG;
    // Zero alignment keeps alignment directives out of the golden text, so a label is just ".L5:".
    i386_align_jumps = i386_align_loops = 0;
    // The chains already use hard registers, the state after reload. TearDown puts the flag back
    // for tests that follow.
    reload_completed = 1;
    target_flags = MASK_80387 | MASK_IEEE_FP;
    init_final("t.c");
  }
  void TearDown() override {
    assembly.close();
    reload_completed = 0;
  }
  // The insns of the function body as written (without entry and exit code).
  std::string run(std::vector<rtx> body) {
    rtx first = link(body);
    // The 1 turns optimisation on, which is what lets the final pass drop a compare.
    final(first, asm_out_file, 1, 0);
    return assembly.take();
  }
};

TEST_F(CcFinal, TestAfterAdditionIsDroppedAndUnsignedJumpAdjusted) {
  rtx target = label(5);
  // After a real testl the carry is clear, so "above zero" equals "not zero". The addl can leave a
  // carry: 0xffffffff + 2 gives 1 with carry set, where ja would fall through although 1 is above
  // 0. Hence the jump becomes jne once the test is gone.
  std::string text = run({deleted_note(), insn(set(si(0), gen_rtx(PLUS, SImode, si(0), si(1)))),
                          insn(set(cc0_rtx, si(0))), jump(GTU, target), target});
  EXPECT_EQ(text, "\taddl %edx,%eax\n\tjne .L5\n.L5:\n");
}

TEST_F(CcFinal, MovesKeepTheKnownValue) {
  rtx target = label(6);
  // On x86 movl leaves the flags alone, and this one writes %ecx, not the %edx that the flags
  // describe, so the test of %edx can still be dropped.
  std::string text =
      run({deleted_note(), insn(set(si(1), gen_rtx(PLUS, SImode, si(1), si(0)))), insn(set(si(2), si(3))),
           insn(set(cc0_rtx, si(1))), jump(EQ, target), target});
  EXPECT_EQ(text, "\taddl %eax,%edx\n\tmovl %ebx,%ecx\n\tje .L6\n.L6:\n");
}

TEST_F(CcFinal, CompareStaysAfterShiftByRegisterAndAfterOverwrite) {
  rtx target = label(7);
  // A shift by %cl with a count of zero leaves the flags as they were, so they cannot stand for
  // the result and testl stays. In the second half the addl flags describe a value of %edx that
  // the following movl replaces, so that test stays too.
  std::string text =
      run({deleted_note(), insn(set(si(0), gen_rtx(ASHIFT, SImode, si(0), si(2)))),
           insn(set(cc0_rtx, si(0))), jump(NE, target), insn(set(si(1), gen_rtx(PLUS, SImode, si(1), si(0)))),
           insn(set(si(1), si(3))), insn(set(cc0_rtx, si(1))), jump(EQ, target), target});
  EXPECT_EQ(text,
            "\tsall %cl,%eax\n\ttestl %eax,%eax\n\tjne .L7\n\taddl %eax,%edx\n\tmovl %ebx,%edx\n"
            "\ttestl %edx,%edx\n\tje .L7\n.L7:\n");
}

}  // namespace
}  // namespace compiler
