// The operation tables as the back end fills them: which insn codes and
// library calls serve each operation and mode under each option set.
#include <gtest/gtest.h>

#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/optabs.h"
#include "compiler/target/i386.h"
#include "tests/compiler/support/back_end.h"

namespace compiler {
namespace {

// The back end is started once for the suite, but the operation tables are global and depend on
// the switches. Each test therefore calls build before it looks at an entry, and may call it again
// to compare switch sets.
class OptabTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::start_back_end();
  }
  // The switches are assigned before init_optabs, because the tables are filled according to their
  // values at that moment. Changing a flag afterwards would leave the old entries in place.
  void build(int flags, int fast_math = 0) {
    target_flags = flags;
    flag_fast_math = fast_math;
    init_optabs();
  }
  static constexpr int defaults = MASK_80387 | MASK_IEEE_FP | MASK_FLOAT_RETURNS;
};

// A missing routine becomes an empty string, so the tables of expected names can write "" for an
// operation that has no library call.
std::string routine(optab table, machine_mode mode) {
  rtx f = table->handlers[mode].libfunc;
  return f ? XSTR(f, 0) : "";
}

TEST_F(OptabTables, DefaultSwitchesGivePatternsAndRoutines) {
  build(defaults);
  // Pattern and routine are independent. SImode addition has both, DImode division by sdivmod has
  // only a routine, and DFmode sdiv has neither because flodiv_optab serves that mode. The number
  // 331 is what an entry holds when no pattern exists, as the fresh table in the last test shows.
  struct Case {
    optab *table;
    machine_mode mode;
    int pattern;
    const char *name;
  } cases[] = {
      {&add_optab, SImode, 128, "__addsi3"},   {&add_optab, PDImode, 331, "__addpdi3"},
      {&add_optab, TFmode, 331, "__addtf3"},   {&add_optab, DFmode, 133, "__adddf3"},
      {&sdiv_optab, DFmode, 331, ""},          {&flodiv_optab, DFmode, 158, "__divdf3"},
      {&sdiv_optab, SImode, 331, "__divsi3"},  {&sdivmod_optab, SImode, 160, "__divmodsi4"},
      {&sdivmod_optab, DImode, 331, "__divmoddi4"}, {&ffs_optab, SImode, 313, "ffs"},
      {&ffs_optab, DImode, 331, "__ffsdi2"},   {&abs_optab, DCmode, 331, "cabs"},
      {&cmp_optab, DImode, 331, "__cmpdi2"},   {&ucmp_optab, DImode, 331, "__ucmpdi2"},
      {&neg_optab, XFmode, 180, "__negxf2"},   {&one_cmpl_optab, QImode, 203, ""},
      {&smul_widen_optab, DImode, 149, ""},    {&umul_highpart_optab, SImode, 150, ""},
      {&sqrt_optab, DFmode, 188, ""},          {&tst_optab, SFmode, 331, ""},
      {&mov_optab, XFmode, 77, ""},            {&strlen_optab, SImode, 330, ""},
      {&ftrunc_optab, SFmode, 331, "__ftruncsf2"}, {&lshr_optab, DImode, 216, "__lshrdi3"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(mode_name[c.mode]) + " " + c.name);
    EXPECT_EQ((*c.table)->handlers[c.mode].insn_code, c.pattern);
    EXPECT_EQ(routine(*c.table, c.mode), c.name);
  }
  // Each rtx code leads back to one table. DIV leads to flodiv_optab although sdiv_optab is a
  // division table too, and COMPARE leads to none.
  EXPECT_EQ(code_to_optab[DIV], flodiv_optab);
  EXPECT_EQ(code_to_optab[PLUS], add_optab);
  EXPECT_EQ(code_to_optab[COMPARE], nullptr);
  EXPECT_STREQ(XSTR(bcmp_libfunc, 0), "__kiv_bcmp");
  EXPECT_STREQ(XSTR(memcpy_libfunc, 0), "memcpy");
  EXPECT_STREQ(XSTR(gtdf2_libfunc, 0), "__gtdf2");
  EXPECT_STREQ(XSTR(eqhf2_libfunc, 0), "__eqhf2");
  EXPECT_STREQ(XSTR(floatsidf_libfunc, 0), "__floatsidf");
  EXPECT_STREQ(XSTR(floatditf_libfunc, 0), "__floatditf");
  EXPECT_STREQ(XSTR(fixunsxfsi_libfunc, 0), "__fixunsxfsi");
  EXPECT_STREQ(XSTR(fixtfti_libfunc, 0), "__fixtfti");
  EXPECT_STREQ(XSTR(truncxfdf2_libfunc, 0), "__truncxfdf2");
  EXPECT_EQ(GET_MODE(add_optab->handlers[SImode].libfunc), SImode);
}

TEST_F(OptabTables, ConversionAndComparisonTables) {
  build(defaults);
  // The extension table is indexed by the wider destination, then the source, then 1 for unsigned.
  // The fix and float tables below take the floating mode first and the integer mode second,
  // whichever way the conversion goes.
  EXPECT_EQ(extendtab[SImode][HImode][1], 85);
  EXPECT_EQ(extendtab[DImode][SImode][0], 89);
  EXPECT_EQ(extendtab[XFmode][SFmode][0], 95);
  EXPECT_EQ(extendtab[DImode][HImode][0], 331);
  EXPECT_EQ(fixtrunctab[DFmode][SImode][1], 101);
  EXPECT_EQ(fixtrunctab[SFmode][DImode][0], 105);
  EXPECT_EQ(fixtrunctab[DFmode][DImode][1], 331);
  EXPECT_EQ(fixtab[DFmode][SImode][0], 331);
  EXPECT_EQ(floattab[XFmode][DImode][0], 120);
  EXPECT_EQ(floattab[DFmode][SImode][1], 331);
  // The order of this array matters: the expected insn codes rise by 2 per element, from 234 for
  // EQ to 252 for LEU.
  const rtx_code codes[] = {EQ, NE, GT, GTU, LT, LTU, GE, GEU, LE, LEU};
  for (int i = 0; i < 10; i++) {
    EXPECT_EQ(setcc_gen_code[codes[i]], 234 + 2 * i);
    EXPECT_NE(bcc_gen_fctn[codes[i]], nullptr);
  }
  // PLUS is not a comparison, so its slot stays empty.
  EXPECT_EQ(setcc_gen_code[PLUS], 331);
  EXPECT_EQ(movstr_optab[SImode], 308);
  EXPECT_EQ(movstr_optab[HImode], 331);
}

TEST_F(OptabTables, SwitchesDecideTheStarredEntries) {
  // Without the 80387 only the floating moves remain.
  build(MASK_IEEE_FP);
  EXPECT_EQ(add_optab->handlers[DFmode].insn_code, 331);
  EXPECT_EQ(cmp_optab->handlers[SFmode].insn_code, 331);
  EXPECT_EQ(floattab[DFmode][SImode][0], 331);
  EXPECT_EQ(extendtab[DFmode][SFmode][0], 331);
  // Moves must survive without the coprocessor, since floating values still have to be copied
  // between memory and registers.
  EXPECT_EQ(mov_optab->handlers[DFmode].insn_code, 71);

  // Without IEEE compares the floating tests appear and the fancy math goes.
  build(MASK_80387);
  EXPECT_EQ(tst_optab->handlers[DFmode].insn_code, 9);
  EXPECT_EQ(sqrt_optab->handlers[DFmode].insn_code, 331);
  EXPECT_EQ(cos_optab->handlers[SFmode].insn_code, 331);
  build(MASK_80387, 1);
  // Fast math brings the trigonometric pattern back even though the IEEE switch is still off.
  EXPECT_EQ(sin_optab->handlers[XFmode].insn_code, 196);

  // The switch removes the multiplies that yield a DImode product or its high half, while the
  // widening multiply into HImode keeps its pattern.
  build(defaults | MASK_NO_WIDE_MULTIPLY);
  EXPECT_EQ(umul_widen_optab->handlers[DImode].insn_code, 331);
  EXPECT_EQ(smul_highpart_optab->handlers[SImode].insn_code, 331);
  EXPECT_EQ(smul_widen_optab->handlers[HImode].insn_code, 147);
}

TEST_F(OptabTables, FreshTableHasNothingAndNamingReplaces) {
  build(defaults);
  // Creating a table for UNKNOWN must not disturb the mapping from codes to tables, which the DIV
  // check below confirms.
  optab fresh = init_optab(UNKNOWN);
  for (const optab_handler &h : fresh->handlers) {
    EXPECT_EQ(h.insn_code, 331);
    EXPECT_EQ(h.libfunc, nullptr);
  }
  EXPECT_EQ(code_to_optab[DIV], flodiv_optab);
  init_integral_libfuncs(fresh, "add", '3');
  // A second naming overwrites the first instead of keeping the earlier routine. The name is put
  // together from two underscores, the stem, the mode in lower case and the suffix, as in
  // __subsi3.
  init_integral_libfuncs(fresh, "sub", '3');
  EXPECT_EQ(routine(fresh, SImode), "__subsi3");
  EXPECT_EQ(routine(fresh, TImode), "__subti3");
  // Integral naming skips modes narrower than a word and the floating modes, so these entries stay
  // null.
  EXPECT_EQ(routine(fresh, HImode), "");
  EXPECT_EQ(routine(fresh, SFmode), "");
}

}  // namespace
}  // namespace compiler
