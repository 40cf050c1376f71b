// The final pass over small hand-built insn chains: labels, barriers,
// alignment, jump tables, inline assembly, line notes, the prologue and
// epilogue, and insns written through their templates.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/i386/i386_output.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/final.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/core/tree/tree_env.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/support/rtl_text.h"
#include "tests/compiler/support/insn_chain.h"
#include "tests/compiler/support/llvm_mc.h"

namespace compiler {

using testing::cint;

// A double of the condition-code rule: a compare makes its source known,
// with the flags the test gives.
int test_cc_flags;
// Has external linkage, unlike the helpers below, so that the pass can call it. Only a plain SET
// of cc0 changes the record; other insns leave it as it was. Keeping the compare's source in
// value1 is what lets a second compare of the same value be recognised as redundant.
void notice_update_cc(rtx exp) {
  if (GET_CODE(exp) == SET && GET_CODE(SET_DEST(exp)) == CC0) {
    cc_status.flags = test_cc_flags;
    cc_status.value1 = SET_SRC(exp);
    cc_status.value2 = nullptr;
  }
}

namespace {

using testing::element;
using testing::insn;
using testing::label;
using testing::link;

// Makes both kinds of note: a positive number is a source line in t.c, while the NOTE_INSN_ codes
// go in the same field and get no file name.
rtx note(int line) {
  rtx n = element(NOTE);
  NOTE_LINE_NUMBER(n) = line;
  NOTE_SOURCE_FILE(n) = line > 0 ? "t.c" : nullptr;
  return n;
}
// Takes hard register numbers; in the expected texts 0 prints as %eax and 1 as %edx.
rtx reg(int regno) { return gen_rtx(REG, SImode, regno); }

// Puts the global state the pass reads into a known condition before each test, then runs a chain
// and returns the text written for it. Tests that want debugging output or recorded flags change
// the globals after SetUp.
class FinalPass : public ::testing::Test {
 protected:
  testing::asm_text assembly;

  void SetUp() override {
    testing::trees();
    // The static initialiser makes init_reg_sets run once per process, however many tests use the
    // fixture.
    static bool reg_sets = (init_reg_sets(), true);
    (void)reg_sets;
    assembly.open();
    std::memset(regs_ever_live, 0, sizeof regs_ever_live);
    std::memcpy(call_used_regs, initial_call_used_regs, sizeof call_used_regs);
    // With a frame pointer and no frame, the functions open with pushl %ebp and movl %esp,%ebp,
    // and return through leave and ret.
    frame_pointer_needed = 1;
    frame_offset = 0;
    write_symbols = NO_DEBUG;
    // The value is a power of two: 2 comes out as .align 4 in the expected texts.
    i386_align_jumps = i386_align_loops = 2;
    // No registers are saved in these functions, so a bare return may end
    // them once reload has run.
    reload_completed = 1;
    test_cc_flags = 0;
    init_final("t.c");
    in_text_section_already();
  }
  // The functions are in the text section before the pass starts, so the
  // pass writes no section line of its own.
  void in_text_section_already() {
    FILE *saved = asm_out_file;
    asm_out_file = std::fopen("/dev/null", "w");
    text_section();
    std::fclose(asm_out_file);
    asm_out_file = saved;
  }
  void TearDown() override {
    assembly.close();
    write_symbols = NO_DEBUG;
  }
  // Follows the order the pass needs: the start writes the prologue, the middle call the insns,
  // and the end adds an epilogue if the chain has not already closed the function. The chains
  // given to it all begin with a note.
  std::string run(rtx first, int optimize = 0) {
    final_start_function(first, asm_out_file, optimize);
    final(first, asm_out_file, optimize, 0);
    final_end_function(first, asm_out_file, optimize);
    return assembly.take();
  }
};

// The return insn writes leave and ret itself, and the barrier behind it shows that control can't
// reach the end, so no second epilogue follows. The barrier between the labels gives .align 4; the
// last one, with no code after it, gives nothing.
TEST_F(FinalPass, LabelsBarriersAndEpilogue) {
  rtx ret = insn(gen_rtx(RETURN, VOIDmode), JUMP_INSN);
  rtx first = link({note(NOTE_INSN_DELETED), label(3), element(BARRIER), label(4), ret,
                    element(BARRIER)});
  EXPECT_EQ(run(first),
            "\tpushl %ebp\n\tmovl %esp,%ebp\n.L3:\n\t.align 4\n.L4:\n\tleave\n\tret\n");
}

// The deleted note after the label is no barrier, so control could run off the end and the
// epilogue has to be supplied.
TEST_F(FinalPass, FunctionNotEndingInBarrierGetsEpilogue) {
  rtx first = link({note(NOTE_INSN_DELETED), label(1), note(NOTE_INSN_DELETED)});
  EXPECT_EQ(run(first), "\tpushl %ebp\n\tmovl %esp,%ebp\n.L1:\n\tleave\n\tret\n");
}

// The first loop note stands before label 2 and yields the alignment. The second stands before a
// barrier and yields none.
TEST_F(FinalPass, LoopAlignmentOnlyWithOptimisationBeforeALabel) {
  rtx first = link({note(NOTE_INSN_DELETED), note(NOTE_INSN_LOOP_BEG), label(2),
                    note(NOTE_INSN_LOOP_BEG), element(BARRIER)});
  EXPECT_EQ(run(first, 1), "\tpushl %ebp\n\tmovl %esp,%ebp\n\t.align 4\n.L2:\n");
}

// The alignment comes before the label, not between label and table, so that .L9 is the address of
// the first .long. Labels 5 and 6 are only referred to and need not be in the chain.
TEST_F(FinalPass, JumpTables) {
  rtvec v = gen_rtvec(2, gen_rtx(LABEL_REF, VOIDmode, label(5)), gen_rtx(LABEL_REF, VOIDmode, label(6)));
  rtx table = insn(gen_rtx(ADDR_VEC, SImode, v), JUMP_INSN);
  rtx first = link({note(NOTE_INSN_DELETED), label(9), table, element(BARRIER)});
  EXPECT_EQ(run(first), "\tpushl %ebp\n\tmovl %esp,%ebp\n\t.align 4\n.L9:\n\t.long .L5\n\t.long .L6\n");
}

// Neighbouring asm insns share one #APP and #NO_APP pair, which has to be closed before the pass
// writes the label.
TEST_F(FinalPass, InlineAssemblyStretches) {
  rtx a = insn(gen_rtx(ASM_INPUT, VOIDmode, "nop"));
  rtx b = insn(gen_rtx(ASM_INPUT, VOIDmode, "cld"));
  rtx first = link({note(NOTE_INSN_DELETED), a, b, label(7)});
  EXPECT_EQ(run(first),
            "\tpushl %ebp\n\tmovl %esp,%ebp\n#APP\n\tnop\n\tcld\n#NO_APP\n.L7:\n\tleave\n\tret\n");
}

TEST_F(FinalPass, AsmStatementWithOperands) {
  rtx in = gen_rtx(ASM_INPUT, SImode, "r");
  // Operand 0 is the SET's destination and the inputs are numbered after it, so %1 is register 1,
  // %edx, and %0 is register 0, %eax.
  rtx body = gen_rtx(ASM_OPERANDS, VOIDmode, "addl %1,%0", "=r", 0, gen_rtvec(1, reg(1)),
                     gen_rtvec(1, in), "t.c", 4);
  rtx a = insn(gen_rtx(SET, VOIDmode, reg(0), body));
  rtx first = link({note(NOTE_INSN_DELETED), a, label(8)});
  EXPECT_EQ(run(first), "\tpushl %ebp\n\tmovl %esp,%ebp\n#APP\n\taddl %edx,%eax\n#NO_APP\n.L8:\n"
                        "\tleave\n\tret\n");
  // While this variable is set, operand errors are reported against the user's asm. It must be
  // null again afterwards, so that later errors count as the compiler's own.
  EXPECT_EQ(this_is_asm_operands, nullptr);
}

TEST_F(FinalPass, LineNotesKeepTheLastOfARun) {
  write_symbols = DBX_DEBUG;
  // 5 then 6 with nothing between: only 6; 8 then 10 with a note for 9
  // elsewhere: both. Labels do not end a run, so 11 before 12 is dropped.
  rtx first = link({note(3), note(5), note(6), element(BARRIER), note(8), note(10),
                    element(BARRIER), note(9), element(BARRIER), note(11), label(2), note(12),
                    element(BARRIER)});
  // Line records are written for a function, so the debugging writer is given a declaration with a
  // name and an assembler symbol. The pointer is cleared after the run to keep it out of later
  // tests.
  tree f = build_decl(FUNCTION_DECL, get_identifier("f"), nullptr);
  DECL_RTL(f) = gen_rtx(MEM, QImode, gen_rtx(SYMBOL_REF, SImode, "f"));
  current_function_decl = f;
  std::string text = run(first);
  current_function_decl = nullptr;
  // The line records the debugging writer was given, in order.
  std::vector<int> lines_written;
  const std::string record = ".stabn 68,0,";
  // atoi starts just behind the fixed prefix and stops at the first character that is not a digit,
  // which leaves the line number alone.
  for (size_t at = text.find(record); at != std::string::npos; at = text.find(record, at + 1))
    lines_written.push_back(std::atoi(text.c_str() + at + record.size()));
  EXPECT_EQ(lines_written, (std::vector<int>{3, 6, 8, 10, 9, 12}));
}

// The first compare records register 0 in cc_status through notice_update_cc. The second tests the
// same register with nothing in between, so its testl is left out.
TEST_F(FinalPass, InsnsThroughTheirTemplatesAndDroppedCompares) {
  rtx move = insn(gen_rtx(SET, SImode, reg(0), cint(5)));
  rtx cmp1 = insn(gen_rtx(SET, VOIDmode, cc0_rtx, reg(0)));
  rtx cmp2 = insn(gen_rtx(SET, VOIDmode, cc0_rtx, reg(0)));
  rtx first = link({note(NOTE_INSN_DELETED), move, cmp1, cmp2});
  std::string text = run(first, 1);
  EXPECT_EQ(text, "\tpushl %ebp\n\tmovl %esp,%ebp\n\tmovl $5,%eax\n\ttestl %eax,%eax\n\tleave\n\tret\n");
}

// The LLVM assembler accepts what the pass writes for labels, alignment,
// jump tables, inline assembly and insns.
TEST_F(FinalPass, TextAssembles) {
  if (std::system("llvm-mc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "llvm-mc not found";
  rtx move = insn(gen_rtx(SET, SImode, reg(1), cint(-7)));
  rtx cmp = insn(gen_rtx(SET, VOIDmode, cc0_rtx, reg(1)));
  rtvec v = gen_rtvec(1, gen_rtx(LABEL_REF, VOIDmode, label(2)));
  rtx table = insn(gen_rtx(ADDR_VEC, SImode, v), JUMP_INSN);
  // The chain's label 2 and the one in the table are separate objects with the same number. They
  // print as the same name, so the table's .L2 is defined in the text.
  rtx first = link({note(NOTE_INSN_DELETED), label(2), move, insn(gen_rtx(ASM_INPUT, VOIDmode, "cld")),
                    cmp, element(BARRIER), label(3), table, element(BARRIER)});
  std::string text = "f:\n" + run(first, 1);
  int status = testing::llvm_mc_status(text);
  EXPECT_EQ(status, 0) << text;
}

// With the tested value known not to be positive, a jump on gt never goes
// and is deleted, and a jump on le always goes and becomes unconditional.
TEST_F(FinalPass, ConditionalJumpsFollowTheRecordedFlags) {
  // Must be set before the run, as the flags reach cc_status only when the pass meets the compare.
  test_cc_flags = FINAL_CC_VALUE_NOT_POSITIVE;
  // Builds the standard form of a conditional jump: pc is set to the label if the condition on cc0
  // holds, and to pc itself, meaning fall through, if not.
  auto jump = [](rtx_code c, rtx target) {
    rtx cond = gen_rtx(c, VOIDmode, cc0_rtx, const0_rtx);
    rtx src = gen_rtx(IF_THEN_ELSE, VOIDmode, cond, gen_rtx(LABEL_REF, VOIDmode, target), pc_rtx);
    rtx j = insn(gen_rtx(SET, VOIDmode, pc_rtx, src), JUMP_INSN);
    JUMP_LABEL(j) = target;
    return j;
  };
  rtx target = label(5);
  rtx never = jump(GT, target);
  rtx always = jump(LE, target);
  rtx first = link({note(NOTE_INSN_DELETED), insn(gen_rtx(SET, VOIDmode, cc0_rtx, reg(0))), never,
                    always, element(BARRIER), target});
  EXPECT_EQ(run(first, 1),
            "\tpushl %ebp\n\tmovl %esp,%ebp\n\ttestl %eax,%eax\n\tjmp .L5\n\t.align 4\n.L5:\n"
            "\tleave\n\tret\n");
  // The deleted jump is turned into a note in place, so the insn the test still holds shows the
  // change.
  EXPECT_EQ(GET_CODE(never), NOTE);
}

// The results read as follows: 1, the condition always holds; -1, it never holds; 2, its code was
// replaced; 0, nothing to do. For a value known not to be negative, > 0 means the same as != 0, so
// GT becomes NE with result 2, while LT can never hold and gives -1.
TEST_F(FinalPass, AlterCondUnderRecordedFlags) {
  struct Case {
    int flags;
    rtx_code code;
    int result;
    rtx_code after;
  } cases[] = {
      {FINAL_CC_OPERANDS_SWAPPED, GT, 2, LT},     {FINAL_CC_CONDITION_INVERTED, EQ, 2, NE},
      {FINAL_CC_VALUE_NOT_POSITIVE, LE, 1, LE},   {FINAL_CC_VALUE_NOT_POSITIVE, GT, -1, GT},
      {FINAL_CC_VALUE_NOT_NEGATIVE, LT, -1, LT},  {FINAL_CC_VALUE_NOT_NEGATIVE, GT, 2, NE},
      {FINAL_CC_NO_CARRY_INFO, GEU, 1, GEU},      {FINAL_CC_NO_CARRY_INFO, LEU, 2, EQ},
      {FINAL_CC_ZERO_IN_SIGN, NE, 2, GE},         {FINAL_CC_ZERO_IN_NOT_SIGN, EQ, 2, GE},
      {FINAL_CC_FORCE_UNSIGNED, LT, 2, LTU},      {0, EQ, 0, EQ},
  };
  for (auto &c : cases) {
    cc_status.flags = c.flags;
    // alter_cond rewrites the condition in place, so each case needs a fresh one.
    rtx cond = gen_rtx(c.code, VOIDmode, cc0_rtx, const0_rtx);
    EXPECT_EQ(alter_cond(cond), c.result) << c.flags;
    EXPECT_EQ(GET_CODE(cond), c.after) << c.flags;
  }
  cc_status.flags = FINAL_CC_ZERO_IN_SIGN;
  // When the sign bit stands for zero, it tells zero from nonzero but says nothing of greater
  // than, so GT has no replacement and the call is expected to die.
  EXPECT_DEATH(alter_cond(gen_rtx(GT, VOIDmode, cc0_rtx, const0_rtx)), "");
  cc_status.flags = 0;
}

}  // namespace
}  // namespace compiler
