// The register-preference pass: the preferred and alternate class of a
// pseudo from the constraints of the operands that use it, and the
// register dispositions of the allocation dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/target/i386.h"
#include "tests/compiler/regalloc/regalloc_fixture.h"

namespace compiler {
namespace {

using namespace regalloc_test;

class Preferences : public Chain {
 protected:
  void SetUp() override {
    Chain::SetUp();
    target_flags = MASK_80387 | MASK_IEEE_FP | MASK_FLOAT_RETURNS;
    flag_expensive_optimizations = 0;
    optimize = 0;
  }
};

// An asm with the pseudo as its only operand, under the given constraint.
void use_in_asm(rtx x, const char *constraint) {
  rtx in[1] = {x};
  rtx cons[1] = {gen_rtx(ASM_INPUT, GET_MODE(x), constraint)};
  emit_insn(gen_rtx(ASM_OPERANDS, VOIDmode, "", "", 0, gen_rtvec_v(1, in), gen_rtvec_v(1, cons), "t.c", 1));
}

TEST_F(Preferences, ClassesFromOneConstraint) {
  struct Case {
    const char *constraint;
    machine_mode mode;
    reg_class preferred;
    reg_class alternate;
  };
  const Case cases[] = {
      {"r", SImode, GENERAL_REGS, NO_REGS},
      {"q", SImode, Q_REGS, GENERAL_REGS},
      {"a", SImode, AREG, GENERAL_REGS},
      {"f", DFmode, FLOAT_REGS, NO_REGS},
      // A two-word value never takes a one-register class.
      {"A", DImode, AD_REGS, GENERAL_REGS},
  };
  for (const Case &c : cases) {
    init_emit();
    regclass_init();
    rtx x = gen_reg_rtx(c.mode);
    rtx unused = gen_reg_rtx(SImode);
    use_in_asm(x, c.constraint);
    regclass(get_insns(), max_reg_num());
    EXPECT_EQ(reg_preferred_class(REGNO(x)), c.preferred) << c.constraint;
    EXPECT_EQ(reg_alternate_class(REGNO(x)), c.alternate) << c.constraint;
    // A pseudo no insn mentions costs nothing anywhere.
    EXPECT_EQ(reg_preferred_class(REGNO(unused)), ALL_REGS);
    EXPECT_EQ(reg_alternate_class(REGNO(unused)), NO_REGS);
  }
}

// Without the 80387 the float letters name no registers: the pseudo can
// only live in memory.
TEST_F(Preferences, FloatLettersWithoutThe80387) {
  target_flags = 0;
  rtx x = gen_reg_rtx(DFmode);
  use_in_asm(x, "f");
  regclass(get_insns(), max_reg_num());
  EXPECT_EQ(reg_alternate_class(REGNO(x)), NO_REGS);
  EXPECT_NE(reg_preferred_class(REGNO(x)), FLOAT_REGS);
}

TEST_F(Preferences, DefaultsUntilThePassRuns) {
  EXPECT_EQ(reg_preferred_class(REGNO(pseudo[0])), GENERAL_REGS);
  EXPECT_EQ(reg_alternate_class(REGNO(pseudo[0])), ALL_REGS);
}

TEST_F(Preferences, RegisterDispositionsDump) {
  max_regno = 30;
  short renumber[30];
  for (short &r : renumber) r = -1;
  for (int i = 21; i < 28; i++) renumber[i] = static_cast<short>(i - 21);
  reg_renumber = renumber;
  for (char &l : regs_ever_live) l = 0;
  regs_ever_live[0] = regs_ever_live[6] = 1;
  FILE *f = std::tmpfile();
  dump_global_regs(f);
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  reg_renumber = nullptr;
  EXPECT_EQ(text,
            ";; Register dispositions:\n"
            "21 in 0  22 in 1  23 in 2  24 in 3  25 in 4  26 in 5  \n"
            "27 in 6  \n\n"
            ";; Hard regs used:  0 6\n\n");
}

}  // namespace
}  // namespace compiler
