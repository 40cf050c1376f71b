// Position-independent code from the address routines, the call patterns
// and the prologue, written by the final pass: a function that reads a
// global (through the GOT), a static and a string constant (GOTOFF) and
// calls a function (PLT).  kettrim assembles it; wexbury links it into a
// shared object and into an executable that runs, and an executable links
// against ld.lld's shared object of the same code.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/i386/i386_output.h"
#include "compiler/i386/md_generators.h"
#include "compiler/output/final.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/reload.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/core/tree/tree_env.h"

namespace compiler {
namespace {

rtx si(int r) { return gen_rtx(REG, SImode, r); }
rtx set(rtx d, rtx s) { return gen_rtx(SET, VOIDmode, d, s); }
rtx symbol(const char *name, bool local) {
  rtx s = gen_rtx(SYMBOL_REF, SImode, name);
  set_rtx_flag(s, RTX_V_FLAG, local);
  return s;
}

// The body of get_total, on hard registers as allocation would leave it:
// esi = f () + g + s + "\001"[0].
rtx get_total_body() {
  start_sequence();
  emit_note(nullptr, NOTE_INSN_DELETED);  // a function's chain starts with a note
  emit(gen_call_value(si(0), gen_rtx(MEM, QImode, symbol("f", false)), const0_rtx));
  emit_insn(set(si(4), si(0)));
  rtx g = legitimize_pic_address(symbol("g", false), si(0));
  emit_insn(set(si(1), gen_rtx(MEM, SImode, g)));
  emit_insn(set(si(4), gen_rtx(PLUS, SImode, si(4), si(1))));
  rtx s = legitimize_pic_address(symbol("s", true), si(2));
  emit_insn(set(si(4), gen_rtx(PLUS, SImode, si(4), gen_rtx(MEM, SImode, s))));
  rtx str = legitimize_pic_address(symbol("*.LC0", true), si(2));
  emit_insn(set(si(1), gen_rtx(SIGN_EXTEND, SImode, gen_rtx(MEM, QImode, str))));
  emit_insn(set(si(4), gen_rtx(PLUS, SImode, si(4), si(1))));
  emit_insn(set(si(0), si(4)));
  rtx first = get_insns();
  end_sequence();
  return first;
}

const char *const rest_of_file =
    "\t.globl f\n"
    "f:\n\tmovl $2,%eax\n\tret\n"
    "\t.data\n"
    "\t.globl g\n"
    "g:\t.long 30\n"
    "s:\t.long 9\n"
    "\t.section .rodata\n"
    ".LC0:\t.byte 1,0\n";

TEST(Pic, GlobalsStaticsStringsAndCallsLinkAndRun) {
  testing::trees();
  init_reg_sets();
  init_insn_tables();
  init_emit();
  init_recog();
  flag_pic = 1;
  reload_completed = 1;
  frame_pointer_needed = 1;
  std::memset(regs_ever_live, 0, sizeof regs_ever_live);
  regs_ever_live[4] = 1;
  current_function_uses_pic_offset_table = 0;
  write_symbols = NO_DEBUG;
  i386_align_jumps = i386_align_loops = 0;

  testing::asm_text assembly;
  assembly.open();
  init_final("pic.c");
  rtx first = get_total_body();
  EXPECT_EQ(current_function_uses_pic_offset_table, 1);
  std::fputs("\t.text\n\t.globl get_total\n\t.type get_total,@function\nget_total:\n", asm_out_file);
  function_prologue(asm_out_file, 0);
  final(first, asm_out_file, 0, 0);
  function_epilogue(asm_out_file, 0);
  std::string text = assembly.take();
  assembly.close();
  flag_pic = 0;
  reload_completed = 0;

  EXPECT_NE(text.find("\tcall f@PLT\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tmovl g@GOT(%ebx),%eax\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tleal s@GOTOFF(%ebx),%ecx\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tleal .LC0@GOTOFF(%ebx),%ecx\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tpushl %ebx\n"), std::string::npos) << text;  // bx saved for the table's address
  EXPECT_NE(text.find("\taddl $_GLOBAL_OFFSET_TABLE_+[.-.L"), std::string::npos) << text;

  const char *bin = std::getenv("ORV_BIN");
  const char *source = std::getenv("ORV_SOURCE");
  if (!bin || !source || std::system("command -v clang >/dev/null 2>&1 && command -v ld.lld >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "the tool chain or the LLVM peers are not available";
  // A directory of its own: other builds may run this test at the same time.
  std::string pattern = ::testing::TempDir() + "pic_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::string dir = pattern;
  std::string b = std::string(bin) + "/";
  {
    std::ofstream s(dir + "/pic.s");
    s << text << rest_of_file;
    std::ofstream m(dir + "/main.s");
    m << "\t.text\n\t.globl main\nmain:\n\tcall get_total\n\tret\n";
  }
  auto run = [&](const std::string &cmd) { return std::system(("cd " + dir + " && " + cmd).c_str()); };
  ASSERT_EQ(run("sh " + std::string(source) + "/tests/compiler/run/build_runtime.sh rt >/dev/null 2>&1"), 0);
  ASSERT_EQ(run(b + "kettrim -o pic.o pic.s && " + b + "kettrim -o main.o main.s"), 0) << "see " << dir;
  // A shared object by wexbury, with the GOT and PLT relocations for g and f.
  ASSERT_EQ(run(b + "wexbury -shared -o libpic.so pic.o"), 0);
  EXPECT_EQ(run("llvm-readelf -r libpic.so | grep -q 'R_386_GLOB_DAT.* g$' && "
                "llvm-readelf -r libpic.so | grep -q 'R_386_JUMP_SLOT.* f$'"),
            0);
  // An executable against ld.lld's shared object of the same code.
  ASSERT_EQ(run("ld.lld -m elf_i386 -shared -o libpic_lld.so pic.o"), 0);
  EXPECT_EQ(run(b + "wexbury -o dynamic rt/crt0.o main.o libpic_lld.so"), 0);
  // The static executable runs: 2 + 30 + 9 + 1.
  ASSERT_EQ(run(b + "wexbury -o prog rt/crt0.o main.o pic.o rt/runtime.o"), 0);
  int status = run("./prog");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 42) << "see " << dir;
  if (!HasFailure()) std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace compiler
