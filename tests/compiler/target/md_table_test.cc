// The i386 pattern table and its rows (compiler/target/md_table.h): names,
// codes and counts, the codes as row positions, the expanders' generators,
// and the constraint letters of compiler/target/constraint_letters.h.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compiler/core/flags.h"
#include "compiler/core/lowering.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/optabs.h"
#include "compiler/output/varasm.h"
#include "compiler/regalloc/reload.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/target/i386.h"
#include "compiler/target/md_table.h"
#include "tests/compiler/i386/pattern_names.h"
#include "tests/compiler/support/back_end.h"
#include "tests/compiler/support/rtl_text.h"

namespace compiler {

using testing::cint;
using testing::pattern;
namespace {

class MdTableEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    testing::start_back_end();
    set_identifier_size(static_cast<int>(TREE_IDENTIFIER_SIZE));
    init_reg_sets();
    init_insn_tables();
  }
};
const auto *const md_table_env = ::testing::AddGlobalTestEnvironment(new MdTableEnvironment);

class MdTable : public ::testing::Test {
 protected:
  void SetUp() override {
    target_flags = 0;
    flag_pic = 0;
  }
};

TEST_F(MdTable, NamesCodesAndCounts) {
  EXPECT_EQ(insn_name_ptr, insn_name);
  EXPECT_STREQ(insn_name[0], "tstsi_1");
  EXPECT_STREQ(insn_name[24], "cmpsf_cc_1-6");
  EXPECT_STREQ(insn_name[83], "swapxf+1");
  EXPECT_STREQ(insn_name[128], "addsi3");
  EXPECT_STREQ(insn_name[331], "strlensi+1");
  EXPECT_EQ(insn_n_operands[pattern("addsi3")], 3);
  EXPECT_EQ(insn_n_alternatives[pattern("addsi3")], 3);
  EXPECT_STREQ(insn_operand_constraint[pattern("addsi3")][0], "=?r,rm,r");
  EXPECT_EQ(insn_n_alternatives[pattern("adddi3")], 10);
  EXPECT_EQ(insn_n_operands[pattern("beq+1")], 0);  // the label is not a counted operand
  EXPECT_EQ(insn_n_alternatives[pattern("beq+1")], 0);
  EXPECT_EQ(insn_n_dups[pattern("divmodsi4")], 2);
  EXPECT_EQ(insn_n_dups[pattern("decrement_and_branch_until_zero+1")], 3);
  EXPECT_EQ(insn_n_alternatives[pattern("decrement_and_branch_until_zero+1")], 2);  // operand 0 is the operator
  EXPECT_EQ(insn_n_operands[pattern("rotrqi3+1")], 4);  // operand 1 does not occur
  EXPECT_EQ(insn_n_alternatives[pattern("movsi")], 0);  // expanders have no alternatives
  EXPECT_EQ(insn_n_operands[pattern("beq")], 1);  // the branch expander takes the label
  EXPECT_EQ(insn_n_operands[pattern("casesi")], 6);
  for (int code : {pattern("movstricthi"), pattern("movstricthi+1"), pattern("movstrictqi"), pattern("movstrictqi+1")})
    EXPECT_EQ(insn_operand_strict_low[code][0], 1) << code;
  EXPECT_EQ(insn_operand_strict_low[pattern("movsi+1")][0], 0);
  int templates = 0;
  for (int code = 0; code < NUM_INSN_CODES; ++code)
    if (insn_template[code] && insn_outfun[code]) ADD_FAILURE() << code << " has both outputs";
    else if (insn_template[code]) ++templates;
  EXPECT_GT(templates, 0);
}

// A pattern's code is its row's position: a named row is found by its name
// at its own code, at compile time too, and no two rows share a name. An
// unnamed row is known in the dumps by the nearest named row, with "+" and
// the distance after it or "-" and the distance before it, the preceding
// row winning a tie.
static_assert(code_for("movsi") == find_code("movsi") && find_code("movsi+1") == -1);
TEST_F(MdTable, CodesAreRowPositions) {
  for (int code = 0; code < NUM_INSN_CODES; ++code) {
    const md_row &row = md_rows[code];
    if (row.name) {
      EXPECT_EQ(find_code(row.name), code) << row.name;
      EXPECT_STREQ(insn_name[code], row.name);
      EXPECT_EQ(std::string(row.name).find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos)
          << row.name;
      continue;
    }
    std::string name = insn_name[code];
    size_t sign = name.find_last_of("+-");
    ASSERT_NE(sign, std::string::npos) << code;
    int base = find_code(name.substr(0, sign));
    int distance = std::atoi(name.c_str() + sign + 1);
    ASSERT_GE(base, 0) << name;
    ASSERT_GT(distance, 0) << name;
    EXPECT_EQ(name[sign] == '+' ? base + distance : base - distance, code) << name;
    for (int d = 1; d < distance; ++d) {
      EXPECT_FALSE(code - d >= 0 && md_rows[code - d].name) << name << " is nearer to " << insn_name[code - d];
      EXPECT_FALSE(code + d < NUM_INSN_CODES && md_rows[code + d].name)
          << name << " is nearer to " << insn_name[code + d];
    }
    if (name[sign] == '-') EXPECT_FALSE(code - distance >= 0 && md_rows[code - distance].name) << name;
  }
}

// "No pattern" is the code one past the last named row, for the expander
// and reload alike.
TEST_F(MdTable, NoPatternFollowsTheLastNamedRow) {
  EXPECT_EQ(NO_INSN_CODE, CODE_FOR_nothing);
  ASSERT_GT(CODE_FOR_nothing, 0);
  EXPECT_NE(md_rows[CODE_FOR_nothing - 1].name, nullptr);
  for (int code = CODE_FOR_nothing; code < NUM_INSN_CODES; ++code) EXPECT_EQ(md_rows[code].name, nullptr) << code;
}

// An expander's generator stands in its row; a recognisable row names
// none, the named ones getting the generator that builds their shape.
TEST_F(MdTable, ExpandersCarryTheirGenerators) {
  for (int code = 0; code < NUM_INSN_CODES; ++code) {
    const md_row &row = md_rows[code];
    if (row.kind == MD_EXPAND) {
      EXPECT_NE(row.generator, nullptr) << insn_name[code];
      EXPECT_EQ(insn_gen_function[code], row.generator) << insn_name[code];
    } else {
      EXPECT_EQ(row.generator, nullptr) << insn_name[code];
      EXPECT_EQ(insn_gen_function[code] != nullptr, row.name != nullptr) << insn_name[code];
    }
  }
}

// The part each character plays in the constraint language; every
// character not listed (the digits 5 to 9 too) is a register letter.
TEST_F(MdTable, ConstraintLetterRoles) {
  const struct {
    constraint_role role;
    const char *chars;
  } roles[] = {
      {constraint_role::separator, ","},
      {constraint_role::modifier, "=+&%?!*#"},
      {constraint_role::matching, "01234"},
      {constraint_role::address, "p"},
      {constraint_role::general, "g"},
      {constraint_role::memory, "moV<>"},
      {constraint_role::anything, "X"},
      {constraint_role::constant, "EFGHinsIJKLMNOP"},
      {constraint_role::register_class, "rqabcdASDftu56789eQz$\x80"},
  };
  for (const auto &r : roles)
    for (const char *c = r.chars; *c; c++) EXPECT_EQ(constraint_letter_of(*c).role, r.role) << *c;
  EXPECT_EQ(constraint_letter_of('\0').role, constraint_role::register_class);
  EXPECT_EQ(constraint_letter_of('7').digit, 7);
  EXPECT_EQ(constraint_letter_of('r').digit, -1);
  EXPECT_EQ(leading_modifier("=&r"), constraint_modifier::output);
  EXPECT_EQ(leading_modifier("%0"), constraint_modifier::commutative);
  EXPECT_EQ(leading_modifier(""), constraint_modifier::none);
  EXPECT_TRUE(address_constraint_p("p"));
  EXPECT_FALSE(address_constraint_p("r"));
}

// The classes the register letters name: r and g are generic, the 80387
// letters name their class only with the coprocessor bits.
TEST_F(MdTable, ConstraintLetterClasses) {
  const struct {
    char c;
    reg_class cls;
  } classes[] = {{'r', GENERAL_REGS}, {'g', GENERAL_REGS}, {'q', Q_REGS}, {'a', AREG},  {'b', BREG},
                 {'c', CREG},         {'d', DREG},         {'A', AD_REGS}, {'S', SIREG}, {'D', DIREG},
                 {'f', NO_REGS},      {'t', NO_REGS},      {'u', NO_REGS}, {'5', NO_REGS}, {'m', NO_REGS}};
  for (const auto &k : classes) EXPECT_EQ(constraint_class(k.c), k.cls) << k.c;
  EXPECT_EQ(reg_class_from_letter('r'), NO_REGS);
  EXPECT_EQ(reg_class_from_letter('g'), NO_REGS);
  EXPECT_EQ(reg_class_from_letter('D'), DIREG);
  for (int flags : {MASK_80387, MASK_FLOAT_RETURNS}) {
    target_flags = flags;
    EXPECT_EQ(constraint_class('f'), FLOAT_REGS);
    EXPECT_EQ(reg_class_from_letter('t'), FP_TOP_REG);
    EXPECT_EQ(constraint_class('u'), FP_SECOND_REG);
  }
}

// The constant tests: the ranges are unsigned, O and P take nothing, s
// takes no integer, and reload refuses symbols for i, s and g under -fpic.
TEST_F(MdTable, ConstraintLetterConstants) {
  const struct {
    char c;
    int value;
    bool ok;
  } ranges[] = {{'I', 31, true},   {'I', 32, false},     {'I', -1, false},   {'J', 63, true},  {'J', 64, false},
                {'K', 255, true},  {'K', 254, false},    {'L', 65535, true}, {'L', 0, false},  {'M', 3, true},
                {'M', 4, false},   {'N', 255, true},     {'N', -1, false},   {'O', 0, false},  {'P', 0, false},
                {'i', 0, false}};
  for (const auto &r : ranges) EXPECT_EQ(const_ok_for_letter(r.value, r.c), r.ok) << r.c << ' ' << r.value;

  rtx sym = gen_rtx(SYMBOL_REF, SImode, "x");
  rtx wide = immed_double_const(1, 1, VOIDmode);
  rtx dbl = immed_double_const(0, 0, DFmode);
  const struct {
    char c;
    rtx op;
    bool fits;
  } tests[] = {{'i', sym, true},   {'s', sym, true},   {'n', sym, false},  {'s', cint(3), false}, {'n', wide, true},
               {'s', wide, false}, {'E', dbl, true},   {'F', wide, true},  {'H', dbl, false},     {'I', cint(3), true},
               {'I', sym, false},  {'g', cint(3), true}, {'m', cint(3), false}};
  for (const auto &t : tests) EXPECT_EQ(constant_fits(constraint_letter_of(t.c), t.op), t.fits) << t.c;
  EXPECT_TRUE(constant_fits_letter(sym, 'g'));
  flag_pic = 1;
  for (char c : {'i', 's', 'g'}) EXPECT_FALSE(constant_fits_letter(sym, c)) << c;
  EXPECT_TRUE(constant_fits_letter(cint(3), 'i'));
}

}  // namespace
}  // namespace compiler
