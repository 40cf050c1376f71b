// The entry and exit code of functions for frame sizes, saved-register sets,
// popped arguments and position-independent code; the text is also given to
// the LLVM assembler when it is installed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "compiler/expand/function.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/target/i386.h"
#include "compiler/i386/i386_output.h"
#include "compiler/output/final.h"
#include "compiler/output/varasm.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/core/tree/tree_env.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/support/llvm_mc.h"

namespace compiler {
namespace {

// Checks the exact text of function entry and exit code as the global state varies. The fixture
// gives every test a function with a frame pointer, no live registers, no arguments and no
// position-independent code. A test then changes the globals it cares about and calls prologue and
// epilogue, each of which returns only its own output. Both must see the same size and register
// set, because the epilogue works out from them where the prologue left the saved registers.
class Prologue : public ::testing::Test {
 protected:
  testing::asm_text assembly;

  void SetUp() override {
    testing::trees();
    assembly.open();
    std::memset(regs_ever_live, 0, sizeof regs_ever_live);
    std::memcpy(call_used_regs, initial_call_used_regs, sizeof call_used_regs);
    frame_pointer_needed = 1;
    flag_pic = 0;
    target_flags = 0;
    current_function_uses_pic_offset_table = current_function_uses_const_pool = 0;
    current_function_pops_args = current_function_args_size = 0;
  }
  void TearDown() override {
    assembly.close();
    flag_pic = 0;
    target_flags = 0;
  }
  std::string out() { return assembly.take(); }
  std::string prologue(int size) {
    out();
    function_prologue(asm_out_file, size);
    return out();
  }
  std::string epilogue(int size) {
    out();
    function_epilogue(asm_out_file, size);
    return out();
  }
  // Only adds registers to the set. A test that needs a smaller set has to clear regs_ever_live
  // itself.
  void live(std::initializer_list<int> regs) {
    for (int r : regs) regs_ever_live[r] = 1;
  }
};

TEST_F(Prologue, LeafWithFramePointer) {
  EXPECT_EQ(prologue(0), "\tpushl %ebp\n\tmovl %esp,%ebp\n");
  EXPECT_EQ(epilogue(0), "\tleave\n\tret\n");
  // For this target the epilogue spells out leave as its two steps, movl and popl.
  target_flags = MASK_486;
  EXPECT_EQ(epilogue(0), "\tmovl %ebp,%esp\n\tpopl %ebp\n\tret\n");
}

// Registers are pushed from the highest number down and popped in reverse. The frame takes 8 bytes
// and the three saves 12, so %esp is first set to -20(%ebp), where %ebx was pushed last.
TEST_F(Prologue, SavedRegistersWithFramePointer) {
  live({0, 1, 3, 4, 5});  // ax and dx are call-used: not saved
  EXPECT_EQ(prologue(8),
            "\tpushl %ebp\n\tmovl %esp,%ebp\n\tsubl $8,%esp\n"
            "\tpushl %edi\n\tpushl %esi\n\tpushl %ebx\n");
  EXPECT_EQ(epilogue(8),
            "\tleal -20(%ebp),%esp\n\tpopl %ebx\n\tpopl %esi\n\tpopl %edi\n\tleave\n\tret\n");
}

// A single register is loaded straight from its slot, at 8 + 4 = 12 below %ebp. No pop is needed,
// since leave resets %esp anyway.
TEST_F(Prologue, OneSavedRegisterIsRestoredByMove) {
  live({3});
  EXPECT_EQ(prologue(8), "\tpushl %ebp\n\tmovl %esp,%ebp\n\tsubl $8,%esp\n\tpushl %ebx\n");
  EXPECT_EQ(epilogue(8), "\tmovl -12(%ebp),%ebx\n\tleave\n\tret\n");
}

// Without leave to reset the stack, the epilogue must undo each step in reverse: the pops first,
// then the 12 bytes of frame. With nothing saved and no frame, the prologue is empty.
TEST_F(Prologue, WithoutFramePointerBpIsAnOrdinaryRegister) {
  frame_pointer_needed = 0;
  live({6, 4});
  EXPECT_EQ(prologue(12), "\tsubl $12,%esp\n\tpushl %ebp\n\tpushl %esi\n");
  EXPECT_EQ(epilogue(12), "\tpopl %esi\n\tpopl %ebp\n\taddl $12,%esp\n\tret\n");
  std::memset(regs_ever_live, 0, sizeof regs_ever_live);
  EXPECT_EQ(prologue(0), "");
  EXPECT_EQ(epilogue(0), "\tret\n");
}

// A small count goes into the ret instruction itself. For 40000 the return address is taken into
// %ecx first, because it lies on top of the arguments; then they are dropped and the jump returns.
// An argument size of 0 gives a plain ret even though the pop count is still 40000.
TEST_F(Prologue, PoppedArguments) {
  current_function_args_size = 8;
  current_function_pops_args = 8;
  EXPECT_EQ(epilogue(0), "\tleave\n\tret $8\n");
  current_function_args_size = current_function_pops_args = 40000;
  EXPECT_EQ(epilogue(0), "\tleave\n\tpopl %ecx\n\taddl $40000,%esp\n\tjmp *%ecx\n");
  current_function_args_size = 0;
  EXPECT_EQ(epilogue(0), "\tleave\n\tret\n");
}

TEST_F(Prologue, PicRegisterIsSavedAndLoaded) {
  flag_pic = 1;
  current_function_uses_pic_offset_table = 1;
  std::string p = prologue(0);
  // The call pushes the address of the label right after it, and popl puts that address in %ebx.
  // The bracketed part adds the distance from the label to the addl, giving the table's address.
  // All three uses must therefore carry the same number.
  int n = label_num - 1;  // the label just made
  char expected[256];
  std::snprintf(expected, sizeof expected,
                "\tpushl %%ebp\n\tmovl %%esp,%%ebp\n\tpushl %%ebx\n\tcall .L%d\n.L%d:\n"
                "\tpopl %%ebx\n\taddl $_GLOBAL_OFFSET_TABLE_+[.-.L%d],%%ebx\n",
                n, n, n);
  EXPECT_EQ(p, expected);
  EXPECT_EQ(epilogue(0), "\tmovl -4(%ebp),%ebx\n\tleave\n\tret\n");
  // A second prologue gets a fresh label.
  EXPECT_NE(prologue(0), p);
}

// The LLVM assembler accepts a whole function's entry and exit code.
TEST_F(Prologue, TextAssembles) {
  if (std::system("llvm-mc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "llvm-mc not found";
  live({3, 4, 5});
  current_function_args_size = current_function_pops_args = 40000;
  // Each part starts with its own label, so the three functions form one input to the assembler.
  // The argument counts set above stay in force for g and h.
  std::string text = "f:\n" + prologue(16) + epilogue(16);
  target_flags = MASK_486;
  live({});
  frame_pointer_needed = 0;
  text += "g:\n" + prologue(4) + epilogue(4);
  flag_pic = 1;
  // h asks for the table register through the constant pool flag, where the test above used the
  // offset table flag.
  current_function_uses_const_pool = 1;
  text += "h:\n" + prologue(0) + epilogue(0);
  int status = testing::llvm_mc_status(text);
  EXPECT_EQ(status, 0) << text;
}

}  // namespace
}  // namespace compiler
