// Operands and addresses written in AT&T syntax through the output templates,
// from hand-built RTL.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/target/i386.h"
#include "compiler/i386/i386_output.h"
#include "compiler/output/varasm.h"
#include "tests/compiler/core/tree/tree_env.h"
#include "tests/compiler/support/rtl_text.h"
#include "tests/compiler/support/asm_text.h"

namespace compiler {

using testing::cint;

namespace {

// Builds operands and addresses by hand and compares their printed form with exact assembler text.
// Small constructors make the RTL; the fixture runs it through a template or straight through the
// address printer and collects what was written. Two globals steer the result: flag_pic selects
// position-independent forms, and this_is_asm_operands decides whether a bad operand is reported
// or fatal. The fixture resets both before and after each test, so a test may set them freely.
rtx reg(int regno, machine_mode mode = SImode) { return gen_rtx(REG, mode, regno); }
rtx sym(const char *name) { return gen_rtx(SYMBOL_REF, SImode, name); }
rtx plus(rtx a, rtx b) { return gen_rtx(PLUS, SImode, a, b); }
rtx mult(rtx a, rtx b) { return gen_rtx(MULT, SImode, a, b); }
rtx mem(rtx addr, machine_mode mode = SImode) { return gen_rtx(MEM, mode, addr); }
rtx label(int number) {
  rtx l = rtx_alloc(CODE_LABEL);
  CODE_LABEL_NUMBER(l) = number;
  return l;
}
rtx label_ref(int number) { return gen_rtx(LABEL_REF, VOIDmode, label(number)); }

class PrintOperand : public ::testing::Test {
 protected:
  testing::asm_text assembly;

  void SetUp() override {
    testing::trees();
    assembly.open();
    flag_pic = 0;
    this_is_asm_operands = nullptr;
    testing::clear_messages();
  }
  void TearDown() override {
    assembly.close();
    flag_pic = 0;
    this_is_asm_operands = nullptr;
  }
  std::string out() { return assembly.take(); }
  // Output collected earlier is thrown away first, so the result is the text of this template
  // alone. The operand vector is passed by value because output_asm_insn takes a pointer to
  // writable elements.
  std::string templ(const char *t, std::vector<rtx> ops) {
    out();
    output_asm_insn(t, ops.data());
    return out();
  }
  std::string address(rtx addr) {
    out();
    print_operand_address(asm_out_file, addr);
    return out();
  }
};

// The letter after % changes how an operand prints. b, h, w and k choose the register name by
// width whatever the operand's mode, and P drops the $ of a constant. z gives a size suffix from
// the mode of a memory operand, such as l for DFmode and t for XFmode, but nothing for the %st(1)
// case. The null operand there is never named by its template.
TEST_F(PrintOperand, TemplatesWithRegistersConstantsAndMemory) {
  rtx ax = reg(0);
  struct Case {
    const char *templ;
    std::vector<rtx> ops;
    const char *text;
  } cases[] = {
      {"mov%L0 %1,%0", {mem(plus(reg(6), cint(-4))), ax}, "\tmovl %eax,-4(%ebp)\n"},
      {"%b0 %h0 %w0 %k0", {ax}, "\t%al %ah %ax %eax\n"},
      {"%b0 %k0", {reg(4, HImode)}, "\t%si %esi\n"},
      {"%0 %0 %0", {reg(2, QImode)}, "\t%cl %cl %cl\n"},
      {"%0 %y0 %y1", {reg(1, HImode), reg(8, DFmode)}, "\t%dx %edx %st(0)\n"},
      {"fld%z1 %y1", {nullptr, reg(9, DFmode)}, "\tfld %st(1)\n"},
      {"%z0 %z1 %z2 %z3 %z4 %z5", {mem(ax, DFmode), mem(ax, XFmode), mem(ax, SFmode),
                                    mem(ax, DImode), mem(ax, QImode), mem(ax, HImode)},
       "\tl t s ll b w\n"},
      {"%0 %P0", {cint(5)}, "\t$5 5\n"},
      {"push%L0 %0", {sym("x")}, "\tpushl $x\n"},
      {"call %P0", {mem(sym("f"), QImode)}, "\tcall f\n"},
      {"jmp %*%0", {reg(2)}, "\tjmp *%ecx\n"},
      {"%W0%B0%S0%T0%Q0", {ax}, "\twbstl\n"},
      {"%0", {gen_rtx(CONST, SImode, plus(sym("x"), cint(4)))}, "\t$x+4\n"},
  };
  for (auto &c : cases) EXPECT_EQ(templ(c.templ, c.ops), c.text) << c.templ;
}

// The condition compares a value with zero, which simplifies the unsigned cases: >= 0 always holds
// and gives jmp, < 0 never holds and leaves a comment, > 0 is the same as not equal. The signed GE
// and LT need just the sign flag, hence jns and js.
TEST_F(PrintOperand, JumpMnemonics) {
  struct Case {
    rtx_code code;
    const char *text;
  } cases[] = {{NE, "jne"}, {EQ, "je"}, {GE, "jns"}, {LT, "js"},
               {GEU, "jmp"}, {GTU, "jne"}, {LEU, "je"}, {LTU, "#branch never"}};
  for (auto &c : cases) {
    rtx cmp = gen_rtx(c.code, VOIDmode, cc0_rtx, const0_rtx);
    EXPECT_EQ(templ("%J0", {cmp}), std::string("\t") + c.text + "\n");
  }
  EXPECT_DEATH(templ("%J0", {gen_rtx(GT, VOIDmode, cc0_rtx, const0_rtx)}), "");
}

// A single is printed as its bit pattern: 1.0 has sign 0, biased exponent 127 and an empty
// fraction, which is 0x3f800000. A double comes out in another form without $, so only the
// presence of its digit is checked.
TEST_F(PrintOperand, FloatingConstants) {
  EXPECT_EQ(templ("%0", {immed_real_const_1(dconst1, SFmode)}), "\t$0x3f800000\n");
  std::string d = templ("%0", {immed_real_const_1(dconst2, DFmode)});
  EXPECT_EQ(d.find('$'), std::string::npos) << d;
  EXPECT_NE(d.find('2'), std::string::npos) << d;
}

// Sums are sorted into displacement, base, index and scale regardless of nesting. %esp can't be an
// index in the x86 encoding, so it is the base in either order. A scaled index without a base gets
// an explicit 0 displacement, and a scale of 1 is left out. Constants carry no $ here, since they
// are addresses.
TEST_F(PrintOperand, Addresses) {
  rtx ax = reg(0), dx = reg(1), bp = reg(6), sp = reg(7), si = reg(4);
  struct Case {
    rtx addr;
    const char *text;
  } cases[] = {
      {bp, "(%ebp)"},
      {plus(bp, cint(8)), "8(%ebp)"},
      {plus(ax, dx), "(%edx,%eax)"},
      {plus(sp, ax), "(%esp,%eax)"},
      {plus(ax, sp), "(%esp,%eax)"},
      {plus(mult(ax, cint(4)), sym("x")), "x(,%eax,4)"},
      {plus(plus(mult(si, cint(2)), bp), cint(-4)), "-4(%ebp,%esi,2)"},
      {plus(cint(12), plus(bp, mult(ax, cint(8)))), "12(%ebp,%eax,8)"},
      {plus(label_ref(7), ax), ".L7(%eax)"},
      {mult(ax, cint(4)), "0(,%eax,4)"},
      {mult(cint(1), dx), "0(,%edx)"},
      {cint(1000), "1000"},
      {cint(-32768), "-32768"},
      {cint(100000), "100000"},
      {sym("y"), "y"},
  };
  for (auto &c : cases) EXPECT_EQ(address(c.addr), c.text);
  EXPECT_DEATH(address(reg(ARG_POINTER_REGNUM)), "");
}

// A symbol marked local or belonging to the constant pool is addressed relative to the table with
// @GOTOFF; an unmarked one goes through its @GOT slot. Calls use @PLT even for the local symbol.
// The pool reference gets (%ebx) although its address names no register. In a CONST, the constant
// may stand on either side of the sum.
TEST_F(PrintOperand, PositionIndependentSuffixes) {
  flag_pic = 1;
  rtx f = sym("f");
  rtx s = sym("s");
  set_rtx_flag(s, RTX_V_FLAG, true);  // local
  rtx pool = sym(".LC0");
  set_rtx_flag(pool, RTX_U_FLAG, true);  // constant pool
  rtx ebx = reg(3);
  EXPECT_EQ(templ("call %P0", {mem(f, QImode)}), "\tcall f@PLT\n");
  EXPECT_EQ(templ("call %P0", {mem(s, QImode)}), "\tcall s@PLT\n");
  EXPECT_EQ(templ("%0", {mem(plus(ebx, s))}), "\ts@GOTOFF(%ebx)\n");
  EXPECT_EQ(templ("%0", {mem(plus(ebx, sym("g")))}), "\tg@GOT(%ebx)\n");
  EXPECT_EQ(templ("%0", {mem(pool)}), "\t.LC0@GOTOFF(%ebx)\n");
  EXPECT_EQ(templ("%0", {gen_rtx(CONST, SImode, plus(s, cint(4)))}), "\t$s@GOTOFF+4\n");
  EXPECT_EQ(templ("%0", {gen_rtx(CONST, SImode, plus(cint(4), s))}), "\t$s@GOTOFF+4\n");
  EXPECT_EQ(templ("%0", {gen_rtx(CONST, SImode, plus(s, cint(-4)))}), "\t$s@GOTOFF-4\n");
  EXPECT_EQ(templ("%0", {label_ref(3)}), "\t$.L3@GOTOFF\n");
  EXPECT_EQ(templ("%0", {gen_rtx(CONST, SImode, gen_rtx(MINUS, SImode, s, pc_rtx))}),
            "\t$s@GOTOFF-.\n");
  out();
  // A bare label prints without a suffix, whereas the LABEL_REF above gets @GOTOFF.
  output_pic_addr_const(asm_out_file, label(9), 0);
  EXPECT_EQ(out(), ".L9");
}

// With this_is_asm_operands set, each bad operand yields a message and printing goes on: %q0 is
// reported and still writes %eax. SetUp clears the message list, so the final comparison sees this
// test's errors alone, in order.
TEST_F(PrintOperand, ErrorsInAsmStatementsAreReported) {
  rtx asm_insn = rtx_alloc(INSN);
  this_is_asm_operands = asm_insn;
  // Operand numbers in an asm are checked against this count, and the templates here use only %0.
  insn_noperands = 1;
  EXPECT_EQ(templ("%q0", {reg(0)}), "\t%eax\n");
  flag_pic = 1;
  templ("%0", {gen_rtx(CONST, SImode, plus(sym("x"), immed_real_const_1(dconst1, DFmode)))});
  templ("%0", {gen_rtx(CONST, SImode, gen_rtx(NEG, SImode, sym("x")))});
  std::vector<std::string> expected = {"error: invalid `asm': invalid operand code `q'",
                                       "error: invalid `asm': floating constant misused",
                                       "error: invalid `asm': invalid expression as operand"};
  EXPECT_EQ(testing::messages(), expected);
}

// The same template as in the asm case, but with this_is_asm_operands null the bad code is the
// compiler's own mistake and ends the process.
TEST_F(PrintOperand, UnknownCodeInCompilerInsnAborts) {
  EXPECT_DEATH(templ("%q0", {reg(0)}), "");
}

}  // namespace
}  // namespace compiler
