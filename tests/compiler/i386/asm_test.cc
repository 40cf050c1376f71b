// The integer output templates and output functions give AT&T text that
// the peer assembler accepts, written by the real operand printer and
// template writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/i386/md_output.h"
#include "compiler/output/varasm.h"
#include "tests/compiler/support/asm_text.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/llvm_mc.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {

using testing::cint;

namespace {

// Takes a hard-register number. The golden text in cc_final_test.cc shows 0 as %eax, 1 as %edx, 2
// as %ecx and 3 as %ebx, so si(1) is %edx rather than %ecx.
rtx reg(machine_mode m, int r) { return gen_rtx(REG, m, r); }
rtx si(int r) { return reg(SImode, r); }
rtx mem(machine_mode m, rtx addr) { return gen_rtx(MEM, m, addr); }
rtx set(rtx d, rtx s) { return gen_rtx(SET, VOIDmode, d, s); }
rtx parallel(rtx a, rtx b) { return gen_rtx(PARALLEL, VOIDmode, gen_rtvec(2, a, b)); }
rtx binary(rtx_code c, machine_mode m, rtx a, rtx b) { return gen_rtx(c, m, a, b); }

// Writes one insn the way the final pass does: output function or
// template, then the template writer.
void write_insn(rtx body) {
  // Recognition works on an insn, not a bare body, so the body is first added to the current insn
  // chain.
  rtx insn = emit_insn(body);
  int code = recog_memoized(insn);
  // A fatal assertion returns from this helper alone. The loop in the test goes on with the next
  // body, so one bad entry does not hide the rest.
  ASSERT_GE(code, 0) << "unrecognised body";
  // Fills recog_operand, which the constraint check, the output function and the template writer
  // below all read, so it has to come before them.
  insn_extract(insn);
  ASSERT_TRUE(constrain_operands(code, 1)) << insn_name[code];
  // A null template selects the output function. That function may also rewrite recog_operand, as
  // output_test_and_si does with its mask, so the operands are printed after it has returned.
  const char *t = insn_template[code] ? insn_template[code] : insn_outfun[code](recog_operand, insn);
  ASSERT_NE(t, nullptr);
  output_asm_insn(t, recog_operand);
  // The golden text in float_test.cc shows that the template writer ends its own lines, so this
  // leaves a blank line between insns, which the assembler skips.
  std::fputc('\n', asm_out_file);
}

TEST(I386MdAsm, IntegerOutputsAssemble) {
  testing::start_back_end();
  init_reg_sets();
  init_insn_tables();
  init_emit();
  init_recog();
  testing::asm_text out;
  out.open();
  // These two memory operands are (%edx) and 8(%edi). Where one is both destination and first
  // source, the same rtx stands in both places, because a two-operand x86 instruction can update
  // memory in place but cannot copy memory to memory.
  rtx m = mem(SImode, si(1));
  rtx mb = mem(SImode, gen_rtx(PLUS, SImode, si(5), cint(8)));
  // Hard registers are chosen to satisfy the constraints as they stand, since no reload pass runs
  // here. Variable shift counts sit in register 2 because x86 takes them in %cl. The divisions use
  // registers 0 and 1 for quotient and remainder and keep the divisor in 3, out of the way of the
  // %edx:%eax dividend. The DImode shift by 40 goes past one word: the low word moves to the high
  // one and is shifted 8 more.
  std::vector<rtx> bodies = {
      set(cc0_rtx, si(0)),
      set(cc0_rtx, mem(HImode, si(1))),
      set(cc0_rtx, binary(COMPARE, VOIDmode, si(0), m)),
      set(cc0_rtx, binary(COMPARE, VOIDmode, reg(QImode, 0), cint(7))),
      set(si(0), const0_rtx),
      set(m, cint(12)),
      set(reg(HImode, 0), reg(HImode, 1)),
      set(reg(QImode, 0), reg(QImode, 4)),
      set(reg(QImode, 2), mem(QImode, si(1))),
      set(gen_rtx(STRICT_LOW_PART, VOIDmode, reg(HImode, 0)), reg(HImode, 3)),
      set(mem(SImode, gen_rtx(PRE_DEC, SImode, stack_pointer_rtx)), si(3)),
      set(mem(QImode, gen_rtx(PRE_DEC, SImode, stack_pointer_rtx)), reg(QImode, 1)),
      set(si(0), gen_rtx(ZERO_EXTEND, SImode, reg(HImode, 1))),
      set(si(0), gen_rtx(ZERO_EXTEND, SImode, reg(QImode, 0))),
      set(reg(HImode, 2), gen_rtx(SIGN_EXTEND, HImode, reg(QImode, 1))),
      set(reg(DImode, 2), gen_rtx(SIGN_EXTEND, DImode, si(2))),
      set(reg(DImode, 0), gen_rtx(ZERO_EXTEND, DImode, si(0))),
      set(si(0), binary(PLUS, SImode, si(1), si(2))),
      set(si(0), binary(PLUS, SImode, si(1), cint(12))),
      set(mb, binary(PLUS, SImode, mb, cint(-1))),
      set(reg(HImode, 0), binary(PLUS, HImode, reg(HImode, 0), cint(0x300))),
      set(reg(QImode, 1), binary(PLUS, QImode, reg(QImode, 1), cint(0xff))),
      set(si(0), si(1)),
      set(si(2), binary(MINUS, SImode, si(2), m)),
      set(si(0), binary(MULT, SImode, si(0), si(1))),
      set(si(0), binary(MULT, SImode, si(1), cint(10))),
      parallel(set(si(0), binary(DIV, SImode, si(0), si(3))), set(si(1), binary(MOD, SImode, si(0), si(3)))),
      parallel(set(si(0), binary(UDIV, SImode, si(0), si(3))), set(si(1), binary(UMOD, SImode, si(0), si(3)))),
      set(si(0), binary(AND, SImode, si(1), cint(0xffff))),
      set(si(1), binary(AND, SImode, si(1), cint(-256))),
      set(si(1), binary(AND, SImode, si(1), cint(0xffff00ff))),
      set(si(0), binary(IOR, SImode, si(0), cint(0x4000))),
      set(m, binary(IOR, SImode, m, cint(0x40))),
      set(si(0), binary(XOR, SImode, si(0), cint(0xff))),
      set(reg(HImode, 0), binary(AND, HImode, reg(HImode, 0), cint(0x0fff))),
      set(reg(HImode, 0), binary(XOR, HImode, reg(HImode, 0), cint(0x0300))),
      set(reg(DImode, 0), gen_rtx(NEG, DImode, reg(DImode, 0))),
      set(si(3), gen_rtx(NOT, SImode, si(3))),
      set(si(0), binary(ASHIFT, SImode, si(1), cint(3))),
      set(si(0), binary(ASHIFT, SImode, si(0), si(2))),
      set(m, binary(ASHIFT, SImode, m, cint(1))),
      set(si(0), binary(ASHIFTRT, SImode, si(0), si(2))),
      set(reg(HImode, 0), binary(ROTATERT, HImode, reg(HImode, 0), cint(3))),
      set(reg(QImode, 0), binary(LSHIFTRT, QImode, reg(QImode, 0), cint(2))),
      set(reg(DImode, 0), binary(ASHIFT, DImode, reg(DImode, 0), cint(40))),
      set(reg(DImode, 0), binary(ASHIFTRT, DImode, reg(DImode, 0), cint(5))),
      parallel(set(reg(DImode, 0), binary(LSHIFTRT, DImode, reg(DImode, 0), reg(QImode, 2))),
               gen_rtx(CLOBBER, VOIDmode, reg(QImode, 2))),
      set(cc0_rtx, gen_rtx(ZERO_EXTRACT, SImode, si(0), const1_rtx, si(1))),
      set(cc0_rtx, gen_rtx(ZERO_EXTRACT, SImode, si(0), cint(4), cint(8))),
      set(cc0_rtx, binary(AND, SImode, m, cint(0x30000))),
      set(reg(QImode, 0), gen_rtx(GTU, QImode, cc0_rtx, const0_rtx)),
      set(reg(QImode, 1), gen_rtx(EQ, QImode, cc0_rtx, const0_rtx)),
      set(si(0), binary(PLUS, SImode, gen_rtx(FFS, SImode, si(1)), constm1_rtx)),
      set(pc_rtx, si(0)),
  };
  // The text of all bodies gathers in one buffer, so the assembler runs once.
  for (rtx body : bodies) write_insn(body);
  std::string text = out.take();
  out.close();
  // The tool check comes after the bodies are written, so recognition and constraints are tested
  // even on a machine without llvm-mc.
  if (std::system("command -v llvm-mc >/dev/null 2>&1") != 0) GTEST_SKIP() << "llvm-mc not found";
  // Status 0 says that the text was accepted. The encoded bytes are not compared here, and a
  // rejection prints the whole text.
  EXPECT_EQ(testing::llvm_mc_status(text), 0) << text;
}

}  // namespace
}  // namespace compiler
