// The copying engine on hand-built RTL: renaming of registers, the
// integration target, substitution of known constants with folding, and
// what a store forgets.
#include <gtest/gtest.h>

#include <vector>

#include "compiler/optimize/integrate/integrate.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

// Exercises copying and the constant substitution that follows it, both driven by one
// insn_copy_map. copy_rtx_and_substitute renames registers and labels through the map, while
// try_constants rewrites an insn in place from the map's constant table and records what the insn
// sets. Each test gets a fresh map in integrating mode, with a table size of 200 that covers the
// register numbers used here.
class CopyEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    start_function();
    map.const_equiv_map_size = 200;
    map.integrating = 1;
  }
  insn_copy_map map;
};

TEST_F(CopyEngine, PseudosAreRenamedOnceAndHardRegistersKept) {
  rtx a = reg(SImode, 70);
  rtx pat = set(a, gen_rtx(PLUS, SImode, a, reg(SImode, 1)));
  rtx copy = copy_rtx_and_substitute(pat, &map);
  rtx dest = SET_DEST(copy);
  ASSERT_EQ(GET_CODE(dest), REG);
  EXPECT_NE(REGNO(dest), 70);
  EXPECT_GE(REGNO(dest), FIRST_PSEUDO_REGISTER);
  // Both mentions of register 70 must give the same new register, so that the copied sum still
  // reads the register the copied set writes.
  EXPECT_EQ(XEXP(SET_SRC(copy), 0), dest);
  EXPECT_EQ(REGNO(XEXP(SET_SRC(copy), 1)), 1);
  EXPECT_NE(copy, pat);
}

TEST_F(CopyEngine, ReturnRegisterBecomesTheTarget) {
  rtx ret = reg(SImode, 0);
  // The flag marks register 0 as the function's return value, which is what lets the copy replace
  // a hard register.
  set_rtx_flag(ret, RTX_I_FLAG, true);
  // Loop copying: no target, the return register stays.
  EXPECT_EQ(copy_rtx_and_substitute(ret, &map), ret);
  rtx target = reg(SImode, 90);
  map.result_target = target;
  EXPECT_EQ(copy_rtx_and_substitute(ret, &map), target);
  // The target is SImode, so a QImode return value maps to its low part, not to the target itself.
  rtx narrow = reg(QImode, 0);
  set_rtx_flag(narrow, RTX_I_FLAG, true);
  rtx low = copy_rtx_and_substitute(narrow, &map);
  EXPECT_EQ(GET_MODE(low), QImode);
}

TEST_F(CopyEngine, LabelsGoThroughTheMap) {
  rtx old = emit_new_label();
  rtx fresh = gen_label_rtx();
  map.label_map.set(CODE_LABEL_NUMBER(old), fresh);
  rtx copy = copy_rtx_and_substitute(label_ref(old), &map);
  EXPECT_EQ(XEXP(copy, 0), fresh);
}

TEST_F(CopyEngine, KnownConstantsAreSubstitutedAndFolded) {
  rtx p = reg(SImode, 70), d = reg(SImode, 80);
  map.record_equiv(70, cint(5), EQUIV_ALWAYS_VALID);
  rtx insn = emit_move(d, gen_rtx(PLUS, SImode, p, cint(3)));
  try_constants(insn, &map);
  EXPECT_EQ(SET_SRC(PATTERN(insn)), cint(8));
  // The set establishes the destination's constant.
  EXPECT_EQ(map.const_equiv_map[80], cint(8));
  // A substitution the recogniser refuses leaves the insn as copied: after
  // reload a pseudo fits no register constraint.
  reload_completed = 1;
  rtx kept = emit_move(reg(SImode, 81), gen_rtx(PLUS, SImode, p, cint(3)));
  try_constants(kept, &map);
  reload_completed = 0;
  EXPECT_EQ(GET_CODE(SET_SRC(PATTERN(kept))), PLUS);
}

TEST_F(CopyEngine, AgedEquivalencesAreNotUsed) {
  rtx p = reg(SImode, 70), d = reg(SImode, 80);
  // The constant is recorded at age 0 and the map then moves to age 1, so it is stale and the add
  // stays as it was.
  map.record_equiv(70, cint(5), 0);
  map.equiv_age = 1;
  rtx insn = emit_move(d, gen_rtx(PLUS, SImode, p, cint(3)));
  try_constants(insn, &map);
  EXPECT_EQ(GET_CODE(SET_SRC(PATTERN(insn))), PLUS);
}

TEST_F(CopyEngine, ConstantFirstOperandIsSwapped) {
  rtx a = reg(SImode, 70), b = reg(SImode, 71), d = reg(SImode, 80);
  rtx sym = gen_rtx(SYMBOL_REF, SImode, "x");
  // Only register 70 has a known value. Substituting it gives x + r71, and the constant is then
  // moved to second place, its canonical position in a PLUS.
  map.record_equiv(70, sym, EQUIV_ALWAYS_VALID);
  rtx insn = emit_move(d, gen_rtx(PLUS, SImode, a, b));
  try_constants(insn, &map);
  rtx src = SET_SRC(PATTERN(insn));
  ASSERT_EQ(GET_CODE(src), PLUS);
  EXPECT_EQ(XEXP(src, 0), b);
  EXPECT_EQ(XEXP(src, 1), sym);
}

TEST_F(CopyEngine, StoresForgetEquivalences) {
  // mark_stores is not passed the map, so it reaches the table and its size through these globals.
  global_const_equiv_map = &map.const_equiv_map;
  global_const_equiv_map_size = 200;
  struct row {
    const char *what;
    rtx dest;
    std::vector<int> cleared, kept;
  };
  // The mode decides how many hard registers a store covers: 8-byte DImode fills 0 and 1, while
  // XFmode fits in one x87 register. For a SUBREG the word is added to the register number, 70 + 1
  // = 71, so entry 70 stays.
  const row rows[] = {
      {"DImode hard register covers two", reg(DImode, 0), {0, 1}, {2}},
      {"x87 register covers one", reg(XFmode, 8), {8}, {9}},
      {"pseudo covers one", reg(DImode, 70), {70}, {71}},
      {"word of a pseudo", gen_rtx(SUBREG, SImode, reg(DImode, 70), 1), {71}, {70}},
      {"memory is ignored", gen_rtx(MEM, SImode, reg(SImode, 70)), {}, {70}},
  };
  for (const row &r : rows) {
    for (int n = 0; n < 200; n++) map.const_equiv_map.set(n, cint(1));
    mark_stores(r.dest, nullptr);
    for (int n : r.cleared) EXPECT_EQ(map.const_equiv_map[n], nullptr) << r.what << " " << n;
    for (int n : r.kept) EXPECT_NE(map.const_equiv_map[n], nullptr) << r.what << " " << n;
  }
}

}  // namespace
}  // namespace compiler
