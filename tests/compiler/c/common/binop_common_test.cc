// The binary operation the two type checkers share, driven through a
// language record of the test's own, so that every point where a front end
// decides for itself is seen to be asked and its answer used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/c/common/c_arith.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

// What the test language was asked, in order.
std::vector<std::string> asked;
// Its answers.
bool shortens = true;
tree own_result = nullptr;

tree decided_marker() { return int_cst(42, integer_type_node); }

constexpr binop_language test_rules = {
    .arithmetic_code_p = [](tree_code c) { return c == INTEGER_TYPE || c == REAL_TYPE; },
    .compatible_targets_p =
        [](tree type0, tree type1) {
          asked.push_back("compatible");
          return TYPE_MAIN_VARIANT(TREE_TYPE(type0)) == TYPE_MAIN_VARIANT(TREE_TYPE(type1));
        },
    .division_shortens_p =
        [](const binop_job &) {
          asked.push_back("shortens");
          return shortens;
        },
    .zero_divisor_warning = [](const binop_job &b) { asked.push_back(integer_zerop(b.op1) ? "zero" : "divisor"); },
    .own_operands =
        [](binop_job &b) {
          asked.push_back("own");
          if (b.code == EQ_EXPR) b.short_compare = 1;
          return own_result;
        },
    .decided_comparison =
        [](tree) {
          asked.push_back("decided");
          return decided_marker();
        },
    .invalid_operands = [](const binop_job &b) { asked.push_back(std::string("invalid ") + tree_code_name[b.error_code]); },
};

tree build(tree_code code, tree op0, tree op1) {
  binop_job b{code, code, op0, op1, op0, op1};
  return build_binary_op_common(b, test_rules);
}

class BinopCommonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_typeck();
    extra_warnings = 0;
    asked.clear();
    shortens = true;
    own_result = nullptr;
  }
};

TEST_F(BinopCommonTest, DivisionAsksForZeroDivisorAndNarrowing) {
  tree us = convert(integer_type_node, var("us", short_unsigned_type_node));
  // Narrowed: the division is done in unsigned short and widened after.
  tree r = build(TRUNC_DIV_EXPR, us, int_cst(3, integer_type_node));
  EXPECT_EQ(asked, (std::vector<std::string>{"divisor", "shortens"}));
  ASSERT_EQ(TREE_CODE(r), NOP_EXPR);
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(r, 0)), short_unsigned_type_node);
  // Not narrowed when the language says no; a remainder asks the same.
  asked.clear();
  shortens = false;
  r = build(TRUNC_MOD_EXPR, us, int_cst(0, integer_type_node));
  EXPECT_EQ(asked, (std::vector<std::string>{"zero", "shortens"}));
  EXPECT_EQ(TREE_CODE(r), TRUNC_MOD_EXPR);
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
}

TEST_F(BinopCommonTest, OwnOperatorsAndTheirResult) {
  tree i = var("i", integer_type_node);
  own_result = int_cst(7, integer_type_node);
  EXPECT_EQ(build(ALSHIFT_EXPR, i, i), own_result);
  EXPECT_EQ(asked, (std::vector<std::string>{"own"}));
  // An own operator that builds nothing and sets no result type is invalid,
  // named by the job's operator.
  asked.clear();
  own_result = nullptr;
  EXPECT_EQ(build(TRUTH_XOR_EXPR, i, i), error_mark_node);
  EXPECT_EQ(asked, (std::vector<std::string>{"own", "invalid truth_xor_expr"}));
}

TEST_F(BinopCommonTest, DecidedComparisonGoesThroughTheLanguage) {
  tree u = var("u", unsigned_type_node);
  // u == -1 in unsigned char is never true: the language shapes the answer.
  tree uc = convert(integer_type_node, var("uc", unsigned_char_type_node));
  tree r;
  diagnostics_of([&] { r = build(EQ_EXPR, uc, int_cst(-1, integer_type_node)); });
  EXPECT_EQ(TREE_INT_CST_LOW(r), 42u);
  EXPECT_EQ(asked, (std::vector<std::string>{"own", "decided"}));
  // An undecided comparison is built in the narrowed operands' type.
  asked.clear();
  r = build(EQ_EXPR, u, var("v", unsigned_type_node));
  EXPECT_EQ(TREE_CODE(r), EQ_EXPR);
  EXPECT_EQ(asked, (std::vector<std::string>{"own"}));
}

TEST_F(BinopCommonTest, PointerDifferenceNeedsCompatibleTargets) {
  tree ip = build_pointer_type(integer_type_node);
  tree cp = build_pointer_type(char_type_node);
  tree r = build(MINUS_EXPR, var("p", ip), var("q", ip));
  EXPECT_EQ(TREE_CODE(r), EXACT_DIV_EXPR);
  EXPECT_EQ(TREE_TYPE(r), ptrdiff_type_node);
  asked.clear();
  EXPECT_EQ(build(MINUS_EXPR, var("p", ip), var("c", cp)), error_mark_node);
  EXPECT_EQ(asked, (std::vector<std::string>{"compatible", "invalid minus_expr"}));
}

TEST_F(BinopCommonTest, ErroneousOperandIsAnErrorWithoutAMessage) {
  EXPECT_EQ(build(PLUS_EXPR, error_mark_node, var("i", integer_type_node)), error_mark_node);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace compiler::testing
