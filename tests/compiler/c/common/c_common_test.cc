// The C-family common routines: the types of a size or mode, truth values,
// comparison shortening and the conversion and overflow warnings.
#include <gtest/gtest.h>

#include <string>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/c/c_parse_actions.h"
#include "compiler/c/c_tree.h"
#include "compiler/c/c_typeck.h"
#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/expand/function.h"
#include "tests/compiler/c/typeck/typeck_env.h"

namespace compiler::testing {
namespace {

// An expression with side effects: a call returning the type.
tree call(tree type) {
  // The call has no function and no arguments, which is enough for code that looks at the type and
  // the side-effect flag. The flag is set by hand.
  tree c = build(CALL_EXPR, type, nullptr, nullptr, nullptr);
  TREE_SIDE_EFFECTS(c) = 1;
  return c;
}

bool has(const std::string &out, const char *text) { return out.find(text) != std::string::npos; }

class CCommonTest : public ::testing::Test {
 protected:
  // Several tests below set these globals and do not put them back, so every test has to start
  // from the same zeroed state here.
  void SetUp() override {
    start_typeck();
    pedantic = 0;
    extra_warnings = 0;
    warn_parentheses = 0;
    warn_conversion = 0;
    flag_traditional = 0;
  }
};

TEST_F(CCommonTest, TypeForSizeAndMode) {
  struct Case {
    unsigned bits;
    int unsignedp;
    tree expected;
  };
  // Widths of 8, 16, 32 and 64 bits give the ordinary C types. Others go up to the next machine
  // width: 12 bits to the 16-bit HI type, 1 bit to QI, 33 bits to DI. Nothing holds 65 bits, so
  // the result is null and callers must expect that.
  for (const Case &c : {Case{32, 0, integer_type_node}, Case{32, 1, unsigned_type_node},
                        Case{8, 0, signed_char_type_node}, Case{16, 1, short_unsigned_type_node},
                        Case{64, 0, long_long_integer_type_node},
                        Case{12, 1, unsigned_intHI_type_node}, Case{1, 0, intQI_type_node},
                        Case{33, 1, unsigned_intDI_type_node}, Case{65, 0, nullptr}})
    EXPECT_EQ(type_for_size(c.bits, c.unsignedp), c.expected) << c.bits << " " << c.unsignedp;

  EXPECT_EQ(type_for_mode(SImode, 0), integer_type_node);
  EXPECT_EQ(type_for_mode(QImode, 1), unsigned_char_type_node);
  EXPECT_EQ(type_for_mode(DImode, 1), long_long_unsigned_type_node);
  // Floating types whatever the unsigned flag says.
  EXPECT_EQ(type_for_mode(DFmode, 1), double_type_node);
  EXPECT_EQ(type_for_mode(SFmode, 0), float_type_node);
  EXPECT_EQ(type_for_mode(BLKmode, 0), nullptr);
}

// The signed count includes a sign bit: 255 takes 8 bits unsigned and 9 signed, -128 fits in 8
// bits and -129 needs 9. Zero and -1 still count one value bit, which makes them 2 bits when
// signed.
TEST_F(CCommonTest, MinPrecision) {
  struct Case {
    long long value;
    int unsignedp;
    int bits;
  };
  for (const Case &c : {Case{0, 1, 1}, Case{0, 0, 2}, Case{-1, 0, 2}, Case{255, 1, 8}, Case{255, 0, 9},
                        Case{-128, 0, 8}, Case{-129, 0, 9}, Case{1LL << 40, 1, 41}})
    EXPECT_EQ(min_precision(int_cst(c.value, long_long_integer_type_node), c.unsignedp), c.bits)
        << c.value << " " << c.unsignedp;
}

TEST_F(CCommonTest, TruthValueOfConstantsAddressesAndComparisons) {
  tree x = var("x", integer_type_node);
  // Constants come back as the shared boolean nodes, so pointer comparison is enough, whatever
  // integer type the constant had.
  EXPECT_EQ(truthvalue_conversion(int_cst(0, integer_type_node)), boolean_false_node);
  EXPECT_EQ(truthvalue_conversion(int_cst(7, long_long_integer_type_node)), boolean_true_node);
  EXPECT_EQ(truthvalue_conversion(error_mark_node), error_mark_node);

  // A comparison is retyped in place.
  tree lt = build(LT_EXPR, long_integer_type_node, x, int_cst(3, integer_type_node));
  EXPECT_EQ(truthvalue_conversion(lt), lt);
  EXPECT_EQ(TREE_TYPE(lt), boolean_type_node);

  // An address is true, but an operand with side effects is kept.
  tree p = build_pointer_type(integer_type_node);
  // The address of a variable cannot be null, so no test is left to do at run time.
  EXPECT_EQ(truthvalue_conversion(build1(ADDR_EXPR, p, x)), boolean_true_node);
  tree ref = build1(INDIRECT_REF, integer_type_node, call(p));
  TREE_SIDE_EFFECTS(ref) = 1;
  tree kept = truthvalue_conversion(build1(ADDR_EXPR, p, ref));
  // The result is a pair, the operand first and then the constant true, so the call inside still
  // happens although its value no longer matters.
  ASSERT_EQ(TREE_CODE(kept), COMPOUND_EXPR);
  EXPECT_EQ(TREE_OPERAND(kept, 0), ref);
  EXPECT_EQ(TREE_OPERAND(kept, 1), boolean_true_node);
}

TEST_F(CCommonTest, TruthValueRewritesOperators) {
  tree x = var("x", integer_type_node), y = var("y", integer_type_node);
  // Plain value: x != 0.
  tree r = truthvalue_conversion(x);
  ASSERT_EQ(TREE_CODE(r), NE_EXPR);
  EXPECT_EQ(TREE_OPERAND(r, 0), x);
  EXPECT_TRUE(integer_zerop(TREE_OPERAND(r, 1)));
  // x - y and x ^ y: x != y.
  for (tree_code code : {MINUS_EXPR, BIT_XOR_EXPR}) {
    // x - y is zero exactly when x equals y, and wrapping does not change that; the same holds for
    // x ^ y. The arithmetic can therefore be dropped.
    r = truthvalue_conversion(build(code, integer_type_node, x, y));
    ASSERT_EQ(TREE_CODE(r), NE_EXPR) << code;
    EXPECT_EQ(TREE_OPERAND(r, 0), x);
    EXPECT_EQ(TREE_OPERAND(r, 1), y);
  }
  // -x tests x; a widening conversion tests its operand.
  tree c = var("c", char_type_node);
  // Neither step can turn a nonzero value into zero: negation keeps zero and nonzero apart, and
  // widening keeps the value. strip_nops() below removes any conversion that the comparison itself
  // put back on c.
  r = truthvalue_conversion(build1(NEGATE_EXPR, integer_type_node, build1(NOP_EXPR, integer_type_node, c)));
  ASSERT_EQ(TREE_CODE(r), NE_EXPR);
  EXPECT_EQ(strip_nops(TREE_OPERAND(r, 0)), c);
  // A narrowing conversion is tested as it stands.
  tree narrow = build1(NOP_EXPR, char_type_node, x);
  // With x = 256 the conversion to char gives 0 although x is not zero, so testing x directly
  // would change the answer.
  r = truthvalue_conversion(narrow);
  ASSERT_EQ(TREE_CODE(r), NE_EXPR);
  EXPECT_NE(TREE_OPERAND(r, 0), x);
  // A floating difference is not rewritten: d - e != 0.
  tree d = var("d", double_type_node), e = var("e", double_type_node);
  // For two infinities the difference is a NaN, which compares unequal to 0, while the infinities
  // compare equal to each other. The rewrite used for integers would give a different answer.
  r = truthvalue_conversion(build(MINUS_EXPR, double_type_node, d, e));
  ASSERT_EQ(TREE_CODE(r), NE_EXPR);
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(r, 0)), MINUS_EXPR);
  // c & 1 of a non-boolean type is already a truth value.
  tree uc = var("uc", unsigned_char_type_node);
  tree band = build(BIT_AND_EXPR, unsigned_char_type_node, uc, int_cst(1, unsigned_char_type_node));
  // The mask leaves 0 or 1, so a conversion to the boolean type is enough and no comparison is
  // added.
  r = truthvalue_conversion(band);
  ASSERT_EQ(TREE_CODE(r), NOP_EXPR);
  EXPECT_EQ(TREE_TYPE(r), boolean_type_node);
  EXPECT_EQ(TREE_OPERAND(r, 0), band);
}

TEST_F(CCommonTest, TruthValueOfComplexTestsBothParts) {
  tree complex = build_complex_type(double_type_node);
  tree z = var("z", complex);
  tree r = truthvalue_conversion(z);
  // A complex value is true when either part is nonzero. For a plain variable the second test may
  // be skipped once the first succeeds.
  EXPECT_EQ(TREE_CODE(r), TRUTH_ORIF_EXPR);
  r = truthvalue_conversion(call(complex));
  // An operand with side effects gets the operator that evaluates both sides, so nothing is left
  // out depending on the first part.
  EXPECT_EQ(TREE_CODE(r), TRUTH_OR_EXPR);
}

TEST_F(CCommonTest, AssignmentAsTruthValueWarnsUnlessParenthesized) {
  tree x = var("x", integer_type_node);
  warn_parentheses = 1;
  for (bool parenthesized : {false, true}) {
    // A fresh node for each pass, because the mark that tells the two spellings apart is stored in
    // the node itself.
    tree m = build(MODIFY_EXPR, integer_type_node, x, int_cst(3, integer_type_node));
    TREE_SIDE_EFFECTS(m) = 1;
    // The parser remembers an assignment written without extra parentheses.
    TREE_COMPLEXITY(m) = parenthesized ? ERROR_MARK : MODIFY_EXPR;
    std::string out = diagnostics_of([&] { truthvalue_conversion(m); });
    EXPECT_EQ(has(out, "warning: suggest parentheses around assignment used as truth value"), !parenthesized)
        << out;
  }
}

TEST_F(CCommonTest, ComparisonSettledByNarrowRange) {
  tree c = var("c", char_type_node);
  struct Case {
    tree narrow_type;
    tree_code code;
    long long constant;
    long long expected;
    const char *warning;  // null: silent
  };
  // An unsigned char is 0 to 255 and can never equal -1; a signed char reaches 127 at most and is
  // always below 200. 300 and 256 settle the comparison in the same way but are expected to do so
  // silently, so the fold and the warning are checked separately.
  for (const Case &k :
       {Case{unsigned_char_type_node, EQ_EXPR, -1, 0, "comparison is always 0 due to limited range of data type"},
        Case{signed_char_type_node, LT_EXPR, 200, 1, "comparison is always 1 due to limited range of data type"},
        Case{unsigned_char_type_node, EQ_EXPR, 300, 0, nullptr},
        Case{unsigned_char_type_node, NE_EXPR, 256, 1, nullptr},
        Case{unsigned_char_type_node, GE_EXPR, 0, 1, "comparison is always 1 due to limited range of data type"}}) {
    tree r;
    std::string out = diagnostics_of([&] {
      r = build_binary_op(k.code, convert(k.narrow_type, c), int_cst(k.constant, integer_type_node), 1);
    });
    ASSERT_EQ(TREE_CODE(r), INTEGER_CST) << k.code << " " << k.constant;
    // The low word is unsigned and is read through int so that it can be compared with the signed
    // expected value.
    EXPECT_EQ(static_cast<long long>(static_cast<int>(TREE_INT_CST_LOW(r))), k.expected) << k.constant;
    if (k.warning)
      EXPECT_TRUE(has(out, k.warning)) << out;
    else
      EXPECT_EQ(out, "") << k.constant;
  }
  // The narrow operand's side effects are kept.
  tree r = build_binary_op(EQ_EXPR, convert(unsigned_char_type_node, call(char_type_node)),
                           int_cst(300, integer_type_node), 1);
  // The outcome is known, yet the call must still run, so the constant becomes the second half of
  // a compound expression.
  ASSERT_EQ(TREE_CODE(r), COMPOUND_EXPR);
  EXPECT_TRUE(integer_zerop(TREE_OPERAND(r, 1)));
}

TEST_F(CCommonTest, SignedNarrowOperandInUnsignedComparison) {
  // (signed char) c > 200u: nothing is fixed; the constant becomes 127 and
  // the comparison is made in unsigned char.
  tree c = var("c", char_type_node);
  tree r;
  std::string out = diagnostics_of([&] {
    r = build_binary_op(GT_EXPR, convert(signed_char_type_node, c), int_cst(200, unsigned_type_node), 1);
  });
  EXPECT_EQ(out, "");
  // Both forms agree for every c. With c = -1 the original compares 4294967295 > 200 and the new
  // one 255 > 127, both true. With c = 100 they compare 100 > 200 and 100 > 127, both false. No
  // signed char lies between 127 and 200, so the bound can move.
  ASSERT_EQ(TREE_CODE(r), GT_EXPR);
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(r, 0)), unsigned_char_type_node);
  tree bound = TREE_OPERAND(r, 1);
  ASSERT_EQ(TREE_CODE(bound), INTEGER_CST);
  EXPECT_EQ(TREE_TYPE(bound), unsigned_char_type_node);
  EXPECT_EQ(TREE_INT_CST_LOW(bound), 127u);
}

TEST_F(CCommonTest, ConstantFirstIsSwappedUnlessSecondIsZero) {
  tree x = var("x", integer_type_node);
  tree op0 = int_cst(5, integer_type_node), op1 = x, type = integer_type_node;
  tree_code code = LT_EXPR;
  // The operands, type and code are passed by address and rewritten in place: 5 < x becomes x > 5,
  // with the code turned round along with the operands. A null return means that the comparison is
  // not settled and the caller has to build it from the changed values.
  EXPECT_EQ(shorten_compare(&op0, &op1, &type, &code), nullptr);
  EXPECT_EQ(code, GT_EXPR);
  EXPECT_EQ(op0, x);
  EXPECT_EQ(TREE_INT_CST_LOW(op1), 5u);
  EXPECT_EQ(type, boolean_type_node);

  // A constant against zero stays where it is.
  tree five = int_cst(5, integer_type_node);
  // All four are set again because the call above has changed them.
  op0 = five, op1 = int_cst(0, integer_type_node), type = integer_type_node, code = LT_EXPR;
  shorten_compare(&op0, &op1, &type, &code);
  EXPECT_EQ(code, LT_EXPR);
  EXPECT_EQ(TREE_INT_CST_LOW(op0), 5u);
  EXPECT_TRUE(integer_zerop(op1));
}

TEST_F(CCommonTest, UnsignedAgainstZero) {
  tree u = var("u", unsigned_type_node);
  struct Case {
    tree_code code;
    int extra;
    long long expected;
    const char *warning;
  };
  // The comparison folds to a constant in each case; extra_warnings decides only whether the user
  // hears of it.
  for (const Case &k : {Case{GE_EXPR, 0, 1, nullptr}, Case{GE_EXPR, 1, 1, "unsigned value >= 0 is always 1"},
                        Case{LT_EXPR, 1, 0, "unsigned value < 0 is always 0"}}) {
    extra_warnings = k.extra;
    tree r;
    std::string out = diagnostics_of([&] { r = build_binary_op(k.code, u, int_cst(0, integer_type_node), 1); });
    ASSERT_EQ(TREE_CODE(r), INTEGER_CST);
    EXPECT_EQ(TREE_INT_CST_LOW(r), static_cast<unsigned>(k.expected));
    if (k.warning)
      EXPECT_TRUE(has(out, k.warning)) << out;
    else
      EXPECT_EQ(out, "");
  }
  // A constant that fits the signed type is compared on purpose.
  extra_warnings = 1;
  tree op0 = int_cst(5, unsigned_type_node), op1 = int_cst(0, unsigned_type_node), type = unsigned_type_node;
  tree_code code = GE_EXPR;
  tree r;
  std::string out = diagnostics_of([&] { r = shorten_compare(&op0, &op1, &type, &code); });
  // The answer is still settled as true; dropping the warning does not stop the folding.
  EXPECT_EQ(r, boolean_true_node);
  EXPECT_EQ(out, "");
}

TEST_F(CCommonTest, ImplicitConversionWarnings) {
  struct Case {
    tree type;
    long long value;
    tree from;
    int conversion;
    const char *warning;  // null: silent
  };
  // 0x80000000 keeps all its bits when it becomes an int and is silent. 300 loses bits in either
  // char type, with a message that depends on the signedness of the target. -1 to unsigned is
  // reported under warn_conversion alone. 200 fits 0 to 255, so it stays silent even with that
  // flag on.
  for (const Case &k :
       {Case{integer_type_node, 0x80000000LL, unsigned_type_node, 0, nullptr},
        Case{unsigned_char_type_node, 300, integer_type_node, 0, "large integer implicitly truncated to unsigned type"},
        Case{unsigned_type_node, -1, integer_type_node, 0, nullptr},
        Case{unsigned_type_node, -1, integer_type_node, 1, "negative integer implicitly converted to unsigned type"},
        Case{signed_char_type_node, 300, integer_type_node, 0, "overflow in implicit constant conversion"},
        Case{unsigned_char_type_node, 200, integer_type_node, 1, nullptr}}) {
    warn_conversion = k.conversion;
    tree r;
    std::string out = diagnostics_of([&] { r = convert_and_check(k.type, int_cst(k.value, k.from)); });
    ASSERT_EQ(TREE_CODE(r), INTEGER_CST);
    EXPECT_EQ(TREE_TYPE(r), k.type);
    // The result must not carry the overflow flag even where the value was cut down, or a later
    // check of the same constant would report it again.
    EXPECT_FALSE(TREE_OVERFLOW(r));
    if (k.warning)
      EXPECT_TRUE(has(out, k.warning)) << k.value << ": " << out;
    else
      EXPECT_EQ(out, "") << k.value;
  }
}

TEST_F(CCommonTest, OverflowReportedOnce) {
  tree i = int_cst(1, integer_type_node);
  // Set by hand in place of an expression that overflowed while being folded.
  TREE_OVERFLOW(i) = 1;
  EXPECT_TRUE(has(diagnostics_of([&] { overflow_warning(i); }), "warning: integer overflow in expression"));
  // Reporting clears the flag on the node, and this is what keeps the second call silent.
  EXPECT_FALSE(TREE_OVERFLOW(i));
  EXPECT_EQ(diagnostics_of([&] { overflow_warning(i); }), "");

  // The flag sits on the complex constant itself here, not on its parts.
  tree c = build_complex(int_cst(1, integer_type_node), int_cst(2, integer_type_node));
  TREE_OVERFLOW(c) = 1;
  EXPECT_TRUE(has(diagnostics_of([&] { overflow_warning(c); }), "integer overflow in expression"));

  // Constant overflow only matters to a pedantic compilation.
  tree k = int_cst(1, integer_type_node);
  // This is a separate flag from TREE_OVERFLOW; it is looked at by constant_expression_warning()
  // and leads to a message only when pedantic is set.
  TREE_CONSTANT_OVERFLOW(k) = 1;
  EXPECT_EQ(diagnostics_of([&] { constant_expression_warning(k); }), "");
  pedantic = 1;
  EXPECT_TRUE(has(diagnostics_of([&] { constant_expression_warning(k); }), "overflow in constant expression"));
}

TEST_F(CCommonTest, CaseLabels) {
  // A null value is passed through without a message.
  EXPECT_EQ(check_case_value(nullptr), nullptr);
  tree r = check_case_value(int_cst('a', char_type_node));
  ASSERT_EQ(TREE_CODE(r), INTEGER_CST);
  // A character constant is converted to int, so that labels written as 'a' and as 97 have the
  // same type.
  EXPECT_EQ(TREE_TYPE(r), integer_type_node);
  EXPECT_EQ(TREE_INT_CST_LOW(r), 97u);
  std::string out = diagnostics_of([&] { r = check_case_value(var("v", integer_type_node)); });
  // The caller gets the error mark along with the message, and can tell a rejected label from a
  // usable one.
  EXPECT_EQ(r, error_mark_node);
  EXPECT_TRUE(has(out, "case label does not reduce to an integer constant")) << out;
}

TEST_F(CCommonTest, BinaryOperatorErrors) {
  struct Case {
    tree_code code;
    const char *message;
  };
  // The message shows the operator as written in the source, so FLOOR_MOD_EXPR prints as %.
  // NOP_EXPR has no operator to show and gets a sentence of its own, and a code outside the table
  // falls back to "unknown".
  for (const Case &k : {Case{NOP_EXPR, "invalid truth-value expression"}, Case{PLUS_EXPR, "invalid operands to binary +"},
                        Case{FLOOR_MOD_EXPR, "invalid operands to binary %"},
                        Case{TRUTH_ORIF_EXPR, "invalid operands to binary ||"},
                        Case{RROTATE_EXPR, "invalid operands to binary rotate"},
                        Case{COMPOUND_EXPR, "invalid operands to binary unknown"}}) {
    std::string out = diagnostics_of([&] { binary_op_error(k.code); });
    EXPECT_TRUE(has(out, k.message)) << out;
  }
}

TEST_F(CCommonTest, QualifiedArrayQualifiesElements) {
  // The index type is given its highest index, so 9 makes an array of ten elements.
  tree array = build_array_type(integer_type_node, build_index_type(int_cst(9, sizetype)));
  tree qualified = c_build_type_variant(array, 1, 0);
  ASSERT_EQ(TREE_CODE(qualified), ARRAY_TYPE);
  EXPECT_TRUE(TREE_READONLY(TREE_TYPE(qualified)));
  EXPECT_EQ(TYPE_MAIN_VARIANT(TREE_TYPE(qualified)), integer_type_node);
  // The qualified array is a variant of the original one, so code that compares main variants
  // still sees the two as the same array type.
  EXPECT_EQ(TYPE_MAIN_VARIANT(qualified), array);
  // Non-array types are qualified as they stand.
  tree ci = c_build_type_variant(integer_type_node, 1, 1);
  EXPECT_TRUE(TREE_READONLY(ci));
  EXPECT_TRUE(TREE_THIS_VOLATILE(ci));
}

// An attribute list of one attribute with the given arguments.
tree attribute(const char *name, std::initializer_list<tree> args = {}) {
  tree list = nullptr;
  // Appending keeps the arguments in the order written. With no arguments the list stays null,
  // which is how a bare attribute such as packed is passed.
  for (tree a : args) list = chainon(list, build_tree_list(nullptr, a));
  return build_tree_list(get_identifier(name), list);
}

using AttributeTest = CCommonTest;

TEST_F(AttributeTest, NamesAndUnknownAttributes) {
  for (const char *name : {"packed", "__packed__"}) {
    // A new type for each spelling, as otherwise the flag set by the first would make the second
    // pass by itself.
    tree t = make_node(RECORD_TYPE);
    decl_attributes(t, attribute(name), nullptr);
    EXPECT_TRUE(TYPE_PACKED(t)) << name;
  }
  tree t = make_node(RECORD_TYPE);
  std::string out = diagnostics_of([&] { decl_attributes(t, attribute("frobnicate"), nullptr); });
  EXPECT_TRUE(has(out, "warning: `frobnicate' attribute directive ignored")) << out;
  out = diagnostics_of([&] { decl_attributes(var("v", integer_type_node), attribute("section"), nullptr); });
  EXPECT_TRUE(has(out, "wrong number of arguments specified for `section' attribute")) << out;
  // The prefix attributes apply too.
  tree f = build_decl(FIELD_DECL, get_identifier("f"), integer_type_node);
  tree v = var("n", integer_type_node);
  // Set first, so that the check below shows the attribute clearing it.
  DECL_COMMON(v) = 1;
  // The two lists are separate arguments and both take effect: unused marks the variable as used,
  // and nocommon from the prefix list clears DECL_COMMON.
  decl_attributes(v, attribute("unused"), attribute("nocommon"));
  EXPECT_FALSE(DECL_COMMON(v));
  EXPECT_TRUE(TREE_USED(v));
  // A structure field is not something nocommon applies to, so it is ignored with a warning and
  // the declaration is left alone.
  out = diagnostics_of([&] { decl_attributes(f, attribute("nocommon"), nullptr); });
  EXPECT_TRUE(has(out, "`nocommon' attribute ignored")) << out;
}

TEST_F(AttributeTest, Mode) {
  std::string out = diagnostics_of([&] {
    decl_attributes(make_node(RECORD_TYPE), attribute("mode", {get_identifier("QI")}), nullptr);
  });
  EXPECT_TRUE(has(out, "`mode' attribute does not apply to types")) << out;
  // QI and __byte__ name the same 8-bit mode. The mode gives the width and the declared type the
  // signedness: int becomes signed char here, and the unsigned variable below becomes unsigned
  // short under HI.
  for (const char *mode : {"QI", "__byte__"}) {
    tree v = var("v", integer_type_node);
    decl_attributes(v, attribute("mode", {get_identifier(mode)}), nullptr);
    EXPECT_EQ(TREE_TYPE(v), signed_char_type_node) << mode;
  }
  tree u = var("u", unsigned_type_node);
  decl_attributes(u, attribute("mode", {get_identifier("HI")}), nullptr);
  EXPECT_EQ(TREE_TYPE(u), short_unsigned_type_node);
  out = diagnostics_of([&] { decl_attributes(var("w", integer_type_node), attribute("mode", {get_identifier("VOID")}), nullptr); });
  EXPECT_TRUE(has(out, "unknown machine mode `VOID'")) << out;
}

TEST_F(AttributeTest, Aligned) {
  std::string out = diagnostics_of([&] {
    decl_attributes(var("v", integer_type_node), attribute("aligned", {int_cst(3, integer_type_node)}), nullptr);
  });
  EXPECT_TRUE(has(out, "requested alignment is not a power of 2")) << out;
  // A type of its own, because the attribute on the typedef changes the alignment of the type it
  // names; using integer_type_node would affect every later test.
  tree named = make_signed_type(32);
  tree td = build_decl(TYPE_DECL, get_identifier("t"), named);
  decl_attributes(td, attribute("aligned", {int_cst(8, integer_type_node)}), nullptr);
  // The argument is in bytes and the field in bits: 8 * 8 = 64.
  EXPECT_EQ(TYPE_ALIGN(named), 64u);
  tree v = var("v", integer_type_node);
  decl_attributes(v, attribute("aligned"), nullptr);
  // Without an argument the back end's own choice is used, 32 bits here.
  EXPECT_EQ(DECL_ALIGN(v), 32);
  out = diagnostics_of([&] {
    decl_attributes(build_decl(FUNCTION_DECL, get_identifier("g"), build_function_type(integer_type_node, nullptr)),
                    attribute("aligned"), nullptr);
  });
  EXPECT_TRUE(has(out, "alignment may not be specified for `g'")) << out;
}

TEST_F(AttributeTest, FormatArgumentChecks) {
  tree charp = build_pointer_type(char_type_node);
  // The type of int f (char *, int). The closing void entry says that the list is complete, so
  // there is no "..." for the arguments to be formatted.
  tree fixed = build_function_type(
      integer_type_node, tree_cons(nullptr, charp, tree_cons(nullptr, integer_type_node,
                                                             build_tree_list(nullptr, void_type_node))));
  tree f = build_decl(FUNCTION_DECL, get_identifier("f"), fixed);
  struct Case {
    const char *kind;
    int format, first;
    const char *message;
  };
  // Each case breaks one rule. With 2, 1 the arguments start before the format string. With 1, 2
  // the format is the char pointer but argument 2 is a named int. With 2, 0 the argument check is
  // off, yet argument 2 is still not a string. The last uses a kind that is not recognized.
  for (const Case &k : {Case{"printf", 2, 1, "format string arg follows the args to be formatted"},
                        Case{"printf", 1, 2, "args to be formatted is not ..."},
                        Case{"printf", 2, 0, "format string arg not a string type"},
                        Case{"strftime", 1, 0, "unrecognized format specifier for `f'"}}) {
    std::string out = diagnostics_of([&] {
      decl_attributes(f, attribute("format", {get_identifier(k.kind), int_cst(k.format, integer_type_node),
                                              int_cst(k.first, integer_type_node)}),
                      nullptr);
    });
    EXPECT_TRUE(has(out, k.message)) << out;
  }
}

TEST_F(AttributeTest, SectionsAndFunctionPointers) {
  tree f = build_decl(FUNCTION_DECL, get_identifier("h"), build_function_type(integer_type_node, nullptr));
  decl_attributes(f, attribute("section", {build_string(6, ".text1")}), nullptr);
  ASSERT_NE(DECL_SECTION_NAME(f), nullptr);
  // f already has .text1, and a different name must not replace it silently.
  std::string out = diagnostics_of([&] { decl_attributes(f, attribute("section", {build_string(6, ".text2")}), nullptr); });
  EXPECT_TRUE(has(out, "section of `h' conflicts with previous declaration")) << out;

  tree local = var("s", integer_type_node);
  // A current function is what makes the declaration count as local. It is reset right after the
  // call, since the tests that follow expect to be at file scope.
  current_function_decl = f;
  out = diagnostics_of([&] { decl_attributes(local, attribute("section", {build_string(4, ".foo")}), nullptr); });
  current_function_decl = nullptr;
  EXPECT_TRUE(has(out, "section attribute cannot be specified for local variables")) << out;

  tree fp = var("fp", build_pointer_type(build_function_type(integer_type_node, nullptr)));
  decl_attributes(fp, attribute("noreturn"), nullptr);
  ASSERT_EQ(TREE_CODE(TREE_TYPE(fp)), POINTER_TYPE);
  // For a pointer the attribute goes to the function type it points to, where the volatile flag
  // stands for noreturn. For a function declaration, as below, the flag is set on the declaration
  // itself.
  EXPECT_TRUE(TREE_THIS_VOLATILE(TREE_TYPE(TREE_TYPE(fp))));
  decl_attributes(f, attribute("noreturn"), nullptr);
  EXPECT_TRUE(TREE_THIS_VOLATILE(f));
}

// The digits of an integer constant as both lexers accumulate them: the
// two words of the value and whether it needs more than 4 or 8 bytes.
TEST_F(CCommonTest, IntegerPartsHoldTheDigits) {
  struct Case {
    const char *digits;
    int base;
    unsigned low, high;
    bool over4, over8;
  };
  // 4294967296 is 2 to the 32nd, so the low word wraps to 0 and the high word becomes 1.
  // 18446744073709551616 is 2 to the 64th: both words are 0 and only out_of_range(8) shows that
  // digits were lost.
  for (const Case &c : {Case{"777", 8, 0777, 0, false, false},
                        Case{"4294967295", 10, 0xffffffffu, 0, false, false},
                        Case{"4294967296", 10, 0, 1, true, false},
                        Case{"18446744073709551615", 10, 0xffffffffu, 0xffffffffu, true, false},
                        Case{"18446744073709551616", 10, 0, 0, true, true},
                        // Ten bytes: the carry reaches the top part.
                        Case{"ffffffffffffffffffff", 16, 0xffffffffu, 0xffffffffu, true, true}}) {
    integer_parts value;
    // Digits go in from the most significant one, each step scaling what is there by the base.
    // Letters are expected in lower case, with 'a' as 10.
    for (const char *p = c.digits; *p; p++)
      value.add_digit(c.base, *p <= '9' ? *p - '0' : *p - 'a' + 10);
    EXPECT_EQ(value.low_word(), c.low) << c.digits;
    EXPECT_EQ(value.high_word(), c.high) << c.digits;
    EXPECT_EQ(value.out_of_range(4), c.over4) << c.digits;
    EXPECT_EQ(value.out_of_range(8), c.over8) << c.digits;
  }
}

// An escape sequence read through a lexer's reader: its value, what is left
// unread and the message, the bracket escapes with the lexer's own one.
const char *escape_text;
// The cast to unsigned char keeps a character such as '\377' at 255, apart from the -1 that marks
// the end. At the end the pointer stays on the terminator, so further calls return -1 again.
int escape_get() { return *escape_text ? static_cast<unsigned char>(*escape_text++) : -1; }
// Reading the end did not move the pointer, so putting -1 back must not move it either; otherwise
// the last character would be read twice.
void escape_unget(int c) {
  if (c >= 0) --escape_text;
}

TEST_F(CCommonTest, EscapesReadThroughTheLexersReader) {
  const escape_reader reader = {escape_get, escape_unget, "bracket escape `\\%c'"};
  struct Case {
    const char *text;
    int value;
    const char *rest;
    const char *message;
  };
  // Needed for the messages about escapes that are merely non-standard, such as \e.
  pedantic = 1;
  // Octal stops after three digits, so "1234" gives 0123 and leaves the 4. Hex takes every digit
  // that follows: "x41z" stops at z, while the nine digits of "x123456789" overflow 32 bits,
  // losing the top one and leaving 0x23456789.
  for (const Case &c : {Case{"x41z", 0x41, "z", ""}, Case{"1234", 0123, "4", ""},
                        Case{"x", 0, "", "\\x used with no following hex digits"},
                        Case{"x123456789", 0x23456789, "", "hex escape out of range"},
                        Case{"e", 27, "", "non-ANSI-standard escape sequence, `\\e'"},
                        Case{"(", '(', "", "bracket escape `\\('"},
                        Case{"q", 'q', "", "unknown escape sequence `\\q'"},
                        Case{"\001", 1, "", "followed by char code 0x1"}}) {
    escape_text = c.text;
    int ignore = 0, value = 0;
    std::string out = diagnostics_of([&] { value = read_escape(reader, &ignore); });
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_STREQ(escape_text, c.rest) << c.text;
    // An empty message means that the escape must be read in silence, so any output at all fails
    // the case.
    EXPECT_TRUE(*c.message ? has(out, c.message) : out.empty()) << c.text << ": " << out;
    EXPECT_EQ(ignore, 0);
  }
  escape_text = "\nx";
  int ignore = 0;
  EXPECT_EQ(read_escape(reader, &ignore), 0);
  // A backslash before a newline stands for no character. The 0 returned is not a value to store,
  // and ignore is what tells the caller so; the newline itself has been consumed.
  EXPECT_EQ(ignore, 1);
  EXPECT_STREQ(escape_text, "x");
}

}  // namespace
}  // namespace compiler::testing
