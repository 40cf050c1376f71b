// Language-independent conversions and the narrowing of integer operations.
#include <gtest/gtest.h>

#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "tests/compiler/core/tree/tree_env.h"

namespace compiler {
namespace {

using testing::int_cst;
using testing::int_value;
using testing::sexp;
using testing::trees;

// googletest builds a new fixture for each test, so the variables are fresh nodes. t must stay the
// first member, because members are initialized in order and the others read their types from it.
struct Convert : ::testing::Test {
  const testing::standard_types &t = trees();
  tree x = testing::var("cx", t.int_type), y = testing::var("cy", t.int_type);
  tree u = testing::var("cu", t.unsigned_int);
  // The node takes the type of its first operand, so b(PLUS_EXPR, x, u) is an int operation
  // although u is unsigned.
  tree b(tree_code code, tree a, tree b2) { return build(code, TREE_TYPE(a), a, b2); }
  // The type every node of a rendered operation has.
  tree type_of_operation(tree e) { return TREE_TYPE(TREE_OPERAND(e, 0)); }
};

TEST_F(Convert, ToPointer) {
  tree ptr = build_pointer_type(t.int_type);
  // A constant zero needs no conversion node: it remains an INTEGER_CST, now with the pointer
  // type.
  tree zero = convert_to_pointer(ptr, int_cst(0, t.int_type));
  EXPECT_EQ(TREE_CODE(zero), INTEGER_CST);
  EXPECT_EQ(TREE_TYPE(zero), ptr);
  tree s = testing::var("cs", t.short_int);
  // The short is widened to int first, and the outer convert then turns that int into the pointer.
  tree p = convert_to_pointer(ptr, s);
  EXPECT_EQ(sexp(p), "(convert (nop cs))");
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(p, 0)), t.int_type);
  // Messages pile up across calls, so the list is emptied before a test counts or indexes them.
  testing::clear_messages();
  tree rec = testing::record({testing::field("f", t.int_type)});
  convert_to_pointer(ptr, testing::var("cr", rec));
  ASSERT_EQ(testing::messages().size(), 1u);
  EXPECT_EQ(testing::messages()[0], "error: cannot convert to a pointer type");
}

TEST_F(Convert, ToReal) {
  tree d = testing::var("cd", t.float_type);
  EXPECT_EQ(TREE_CODE(convert_to_real(t.double_type, d)), NOP_EXPR);
  // With flag_float_store set, float to double has to be a CONVERT_EXPR rather than a NOP_EXPR.
  // The flag is global, so it is put back to 0 before the next check.
  flag_float_store = 1;
  EXPECT_EQ(TREE_CODE(convert_to_real(t.double_type, d)), CONVERT_EXPR);
  flag_float_store = 0;
  EXPECT_EQ(TREE_CODE(convert_to_real(t.double_type, x)), FLOAT_EXPR);
  testing::clear_messages();
  // After reporting the error the conversion still returns a real zero, which leaves the caller a
  // valid tree to go on with.
  tree z = convert_to_real(t.double_type, testing::var("cp", build_pointer_type(t.int_type)));
  EXPECT_TRUE(real_zerop(z));
  EXPECT_EQ(testing::messages().at(0), "error: pointer value used where a floating point value was expected");
}

TEST_F(Convert, ComparisonsAreRetypedInPlace) {
  tree cmp = build(LT_EXPR, t.int_type, x, y);
  // No conversion node is added: the comparison's own type is overwritten, which any other holder
  // of the same node will see too.
  EXPECT_EQ(convert_to_integer(char_type_node, cmp), cmp);
  EXPECT_EQ(TREE_TYPE(cmp), char_type_node);
}

TEST_F(Convert, NarrowingIsPushedIntoTheOperation) {
  // The low eight bits of a sum depend only on the low eight bits of its operands, so the addition
  // can be done narrow. It is done in signed_char, and the outer nop brings it to char_type_node.
  tree sum = convert_to_integer(char_type_node, b(PLUS_EXPR, x, y));
  EXPECT_EQ(sexp(sum), "(nop (plus (nop cx) (nop cy)))");
  EXPECT_EQ(type_of_operation(sum), t.signed_char);
  // One unsigned operand is enough to make the narrow arithmetic unsigned.
  tree mixed = convert_to_integer(char_type_node, b(PLUS_EXPR, x, u));
  EXPECT_EQ(type_of_operation(mixed), t.unsigned_char);

  // The value shifted is narrowed, but the count keeps its form.
  EXPECT_EQ(sexp(convert_to_integer(char_type_node, b(ALSHIFT_EXPR, x, int_cst(3, t.int_type)))),
            "(nop (alshift (nop cx) 3))");
  // Every bit is shifted out: zero (the front end's convert folds the
  // conversion of the zero).
  EXPECT_EQ(sexp(convert_to_integer(char_type_node, b(ALSHIFT_EXPR, x, int_cst(40, t.int_type)))), "(nop 0)");
  tree call = build(CALL_EXPR, t.int_type, x, nullptr, nullptr);
  // The call must still run although its value is shifted out entirely. The shift therefore stays
  // as the first operand of a compound, and zero is the value.
  TREE_SIDE_EFFECTS(call) = 1;
  EXPECT_EQ(sexp(convert_to_integer(char_type_node, b(ALSHIFT_EXPR, call, int_cst(40, t.int_type)))),
            "(compound (alshift (call cx nil) 40) (nop 0))");
  // A right shift by 1 brings bit 16 of cx down into bit 15 of the short. Narrowing cx first would
  // lose that bit, so the shift is done in int and its result narrowed.
  EXPECT_EQ(sexp(convert_to_integer(t.short_int, b(ARSHIFT_EXPR, x, int_cst(1, t.int_type)))),
            "(nop (arshift cx 1))");

  // A product distributes only when both factors are narrow and agree.
  tree s1 = build1(NOP_EXPR, t.int_type, testing::var("cs1", t.short_int));
  tree s2 = build1(NOP_EXPR, t.int_type, testing::var("cs2", t.short_int));
  tree us = build1(NOP_EXPR, t.int_type, testing::var("cus", t.short_unsigned));
  EXPECT_EQ(sexp(convert_to_integer(t.short_int, b(MULT_EXPR, s1, s2))), "(mult cs1 cs2)");
  // The factors are equally narrow but differ in signedness, so the multiplication stays in int.
  // Next, cx is a full int, with the same outcome.
  EXPECT_EQ(sexp(convert_to_integer(t.short_int, b(MULT_EXPR, s1, us))), "(nop (mult (nop cs1) (nop cus)))");
  EXPECT_EQ(sexp(convert_to_integer(t.short_int, b(MULT_EXPR, x, s2))), "(nop (mult cx (nop cs2)))");
}

TEST_F(Convert, NarrowingToAnOddPrecisionGoesThroughTheModeType) {
  tree bits5 = make_unsigned_type(5);
  // The addition is done in unsigned_char, and the outer NOP_EXPR then cuts the sum to five bits.
  tree e = convert_to_integer(bits5, b(PLUS_EXPR, x, y));
  ASSERT_EQ(TREE_CODE(e), NOP_EXPR);
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(e, 0)), t.unsigned_char);
}

TEST_F(Convert, AggregatesAndComplex) {
  testing::clear_messages();
  tree rec = testing::record({testing::field("f", t.int_type)});
  // As with the pointer to real case, an error is reported and a zero of the target kind is
  // returned.
  tree zero = convert_to_integer(t.int_type, testing::var("cr2", rec));
  EXPECT_TRUE(integer_zerop(zero));
  EXPECT_EQ(testing::messages().at(0), "error: aggregate value used where an integer was expected");

  tree cplx = build_complex_type(t.double_type);
  EXPECT_EQ(sexp(convert_to_complex(cplx, x)),
            "(complex (float cx) 0.00000000000000000000e0)");
  tree ci = build_complex_type(t.int_type);
  tree z = testing::var("cz", ci);
  // Changing the part type takes a new COMPLEX_EXPR built from converted parts, while converting
  // to the type it already has returns the same node.
  tree back = convert_to_complex(cplx, z);
  EXPECT_EQ(TREE_CODE(back), COMPLEX_EXPR);
  EXPECT_EQ(convert_to_complex(ci, z), z);
  // Conversion to an integer keeps the real part and drops the imaginary one.
  EXPECT_EQ(sexp(convert_to_integer(t.int_type, z)), "(realpart cz)");
}

}  // namespace
}  // namespace compiler
